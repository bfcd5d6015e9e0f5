// The on-screen keyboard: range, sizing as the editor does it, and the blank strip past C6.
#include "ControlTestSupport.h"
#include "controls/OmbrixKeyboard.h"
#include "controls/OmbrixLook.h"
#include "plugin/Processor.h"
#include "resources/Theme.h"

namespace
{
using ombrix::test::pixelIs;

class KeyboardTest : public testing::Test
{
protected:
    void SetUp() override { keyboard.setLookAndFeel(&look); }
    void TearDown() override { keyboard.setLookAndFeel(nullptr); }

    // What the editor's layout does with the width it has for the keyboard.
    void layOut(int available)
    {
        const int width = std::min(available, 864);
        keyboard.setKeyWidth(ombrix::keys::keyWidthFor(width));
        keyboard.setScrollButtonsVisible(ombrix::keys::needsScrollButtons(available));
        keyboard.setBounds(0, 0, width, 80);
    }

    // The scroll buttons are the keyboard's only children.
    int visibleScrollButtons() const
    {
        int n = 0;
        for (auto* child : keyboard.getChildren())
            n += child->isVisible() ? 1 : 0;
        return n;
    }

    OmbrixLook look;
    juce::MidiKeyboardState state;
    OmbrixKeyboard keyboard{state};
};

TEST_F(KeyboardTest, SpansThePadsFiveOctaves)
{
    EXPECT_EQ(keyboard.getOrientation(), juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_EQ(keyboard.getRangeStart(), 36);
    EXPECT_EQ(keyboard.getRangeEnd(), 96);
    EXPECT_EQ(keyboard.getLowestVisibleKey(), 36);
    EXPECT_EQ(keyboard.getOctaveForMiddleC(), 3);

    int white = 0;
    for (int note = 36; note <= 96; ++note)
        white += juce::MidiMessage::isMidiNoteBlack(note) ? 0 : 1;
    EXPECT_EQ(white, ombrix::keys::whiteKeys);
}

TEST_F(KeyboardTest, WhiteKeysFillTheWidthDownToThirteenPixels)
{
    struct Case
    {
        int available;
        float keyWidth;
        bool scrolls;
    };
    const Case cases[] = {{864, 24.0f, false}, {1200, 24.0f, false}, {720, 20.0f, false},
                          {468, 13.0f, false}, {400, 13.0f, true},   {300, 13.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.available);
        layOut(c.available);
        EXPECT_FLOAT_EQ(keyboard.getKeyWidth(), c.keyWidth);
        EXPECT_EQ(visibleScrollButtons() > 0, c.scrolls);
        if (!c.scrolls)
        {
            EXPECT_FLOAT_EQ(keyboard.getRectangleForKey(36).getX(), 0.0f);
            EXPECT_FLOAT_EQ(keyboard.getRectangleForKey(36).getWidth(), c.keyWidth);
            EXPECT_FLOAT_EQ(keyboard.getRectangleForKey(96).getRight(), 36 * c.keyWidth);
        }
    }
}

TEST_F(KeyboardTest, NothingWhiteRightOfC6)
{
    for (const int width : {900, 1300})
    {
        SCOPED_TRACE(width);
        keyboard.setKeyWidth(24.0f);
        keyboard.setBounds(0, 0, width, 80);
        const auto image = ombrix::test::snapshot(keyboard);
        // The last white key (C6) ends at 864.
        EXPECT_TRUE(pixelIs(image, 860, 70, theme::muted, 6));
        for (const int x : {866, width - 1})
            for (const int y : {2, 40, 79})
                EXPECT_TRUE(pixelIs(image, x, y, theme::track)) << x << ", " << y;
    }
}

TEST_F(KeyboardTest, HeldNotesLightUp)
{
    layOut(864);
    state.noteOn(1, 60, 1.0f);
    const auto image = ombrix::test::snapshot(keyboard);
    const auto c3 = keyboard.getRectangleForKey(60).toNearestInt();
    const auto d3 = keyboard.getRectangleForKey(62).toNearestInt();
    // Low on the key, clear of the black keys and the label.
    const auto litPixel = image.getPixelAt(c3.getCentreX(), c3.getY() + 55);
    const auto plainPixel = image.getPixelAt(d3.getCentreX(), d3.getY() + 55);
    EXPECT_TRUE(ombrix::test::near(plainPixel, theme::muted, 6));
    EXPECT_FALSE(ombrix::test::near(litPixel, theme::muted, 6));
    EXPECT_GT(litPixel.getFloatBlue(), litPixel.getFloatRed());
    state.allNotesOff(1);
}

// Collects the areas a component asks to have repainted (the keyboard is not on screen).
class RepaintLog : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        everything = true;
        return false;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.add(area);
        return false;
    }
    void releaseResources() override {}

    bool covers(juce::Rectangle<int> key) const { return everything || areas.intersects(key); }
    void clear()
    {
        areas.clear();
        everything = false;
    }

private:
    juce::RectangleList<int> areas;
    bool everything = false;
};

// The keyboard redraws a key only when its state tells it a note changed, checking on its
// timer; a state cleared without telling would leave the key drawn down on screen.
TEST(KeyboardOfTheProcessor, ReleaseResourcesRedrawsTheHeldKeysUp)
{
    OmbrixProcessor processor;
    processor.prepareToPlay(48000.0, 512);
    OmbrixKeyboard keyboard(processor.keyboardState);
    keyboard.setKeyWidth(24.0f);
    keyboard.setBounds(0, 0, 864, 80);
    keyboard.setVisible(true);
    auto* log = new RepaintLog;
    keyboard.setCachedComponentImage(log); // owned by the keyboard from here
    // Stands in for the keyboard's 20 Hz timer; the base is private, hence the plain cast.
    const auto timerTick = [&keyboard] { ((juce::Timer&)keyboard).timerCallback(); };
    const auto key = keyboard.getRectangleForKey(60).getSmallestIntegerContainer();

    processor.keyboardState.noteOn(1, 60, 1.0f);
    timerTick();
    ASSERT_TRUE(log->covers(key)) << "the key was never drawn down";
    log->clear();
    timerTick();
    ASSERT_FALSE(log->covers(key));

    processor.releaseResources();
    timerTick();
    EXPECT_TRUE(log->covers(key)) << "the released key stays drawn down";
    EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xffff, 60));
    keyboard.setCachedComponentImage(nullptr);
}

TEST_F(KeyboardTest, TinySizesPaintWithoutAssertions)
{
    ombrix::test::StderrCapture capture;
    for (const auto size : {juce::Point<int>(0, 0), {1, 1}, {12, 80}, {400, 0}, {-3, -3}})
    {
        keyboard.setBounds(0, 0, size.x, size.y);
        ombrix::test::snapshot(keyboard);
    }
    EXPECT_FALSE(ombrix::test::mentionsAssertion(capture.finish()));
}

} // namespace
