// The look's colours, fonts, slider layout trim, buttons and combo boxes.
#include "ControlTestSupport.h"
#include "controls/BrandFont.h"
#include "controls/OmbrixLook.h"
#include "resources/Theme.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <thread>
#include <vector>

namespace
{
using ombrix::test::pixelIs;

// The button face's vertical gradient, sampled at a pixel row's centre: c at the inner top
// edge (y 1), c.darker(0.38) at the inner bottom edge.
juce::Colour buttonFaceAt(juce::Colour c, int row, int buttonHeight)
{
    // Measures from the centre of the pixel row to the inner top edge, as a share of the inner
    // height. On a button 40 high, row 3 gives 2.5 / 38, about 0.07, and row 36 gives 35.5 / 38,
    // about 0.93, so those two samples lie near the ends of the gradient.
    const float t = (static_cast<float>(row) + 0.5f - 1.0f) / static_cast<float>(buttonHeight - 2);
    return c.interpolatedWith(c.darker(0.38f), t);
}

// Reads each colour back from the look itself, with no control involved. For an id nobody has set,
// findColour gives black, which matches none of the colours expected here.
TEST(OmbrixLook, ColourTableRecoloursTheStockControls)
{
    struct Case
    {
        int id;
        juce::Colour colour;
    };
    const Case cases[] = {
        {juce::ResizableWindow::backgroundColourId, theme::bg},
        {juce::Label::textColourId, theme::ink},
        {juce::Slider::thumbColourId, theme::accent},
        {juce::Slider::rotarySliderFillColourId, theme::accent},
        {juce::Slider::rotarySliderOutlineColourId, theme::rule},
        {juce::Slider::textBoxTextColourId, theme::ink},
        {juce::Slider::textBoxBackgroundColourId, theme::bg},
        {juce::Slider::textBoxOutlineColourId, theme::rule},
        {juce::TextButton::buttonColourId, theme::control},
        {juce::TextButton::buttonOnColourId, theme::nebula},
        {juce::TextButton::textColourOffId, theme::ink},
        {juce::TextButton::textColourOnId, theme::ink},
        {juce::ComboBox::backgroundColourId, theme::control},
        {juce::ComboBox::textColourId, theme::ink},
        {juce::ComboBox::outlineColourId, theme::rule},
        {juce::ComboBox::focusedOutlineColourId, theme::accent},
        {juce::PopupMenu::backgroundColourId, theme::panel},
        {juce::PopupMenu::textColourId, theme::ink},
        {juce::TextEditor::backgroundColourId, theme::panel},
        {juce::TextEditor::textColourId, theme::ink},
        {juce::TextEditor::outlineColourId, theme::rule},
        {juce::TextEditor::focusedOutlineColourId, theme::accent},
        {juce::MidiKeyboardComponent::whiteNoteColourId, theme::muted},
        {juce::MidiKeyboardComponent::blackNoteColourId, theme::bg},
        {juce::MidiKeyboardComponent::keyDownOverlayColourId, theme::accent},
        {juce::MidiKeyboardComponent::keySeparatorLineColourId, theme::rule},
        {juce::KeyboardComponentBase::upDownButtonBackgroundColourId, theme::control},
        {juce::KeyboardComponentBase::upDownButtonArrowColourId, theme::ink},
    };
    OmbrixLook look;
    for (const auto& c : cases)
        EXPECT_EQ(look.findColour(c.id), c.colour) << std::hex << c.id;

    // A new look starts unzoomed and left-to-right. Tests that leave these two fields alone run
    // with these values.
    EXPECT_EQ(look.scale, 1.0f);
    EXPECT_FALSE(look.rtl);
}

TEST(OmbrixLook, DecodesTheFourSliderPictures)
{
    OmbrixLook look;
    struct Case
    {
        // Refers to the look's own picture, so the look has to outlive the table.
        const juce::Image& image;
        int w, h;
    };
    const Case cases[] = {{look.swatter, 320, 140},
                          {look.mosquitoUp, 236, 230},
                          {look.mosquitoFlat, 320, 132},
                          {look.mosquitoSplash, 320, 167}};
    for (const auto& c : cases)
    {
        // Ends the test at a picture that failed to decode. Two null images would have equal
        // (null) pixel data and so would satisfy the sharing check further down.
        ASSERT_TRUE(c.image.isValid());
        EXPECT_EQ(c.image.getWidth(), c.w);
        EXPECT_EQ(c.image.getHeight(), c.h);
    }

    // A second look shares the decoded pictures through the image cache.
    OmbrixLook second;
    // Compares the addresses of the pixel buffers, not their contents: a second decode of the same
    // picture would fail here.
    EXPECT_EQ(second.swatter.getPixelData(), look.swatter.getPixelData());
}

TEST(OmbrixLook, FontSizesFollowHeightAndZoom)
{
    struct Case
    {
        int buttonHeight;
        float scale;
        float buttonFont;
    };
    // The button sizes fit the smaller of 16 times the zoom and 0.46 of the button's height. At
    // height 40 and zoom 1 that is min(16, 18.4) = 16; at zoom 2 it is min(32, 18.4) = 18.4. At
    // height 20 the limit of 9.2 holds for both zooms. The combo box and text box fonts have no
    // such limit in these cases and grow with the zoom alone.
    const Case cases[] = {{40, 1.0f, 16.0f}, {40, 2.0f, 18.4f}, {20, 1.0f, 9.2f}, {20, 2.0f, 9.2f}};

    OmbrixLook look;
    juce::TextButton button;
    juce::ComboBox box;
    juce::Slider slider;
    for (const auto& c : cases)
    {
        // The zoom changes on a look already in use, so the fonts have to be worked out from it at
        // each call and not once at construction.
        look.scale = c.scale;
        EXPECT_NEAR(look.getTextButtonFont(button, c.buttonHeight).getHeight(), c.buttonFont, 1e-4f)
            << c.buttonHeight << " at " << c.scale;
        EXPECT_NEAR(look.getComboBoxFont(box).getHeight(), 15.0f * c.scale, 1e-4f);

        // The look hands over a new label that the caller must delete.
        std::unique_ptr<juce::Label> textBox(look.createSliderTextBox(slider));
        EXPECT_NEAR(textBox->getFont().getHeight(), 14.0f * c.scale, 1e-4f);

        juce::Label label;
        box.setSize(200, 40);
        // Sets the label's font as well as its bounds, which is why a bare label is enough to read
        // the size from.
        look.positionComboBoxText(box, label);
        EXPECT_NEAR(label.getFont().getHeight(), 15.0f * c.scale, 1e-4f);
    }
}

TEST(OmbrixLook, BodyFontAsksForBahnschriftThenSegoe)
{
    const auto font = OmbrixLook::bodyFont(15.0f);
    // This is the name asked for, whatever typeface the system ends up supplying, so the result
    // doesn't depend on the fonts installed.
    EXPECT_EQ(font.getTypefaceName(), "Bahnschrift");
    EXPECT_NEAR(font.getHeight(), 15.0f, 1e-4f);
    EXPECT_FALSE(font.isBold());
    EXPECT_FALSE(font.isItalic());
    EXPECT_EQ(font.getPreferredFallbackFamilies(), juce::StringArray("Segoe UI"));
}

TEST(BrandFont, OneEmbeddedTypefaceForTheWholeProcess)
{
    const auto font = ombrix::brandFont(17.0f);
    ASSERT_NE(font.getTypefacePtr(), nullptr);
    EXPECT_EQ(font.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_NEAR(font.getHeight(), 17.0f, 1e-4f);
    // The height belongs to the font and not to the typeface, so two sizes can share one typeface
    // object.
    EXPECT_EQ(ombrix::brandFont(30.0f).getTypefacePtr(), font.getTypefacePtr());

    // The vector gets its full size before any thread starts and doesn't grow afterwards. Each
    // thread writes only its own slot, and the slots are read after every thread has been joined,
    // so no lock is needed.
    std::vector<juce::Typeface*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i]
                             { seen[i] = ombrix::brandFont(12.0f).getTypefacePtr().get(); });
    for (auto& t : threads)
        t.join();
    for (auto* face : seen)
        EXPECT_EQ(face, font.getTypefacePtr().get());
}

