// Button text (colour, fading, insets) and the outlines that show keyboard focus.
#include "ControlTestSupport.h"
#include "controls/OmbrixLook.h"
#include "controls/SliderScene.h"
#include "resources/Theme.h"

namespace
{
using ombrix::test::pixelIs;

bool lit(juce::Colour c)
{
    return c.getRed() + c.getGreen() + c.getBlue() > 60;
}

// The text alone, on black, so that its pixels are the text colour times its coverage.
juce::Image buttonText(OmbrixLook& look, juce::TextButton& button)
{
    auto image = ombrix::test::canvas(button.getWidth(), button.getHeight());
    juce::Graphics g(image);
    look.drawButtonText(g, button, false, false);
    return image;
}

TEST(ButtonText, ColourFollowsTheToggleAndFadesWhenDisabled)
{
    const juce::Colour on(0xffff0000), off(0xff0000ff);
    struct Case
    {
        bool toggled, enabled;
        int red, blue; // the strongest text pixel: the colour at full coverage
    };
    const Case cases[] = {
        {false, true, 0, 255},
        {true, true, 255, 0},
        {false, false, 0, 117}, // 0.46 of full
        {true, false, 117, 0},
    };
    OmbrixLook look;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.toggled ? "on" : "off") + (c.enabled ? "" : ", disabled"));
        juce::TextButton button("Motion");
        button.setBounds(0, 0, 160, 40);
        button.setColour(juce::TextButton::textColourOnId, on);
        button.setColour(juce::TextButton::textColourOffId, off);
        button.setToggleState(c.toggled, juce::dontSendNotification);
        button.setEnabled(c.enabled);

        const auto image = buttonText(look, button);
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt(x, y);
                red = std::max(red, static_cast<int>(p.getRed()));
                green = std::max(green, static_cast<int>(p.getGreen()));
                blue = std::max(blue, static_cast<int>(p.getBlue()));
            }
        EXPECT_NEAR(red, c.red, 3);
        EXPECT_EQ(green, 0);
        EXPECT_NEAR(blue, c.blue, 3);
    }
}

// Text too long for one line fills two, fitted into the button less 16 pixels each side
// and 4 above and below, and centred there.
TEST(ButtonText, StaysInsideItsInsetArea)
{
    OmbrixLook look;
    juce::TextButton button(juce::String::repeatedString("W", 40) + " " +
                            juce::String::repeatedString("W", 40));
    button.setBounds(0, 0, 200, 40);
    const auto image = buttonText(look, button);

    const juce::Rectangle<int> area(16, 4, 168, 32);
    juce::Rectangle<int> inked;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (lit(image.getPixelAt(x, y)))
                inked = inked.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                        : inked.getUnion({x, y, 1, 1});
    ASSERT_FALSE(inked.isEmpty());
    EXPECT_TRUE(area.contains(inked)) << inked.toString();
    EXPECT_LE(inked.getX(), area.getX() + 3) << inked.toString();
    EXPECT_GE(inked.getRight(), area.getRight() - 3) << inked.toString();
    EXPECT_NEAR(inked.getCentreY(), area.getCentreY(), 2) << inked.toString();
    EXPECT_GT(inked.getHeight(), 20) << "two lines";

    // No room left inside the insets: nothing is drawn.
    for (const auto size : {juce::Point<int>(32, 40), {200, 8}})
    {
        button.setBounds(0, 0, size.x, size.y);
        const auto tiny = buttonText(look, button);
        EXPECT_EQ(ombrix::test::countPixels(tiny, tiny.getBounds(), lit), 0) << size.toString();
    }
}

// Keyboard focus only exists on screen.
class Focus : public testing::Test
{
protected:
    void TearDown() override { host.removeAllChildren(); }

    // Snapshots the control without focus, then with it.
    std::pair<juce::Image, juce::Image> withoutAndWithFocus(juce::Component& control,
                                                            juce::Rectangle<int> bounds)
    {
        control.setLookAndFeel(&look);
        control.setWantsKeyboardFocus(true);
        host.place(control, bounds);
        host.place(elsewhere, {0, 290, 10, 10});
        elsewhere.setWantsKeyboardFocus(true);
        elsewhere.grabKeyboardFocus();
        EXPECT_FALSE(control.hasKeyboardFocus(true));
        auto before = ombrix::test::snapshot(control);
        control.grabKeyboardFocus();
        EXPECT_TRUE(control.hasKeyboardFocus(true));
        return {before, ombrix::test::snapshot(control)};
    }

