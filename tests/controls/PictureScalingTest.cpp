// Shrinking pictures by halving before the framework's four-pixel blend draws them.
#include "controls/PictureScaling.h"
#include "ControlTestSupport.h"

namespace
{

TEST(PictureScaling, HalvesWhileStayingAtLeastTheDrawnSize)
{
    juce::Image picture(juce::Image::ARGB, 320, 140, true, juce::SoftwareImageType());
    struct Case
    {
        juce::Point<float> drawn;
        int width, height;
    };
    const Case cases[] = {{{320.0f, 140.0f}, 320, 140}, {{161.0f, 10.0f}, 320, 140},
                          {{160.0f, 70.0f}, 160, 70},   {{68.6f, 30.0f}, 80, 35},
                          {{1.0f, 1.0f}, 2, 1},         {{0.0f, 5.0f}, 320, 140}};
    for (const auto& c : cases)
    {
        const auto result = ombrix::pictureForSize(picture, c.drawn);
        EXPECT_EQ(result.getWidth(), c.width) << c.drawn.toString();
        EXPECT_EQ(result.getHeight(), c.height) << c.drawn.toString();
    }
    // Made once, then handed out again.
    EXPECT_EQ(ombrix::pictureForSize(picture, {40.0f, 17.0f}).getPixelData(),
              ombrix::pictureForSize(picture, {40.0f, 17.0f}).getPixelData());
}

TEST(PictureScaling, AveragesEveryPixelOfABlock)
{
    // A one-pixel line on every other row vanishes or not depending on where a blend samples;
    // halved it must come out as half-strength everywhere.
    juce::Image lines(juce::Image::ARGB, 8, 8, true, juce::SoftwareImageType());
    for (int y = 0; y < 8; y += 2)
        for (int x = 0; x < 8; ++x)
            lines.setPixelAt(x, y, juce::Colours::white);
    const auto half = ombrix::pictureForSize(lines, {4.0f, 4.0f});
    ASSERT_EQ(half.getWidth(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_NEAR(half.getPixelAt(x, y).getAlpha(), 128, 1) << x << ", " << y;
}

} // namespace