TEST(OmbrixLook, SliderLayoutTrimsTheTravelTopAndBottom)
{
    struct Case
    {
        int height; // of the whole slider
    };
    // Stock travel heights well under and well over 40, where the trim stops growing at 8.
    const Case cases[] = {{30}, {60}, {200}, {0}};

    OmbrixLook look;
    // Supplies the untrimmed layout as the baseline, so the expectations cover only what the look
    // changes and not the framework's own margins.
    juce::LookAndFeel_V4 stock;
    for (const auto& c : cases)
    {
        juce::Slider slider(juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        slider.setBounds(0, 0, 100, c.height);
        const auto before = stock.getSliderLayout(slider).sliderBounds;
        const auto after = look.getSliderLayout(slider).sliderBounds;
        const int h = before.getHeight();
        // Integer division: a stock travel of 30 loses 6 at each end and keeps 18, one below 5
        // loses nothing, and from 40 upwards the trim stays at 8.
        const int d = std::min(h / 5, 8);
        EXPECT_EQ(after.getY(), before.getY() + d) << c.height;
        EXPECT_EQ(after.getHeight(), std::max(h - 2 * d, 0)) << c.height;
        EXPECT_EQ(after.getX(), before.getX());
        EXPECT_EQ(after.getWidth(), before.getWidth());
    }

    juce::Slider tall(juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    tall.setBounds(0, 0, 100, 200);
    // 16 is the full trim of 8 at both ends, written out here without the formula used in the
    // loop.
    EXPECT_EQ(look.getSliderLayout(tall).sliderBounds.getHeight(),
              stock.getSliderLayout(tall).sliderBounds.getHeight() - 16);
}

// Text buttons: the face colour for each state, read just under the top edge (text kept out).
TEST(OmbrixLook, ButtonFaceFollowsItsState)
{
    struct Case
    {
        const char* name;
        bool toggled;
        juce::Button::ButtonState state;
        bool enabled;
        // The colour before the gradient is applied; buttonFaceAt turns it into what a given row
        // shows.
        juce::Colour face;
        juce::Colour indicator;
    };
    // Translucent, so the expected bar colour also depends on the face beneath it and changes from
    // row to row. The accent used when toggled is opaque and hides the face.
    const auto idle = theme::ink.withAlpha(0.55f);
    const Case cases[] = {
        {"rest", false, juce::Button::buttonNormal, true, theme::control, idle},
        {"hovered", false, juce::Button::buttonOver, true, theme::control.brighter(0.16f), idle},
        {"down", false, juce::Button::buttonDown, true, theme::track, idle},
        {"toggled", true, juce::Button::buttonNormal, true, theme::nebula, theme::accent},
        {"disabled", false, juce::Button::buttonNormal, false,
         theme::control.interpolatedWith(theme::panel, 0.6f), idle},
    };

    OmbrixLook look;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        juce::TextButton button;
        button.setLookAndFeel(&look);
        button.setBounds(0, 0, 160, 40);
        button.setToggleState(c.toggled, juce::dontSendNotification);
        button.setEnabled(c.enabled);
        // Forces the hovered or pressed state, since no mouse reaches a button that is not on
        // screen.
        button.setState(c.state);
        const auto image = ombrix::test::snapshot(button);

        EXPECT_TRUE(pixelIs(image, 80, 3, buttonFaceAt(c.face, 3, 40), 4));
        EXPECT_TRUE(pixelIs(image, 80, 36, buttonFaceAt(c.face, 36, 40), 4));
        // The state bar: 2 x 12 pixels at (9, 14).
        for (const int row : {14, 25})
            EXPECT_TRUE(pixelIs(image, 9 + row % 2, row,
                                buttonFaceAt(c.face, row, 40).overlaidWith(c.indicator), 4));
        // The bar fills columns 9 and 10, and the samples above take its opposite corners, (9, 14)
        // and (10, 25). Column 11 is the first one beyond it and must show the plain face.
        EXPECT_TRUE(pixelIs(image, 11, 20, buttonFaceAt(c.face, 20, 40), 4));
        // Detaches the button while the look still exists; in debug builds a look asserts if it is
        // destroyed while something still refers to it.
        button.setLookAndFeel(nullptr);
    }
}

TEST(OmbrixLook, ButtonCornersAreCut)
{
    OmbrixLook look;
    juce::TextButton button;
    button.setLookAndFeel(&look);
    button.setBounds(0, 0, 160, 40);
    const auto image = ombrix::test::snapshot(button, juce::Colours::black);
    // Top-left and bottom-right corners are cut away; the other two are square.
    EXPECT_TRUE(pixelIs(image, 2, 2, juce::Colours::black));
    // The counterpart of (2, 2), counted from the far corner: 159 - 2 and 39 - 2.
    EXPECT_TRUE(pixelIs(image, 157, 37, juce::Colours::black));
    EXPECT_FALSE(pixelIs(image, 157, 2, juce::Colours::black));
    // One pixel further in, both ways, than the exact mirror of (2, 2), which would be (2, 37).
    EXPECT_FALSE(pixelIs(image, 3, 36, juce::Colours::black));
    button.setLookAndFeel(nullptr);
}

// Combo boxes mirror for right-to-left languages: the arrow and the text swap ends.
TEST(OmbrixLook, ComboBoxMirrorsForRightToLeft)
{
    struct Case
    {
        bool rtl;
        int labelX;
        juce::Justification justification;
        int arrowX;
    };
    // The label is 200 - 37 = 163 wide either way. Left-to-right it spans 7 to 170 and leaves 30
    // pixels on the right for the arrow; right-to-left it spans 30 to 193 and leaves them on the
    // left. The arrow's centre is 17 pixels in from its end.
    const Case cases[] = {{false, 7, juce::Justification::centredLeft, 200 - 17},
                          {true, 30, juce::Justification::centredRight, 17}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rtl ? "rtl" : "ltr");
        OmbrixLook look;
        look.rtl = c.rtl;
        juce::ComboBox box;
        box.setLookAndFeel(&look);
        box.setBounds(0, 0, 200, 40);

        juce::Label label;
        look.positionComboBoxText(box, label);
        EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(c.labelX, 1, 200 - 37, 38));
        EXPECT_EQ(label.getJustificationType(), c.justification);

        // The arrow's left stroke runs through (cx - 2, cy + 1) on its centre line; the same
        // spot at the other end shows the plain face.
        const auto image = ombrix::test::snapshot(box);
        const int onStroke = c.arrowX - 2;
        // The face colour's brightness is only about 0.31 and the box holds no text, so a value
        // above 0.6 has to come from the arrow.
        EXPECT_GT(image.getPixelAt(onStroke, 21).getBrightness(), 0.6f);
        // Mirrors the column within 0 to 199: 181 becomes 18, and 15 becomes 184.
        EXPECT_TRUE(pixelIs(image, 200 - onStroke - 1, 21, theme::control));
        EXPECT_TRUE(pixelIs(image, 100, 30, theme::control));
        box.setLookAndFeel(nullptr);
    }
}

