// The swatter-and-mosquito slider: its geometry as numbers, and a few telling pixels.
#include "ControlTestSupport.h"
#include "controls/OmbrixLook.h"
#include "controls/SliderScene.h"
#include "resources/Theme.h"

namespace
{
using ombrix::sliderScene;
using ombrix::test::pixelIs;

// A slider area like the editor's: 112 wide makes the plate its widest, 108.
const juce::Rectangle<int> area{10, 20, 112, 150};

float posFor(float p, juce::Rectangle<int> a = area)
{
    return static_cast<float>(a.getBottom()) - p * static_cast<float>(a.getHeight());
}

// Plate top and ground line for an area: the plate reaches 8 above and below the travel,
// the ground is 4 above the plate's bottom.
float plateTop(juce::Rectangle<int> a)
{
    return static_cast<float>(a.getY()) - 8.0f;
}

float groundY(juce::Rectangle<int> a)
{
    return static_cast<float>(a.getBottom()) + 8.0f - 4.0f;
}

TEST(SliderScene, AtTheMinimumTheMosquitoLiesFlatUnderTheSplash)
{
    const auto s = sliderScene(area, posFor(0.0f), true);
    EXPECT_EQ(s.proportion, 0.0f);
    EXPECT_FALSE(s.mosquitoUpright);
    EXPECT_FLOAT_EQ(s.mosquito.getWidth(), 38.0f);
    EXPECT_FLOAT_EQ(s.mosquito.getHeight(), 10.0f);
    EXPECT_FLOAT_EQ(s.mosquito.getBottom(), groundY(area));
    EXPECT_FLOAT_EQ(s.splashOpacity, 0.98f);
    EXPECT_FLOAT_EQ(s.pictureOpacity, 1.0f);
    // The swatter rests: its box ends one pixel below the ground line.
    EXPECT_FLOAT_EQ(s.swatter.getBottom(), groundY(area) + 1.0f);
    EXPECT_FLOAT_EQ(s.swatter.getHeight(), 30.0f);
    EXPECT_FLOAT_EQ(s.splash.getWidth(), 58.0f);
    EXPECT_FLOAT_EQ(s.splash.getHeight(), 22.0f);
    EXPECT_FLOAT_EQ(s.splash.getY(), groundY(area) - 17.0f);
}

TEST(SliderScene, FromAQuarterUpTheMosquitoStandsAndTheSplashIsGone)
{
    for (const float p : {0.25f, 0.5f, 1.0f})
    {
        const auto s = sliderScene(area, posFor(p), true);
        EXPECT_NEAR(s.proportion, p, 1e-6f);
        EXPECT_TRUE(s.mosquitoUpright) << p;
        EXPECT_NEAR(s.mosquito.getWidth(), 29.0f, 1e-4f) << p;
        EXPECT_NEAR(s.mosquito.getHeight(), 26.0f, 1e-4f) << p;
        EXPECT_EQ(s.splashOpacity, 0.0f) << p;
    }
    // At the top the swatter's box is 3 pixels below the plate's top.
    EXPECT_NEAR(sliderScene(area, posFor(1.0f), true).swatter.getY(), plateTop(area) + 3.0f, 1e-4f);
}

TEST(SliderScene, TheMosquitoChangesPictureAndTheSplashFadesEarly)
{
    struct Case
    {
        float p;
        bool upright;
        float splash;
    };
    // f = 4p reaches 0.38 at p = 0.095; the splash is gone by p = 1/18.
    const Case cases[] = {
        {0.02f, false, 0.98f * (1.0f - 18.0f * 0.02f)}, {0.09f, false, 0.0f}, {0.1f, true, 0.0f}};
    for (const auto& c : cases)
    {
        const auto s = sliderScene(area, posFor(c.p), true);
        EXPECT_EQ(s.mosquitoUpright, c.upright) << c.p;
        EXPECT_NEAR(s.splashOpacity, c.splash, 1e-4f) << c.p;
    }
}

TEST(SliderScene, DisabledDimsThePictures)
{
    const auto s = sliderScene(area, posFor(0.0f), false);
    EXPECT_FLOAT_EQ(s.pictureOpacity, 0.55f);
    EXPECT_FLOAT_EQ(s.splashOpacity, 0.55f);
}

TEST(SliderScene, ValueFillsTheRailFromTheBottom)
{
    const auto s = sliderScene(area, posFor(0.5f), true);
    // Plate 108 wide centred in 112: left at x + 2, rail 8 in from its right edge.
    EXPECT_FLOAT_EQ(s.plate.getX(), 12.0f);
    EXPECT_FLOAT_EQ(s.plate.getWidth(), 108.0f);
    EXPECT_FLOAT_EQ(s.plate.getY(), plateTop(area));
    EXPECT_FLOAT_EQ(s.plate.getHeight(), 166.0f);
    EXPECT_FLOAT_EQ(s.rail.getX(), 112.0f);
    EXPECT_FLOAT_EQ(s.value.getY(), 95.0f);
    EXPECT_FLOAT_EQ(s.value.getBottom(), 170.0f);
    EXPECT_FLOAT_EQ(s.valueKnob.getCentreY(), 95.0f);
}

TEST(SliderScene, NarrowAreasLoseTheLaneButKeepPlateRailAndMosquito)
{
    struct Case
    {
        int width;
        bool swatter, ground;
    };
    // At 24 the lane is one pixel wide: room for the swatter's box, but the ground line runs
    // from LX + 1 to LX + 1, which is nothing.
    const Case cases[] = {
        {23, false, false}, {10, false, false}, {24, true, false}, {40, true, true}};
    for (const auto& c : cases)
    {
        const auto s = sliderScene({0, 0, c.width, 100}, 100.0f, true);
        EXPECT_EQ(!s.swatter.isEmpty(), c.swatter) << c.width;
        EXPECT_EQ(!s.ground.isEmpty(), c.ground) << c.width;
        EXPECT_FALSE(s.plate.isEmpty()) << c.width;
        EXPECT_FALSE(s.mosquito.isEmpty()) << c.width;
    }
}

TEST(SliderScene, ZeroHeightAndGarbledPositionsStaySane)
{
    struct Case
    {
        int height;
        float pos;
        float p;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {{0, 20.0f, 0.0f}, {0, 19.5f, 0.5f}, {0, -100.0f, 1.0f},
                          {100, nan, 0.0f}, {100, inf, 0.0f}, {100, -inf, 1.0f}};
    for (const auto& c : cases)
    {
        const auto s = sliderScene({0, 20, 60, c.height}, c.pos, true);
        EXPECT_FLOAT_EQ(s.proportion, c.p) << c.height << " " << c.pos;
        EXPECT_TRUE(std::isfinite(s.swatter.getY()));
        EXPECT_TRUE(std::isfinite(s.value.getHeight()));
    }
}

// Pixels: the slider drawn by the look into an image, the area placed as above.
class SliderPicture : public testing::Test
{
protected:
    juce::Image draw(float p, bool enabled = true, juce::Rectangle<int> a = area)
    {
        slider.setEnabled(enabled);
        auto image = ombrix::test::canvas(a.getRight() + 10, a.getBottom() + 20, theme::bg);
        juce::Graphics g(image);
        look.drawLinearSlider(g, a.getX(), a.getY(), a.getWidth(), a.getHeight(), posFor(p, a), 0,
                              0, juce::Slider::LinearVertical, slider);
        return image;
    }

    static bool isRed(juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 90; }
    // The swatter's face and handle.
    static bool isLime(juce::Colour c)
    {
        return c.getGreen() > 150 && c.getRed() > 120 && c.getBlue() < 110;
    }

    OmbrixLook look;
    juce::Slider slider{juce::Slider::LinearVertical, juce::Slider::NoTextBox};
};

TEST_F(SliderPicture, ValueRailIsAccentWhenEnabledAndMutedWhenDisabled)
{
    // The lit half of the rail (x 111-112 at p = 0.5) and the unlit rail above it.
    EXPECT_TRUE(pixelIs(draw(0.5f, true), 111, 150, theme::accent));
    EXPECT_TRUE(pixelIs(draw(0.5f, false), 111, 150, theme::muted));
    EXPECT_TRUE(pixelIs(draw(0.5f, true), 112, 40, theme::rule));
    // Plate colour between scene and rail.
    EXPECT_TRUE(pixelIs(draw(0.5f, true), 100, 40, theme::track));
}

TEST_F(SliderPicture, SplashShowsAtTheMinimumOnly)
{
    const auto splash = sliderScene(area, posFor(0.0f), true).splash.getSmallestIntegerContainer();
    EXPECT_GT(ombrix::test::countPixels(draw(0.0f), splash, isRed), 50);
    EXPECT_EQ(ombrix::test::countPixels(draw(0.25f), splash, isRed), 0);

    // Disabled: the splash at 0.55 instead of 0.98. Left of the mosquito and the swatter it
    // lies on the plain plate, so its lift above the plate shrinks in that ratio.
    const auto scene = sliderScene(area, posFor(0.0f), true);
    const auto clear = juce::Rectangle<float>(scene.splash.getX(), scene.splash.getY(), 9.0f,
                                              scene.splash.getHeight())
                           .getSmallestIntegerContainer();
    const auto enabled = draw(0.0f, true);
    const auto disabled = draw(0.0f, false);
    juce::Point<int> reddest;
    int most = 0;
    for (int y = clear.getY(); y < clear.getBottom(); ++y)
        for (int x = clear.getX(); x < clear.getRight(); ++x)
            if (enabled.getPixelAt(x, y).getRed() > most)
            {
                most = enabled.getPixelAt(x, y).getRed();
                reddest = {x, y};
            }
    const float base = theme::track.getRed();
    ASSERT_GT(static_cast<float>(most) - base, 100.0f);
    const float ratio = (disabled.getPixelAt(reddest.x, reddest.y).getRed() - base) /
                        (static_cast<float>(most) - base);
    EXPECT_NEAR(ratio, 0.55f / 0.98f, 0.03f);
}

TEST_F(SliderPicture, SwatterRestsOnTheGroundAndClimbsToTheTop)
{
    const auto top = juce::Rectangle<int>(12, 12, 90, 40);  // the plate's upper part
    const auto low = juce::Rectangle<int>(12, 160, 90, 20); // just above the ground
    EXPECT_EQ(ombrix::test::countPixels(draw(0.0f), top, isLime), 0);
    EXPECT_GT(ombrix::test::countPixels(draw(0.0f), low, isLime), 40);
    EXPECT_GT(ombrix::test::countPixels(draw(1.0f), top, isLime), 300);
}

TEST_F(SliderPicture, NarrowSliderHasNoGroundOrSwatter)
{
    const juce::Rectangle<int> narrow{10, 20, 23, 150};
    const juce::Rectangle<int> wider{10, 20, 40, 150};
    const int ground = juce::roundToInt(groundY(narrow));
    const auto groundRow = juce::Rectangle<int>(12, ground, 30, 1);
    const auto isRule = [](juce::Colour c) { return ombrix::test::near(c, theme::rule, 6); };

    EXPECT_EQ(ombrix::test::countPixels(draw(0.5f, true, narrow), groundRow, isRule), 0);
    EXPECT_GT(ombrix::test::countPixels(draw(0.5f, true, wider), groundRow, isRule), 10);
    // At the top the swatter would be far above the mosquito (which has lime feet).
    const auto upper = juce::Rectangle<int>(0, 0, 60, 100);
    EXPECT_EQ(ombrix::test::countPixels(draw(1.0f, true, narrow), upper, isLime), 0);
    EXPECT_GT(ombrix::test::countPixels(draw(1.0f, true, wider), upper, isLime), 20);

    // Plate and rail are still there: plate at x + 2 .. x + 21, rail at x + 13.
    const auto image = draw(0.5f, true, narrow);
    EXPECT_TRUE(pixelIs(image, 10 + 13, 40, theme::rule));
    EXPECT_TRUE(pixelIs(image, 10 + 17, 40, theme::track));
}

TEST_F(SliderPicture, DegenerateAreasDrawWithoutAssertions)
{
    const juce::Rectangle<int> areas[] = {{0, 0, 0, 0},   {5, 5, -10, -10}, {5, 5, 1, 1},
                                          {5, 5, 3, 200}, {5, 5, 200, 0},   {5, 5, 4, 4}};
    ombrix::test::StderrCapture capture;
    for (const auto& a : areas)
        for (const float p : {0.0f, 0.5f, 1.0f})
            draw(p, true, a);
    EXPECT_FALSE(ombrix::test::mentionsAssertion(capture.finish()));
}

} // namespace