    OmbrixLook look;
    ombrix::onscreen::DesktopHost host{{40, 40, 300, 300}};
    juce::Component elsewhere;
};

// The outline is stroked on the path's line y = 1: one pixel wide it half covers rows 0
// and 1, two pixels wide it covers both.
TEST_F(Focus, ButtonOutlineTurnsInkAndThick)
{
    juce::TextButton button("Help");
    const auto [rest, focused] = withoutAndWithFocus(button, {0, 0, 160, 40});
    const auto halfRule = juce::Colours::black.interpolatedWith(theme::rule, 0.5f);
    for (const auto p : {juce::Point<int>(80, 0), {159, 20}})
    {
        EXPECT_TRUE(pixelIs(rest, p.x, p.y, halfRule, 6)) << p.toString();
        EXPECT_TRUE(pixelIs(focused, p.x, p.y, theme::ink, 4)) << p.toString();
    }
    EXPECT_TRUE(pixelIs(focused, 80, 1, theme::ink, 4));
}

TEST_F(Focus, ComboBoxOutlineTurnsAccent)
{
    juce::ComboBox box;
    box.addItem("Tiger mosquito", 1);
    const auto [rest, focused] = withoutAndWithFocus(box, {0, 0, 200, 40});
    for (const auto p : {juce::Point<int>(100, 0), {0, 20}, {100, 39}})
    {
        EXPECT_TRUE(pixelIs(rest, p.x, p.y, theme::rule, 4)) << p.toString();
        EXPECT_TRUE(pixelIs(focused, p.x, p.y, theme::accent, 4)) << p.toString();
    }
}

// The plate's frame is stroked on the lines x = 2.75 and 109.25. One pixel wide it covers
// three quarters of columns 2 and 109; two pixels wide it covers them fully and a quarter of
// the columns outside them.
TEST_F(Focus, SliderFrameTurnsInkAndThick)
{
    juce::Slider slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    const auto [rest, focused] = withoutAndWithFocus(slider, {0, 0, 112, 168});
    const auto travel = look.getSliderLayout(slider).sliderBounds;
    const auto frame =
        ombrix::sliderScene(travel, static_cast<float>(travel.getCentreY()), true).frame;
    const int y = travel.getCentreY() + 10;
    const auto outside = juce::Colours::black;
    for (const auto line : {frame.getX(), frame.getRight()})
    {
        SCOPED_TRACE(line);
        const bool left = line < 56.0f;
        const int column = static_cast<int>(std::floor(line));
        const int beyond = left ? column - 1 : column + 1;
        ASSERT_FLOAT_EQ(line - static_cast<float>(column), left ? 0.75f : 0.25f);
        EXPECT_TRUE(pixelIs(rest, column, y, outside.interpolatedWith(theme::rule, 0.75f), 10));
        EXPECT_TRUE(pixelIs(rest, beyond, y, outside));
        EXPECT_TRUE(pixelIs(focused, column, y, theme::ink, 4));
        EXPECT_TRUE(pixelIs(focused, beyond, y, outside.interpolatedWith(theme::ink, 0.25f), 10));
    }
}

TEST_F(Focus, TextEditorOutlineTurnsAccentAndThick)
{
    juce::TextEditor editor;
    editor.setText("abc");
    const auto [rest, focused] = withoutAndWithFocus(editor, {0, 0, 200, 30});
    EXPECT_TRUE(pixelIs(rest, 100, 0, theme::rule, 4));
    EXPECT_TRUE(pixelIs(rest, 100, 1, theme::panel, 4));
    EXPECT_TRUE(pixelIs(focused, 100, 0, theme::accent, 4));
    EXPECT_TRUE(pixelIs(focused, 100, 1, theme::accent, 4));
}
} // namespace