TEST(OmbrixLook, NarrowComboBoxGetsAnEmptyLabel)
{
    OmbrixLook look;
    // Taking 37 from these widths leaves a negative number, which must come out as an empty label.
    for (const int width : {36, 20, 0})
    {
        juce::ComboBox box;
        box.setBounds(0, 0, width, 30);
        juce::Label label;
        look.positionComboBoxText(box, label);
        EXPECT_EQ(label.getWidth(), 0) << width;
    }
    juce::ComboBox exact;
    exact.setBounds(0, 0, 38, 30);
    juce::Label label;
    look.positionComboBoxText(exact, label);
    // 38 is the narrowest box that leaves the label any width: 38 - 37 = 1.
    EXPECT_EQ(label.getWidth(), 1);
}

TEST(OmbrixLook, ScrollBarThumbColourFollowsTheMouse)
{
    struct Case
    {
        bool enabled, over, down;
        juce::Colour thumb;
    };
    // The order of precedence: disabled beats everything, even with the mouse over and down, and
    // pressed beats hovered.
    const Case cases[] = {{true, false, false, theme::thumb},
                          {true, true, false, theme::accent},
                          {true, true, true, theme::ink},
                          {false, true, true, theme::rule}};
    OmbrixLook look;
    for (const auto& c : cases)
    {
        juce::ScrollBar bar(true);
        bar.setEnabled(c.enabled);
        auto image = ombrix::test::canvas(14, 100);
        juce::Graphics g(image);
        // The thumb starts at 20 and is 40 long, so it spans rows 20 to 60. Row 40 is its middle
        // and row 5 lies clear of it, while column 0 beside it shows that the thumb is narrower
        // than the bar.
        look.drawScrollbar(g, bar, 0, 0, 14, 100, true, 20, 40, c.over, c.down);
        EXPECT_TRUE(pixelIs(image, 7, 40, c.thumb));
        EXPECT_TRUE(pixelIs(image, 7, 5, theme::track));
        EXPECT_TRUE(pixelIs(image, 0, 40, theme::track));
    }
}

TEST(OmbrixLook, TinyControlsPaintWithoutAssertions)
{
    OmbrixLook look;
    juce::TextButton button("Stop");
    juce::ComboBox box;
    box.addItem("Mosquito", 1);
    box.setSelectedId(1);
    juce::Slider slider(juce::Slider::LinearVertical, juce::Slider::TextBoxBelow);
    juce::ScrollBar bar(false);
    juce::Component* controls[] = {&button, &box, &slider, &bar};

    // Has to be in place before the first control is painted, as only what is written to stderr
    // from here on is collected.
    ombrix::test::StderrCapture capture;
    for (auto* control : controls)
    {
        control->setLookAndFeel(&look);
        for (const auto size : {juce::Point<int>(0, 0), {1, 1}, {6, 3}, {-4, -4}, {30, 0}})
        {
            // A component turns a negative size into zero, and snapshot still gives it an image of
            // at least one pixel each way.
            control->setBounds(0, 0, size.x, size.y);
            ombrix::test::snapshot(*control);
        }
        control->setLookAndFeel(nullptr);
    }
    // A plain share of these heights would be zero or negative for 0 and -5, yet the font must
    // keep a positive height. The calls come before finish, so an assertion raised while making
    // the font is caught too.
    for (const int height : {0, 1, -5})
        EXPECT_GT(look.getTextButtonFont(button, height).getHeight(), 0.0f);
    EXPECT_FALSE(ombrix::test::mentionsAssertion(capture.finish()));
}

} // namespace
