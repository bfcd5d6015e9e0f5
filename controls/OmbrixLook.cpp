#include "OmbrixLook.h"

#include "resources/OmbrixData.h"
#include "resources/Theme.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>
#include <array>

namespace
{
struct ColourEntry
{
    int id;
    const juce::Colour* colour;
};

// Applied in this order by the constructor, over the stock dark scheme.
constexpr std::array<ColourEntry, 28> colourTable{{
    {juce::ResizableWindow::backgroundColourId, &theme::bg},
    {juce::Label::textColourId, &theme::ink},
    {juce::Slider::thumbColourId, &theme::accent},
    {juce::Slider::rotarySliderFillColourId, &theme::accent},
    {juce::Slider::rotarySliderOutlineColourId, &theme::rule},
    {juce::Slider::textBoxTextColourId, &theme::ink},
    {juce::Slider::textBoxBackgroundColourId, &theme::bg},
    {juce::Slider::textBoxOutlineColourId, &theme::rule},
    {juce::TextButton::buttonColourId, &theme::control},
    {juce::TextButton::buttonOnColourId, &theme::nebula},
    {juce::TextButton::textColourOffId, &theme::ink},
    {juce::TextButton::textColourOnId, &theme::ink},
    {juce::ComboBox::backgroundColourId, &theme::control},
    {juce::ComboBox::textColourId, &theme::ink},
    {juce::ComboBox::outlineColourId, &theme::rule},
    {juce::ComboBox::focusedOutlineColourId, &theme::accent},
    {juce::PopupMenu::backgroundColourId, &theme::panel},
    {juce::PopupMenu::textColourId, &theme::ink},
    {juce::TextEditor::backgroundColourId, &theme::panel},
    {juce::TextEditor::textColourId, &theme::ink},
    {juce::TextEditor::outlineColourId, &theme::rule},
    {juce::TextEditor::focusedOutlineColourId, &theme::accent},
    {juce::MidiKeyboardComponent::whiteNoteColourId, &theme::muted},
    {juce::MidiKeyboardComponent::blackNoteColourId, &theme::bg},
    {juce::MidiKeyboardComponent::keyDownOverlayColourId, &theme::accent},
    {juce::MidiKeyboardComponent::keySeparatorLineColourId, &theme::rule},
    {juce::KeyboardComponentBase::upDownButtonBackgroundColourId, &theme::control},
    {juce::KeyboardComponentBase::upDownButtonArrowColourId, &theme::ink},
}};

constexpr const char* bodyFamily = "Bahnschrift";
constexpr const char* bodyFallbackFamily = "Segoe UI";

// Font heights before the zoom factor.
constexpr float buttonTextShareOfHeight = 0.46f;
constexpr float buttonTextMax = 16.0f;
constexpr float comboText = 15.0f;
constexpr float sliderBoxText = 14.0f;

// Buttons: a one-pixel inset, corners cut at 45 degrees, a small state bar on the left.
constexpr float buttonInset = 1.0f;
constexpr float buttonCornerCut = 7.0f;
constexpr float highlightBrightening = 0.16f;
constexpr float disabledTintAmount = 0.6f;
constexpr float faceShading = 0.38f;
constexpr float indicatorLeft = 8.0f;
constexpr float indicatorWidth = 2.0f;
constexpr float indicatorHeight = 12.0f;
constexpr float idleIndicatorAlpha = 0.55f;
constexpr int buttonTextSideRoom = 16;
constexpr int buttonTextTopRoom = 4;
constexpr int buttonTextLines = 2;
constexpr float buttonTextMinScale = 0.82f;
constexpr float disabledTextAlpha = 0.46f;

// Combo boxes: the arrow lives in a 34-pixel end zone; the text keeps clear of it.
constexpr float comboCorner = 4.0f;
constexpr float comboDownBrightening = 0.12f;
constexpr float comboArrowCentreFromEdge = 17.0f;
constexpr float comboArrowHalfWidth = 5.0f;
constexpr float comboArrowRise = 2.0f;
constexpr float comboArrowDrop = 3.0f;
constexpr float comboArrowThickness = 1.5f;
constexpr float disabledArrowAlpha = 0.4f;
constexpr int comboTextLeftLtr = 7;
constexpr int comboTextLeftRtl = 30;
constexpr int comboTextReserve = 37;

constexpr float scrollThumbInset = 2.0f;
constexpr float scrollThumbCorner = 4.0f;

constexpr int sliderTrimDivisor = 5;
constexpr int sliderTrimMax = 8;

juce::Image embeddedImage(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}
} // namespace

OmbrixLook::OmbrixLook()
    : swatter(embeddedImage(OmbrixData::swatter_png, OmbrixData::swatter_pngSize)),
      mosquitoUp(embeddedImage(OmbrixData::mosquitoup_png, OmbrixData::mosquitoup_pngSize)),
      mosquitoFlat(embeddedImage(OmbrixData::mosquitoflat_png, OmbrixData::mosquitoflat_pngSize)),
      mosquitoSplash(
          embeddedImage(OmbrixData::mosquitosplash_png, OmbrixData::mosquitosplash_pngSize))
{
    for (const auto& entry : colourTable)
        setColour(entry.id, *entry.colour);
}

OmbrixLook::~OmbrixLook() = default;

juce::Font OmbrixLook::bodyFont(float size)
{
    return juce::Font(
        juce::FontOptions(bodyFamily, size, juce::Font::plain).withFallbacks({bodyFallbackFamily}));
}

void OmbrixLook::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                               int height, bool isScrollbarVertical, int thumbStartPosition,
                               int thumbSize, bool isMouseOver, bool isMouseDown)
{
    g.setColour(theme::track);
    g.fillRect(x, y, width, height);

    if (!bar.isEnabled())
        g.setColour(theme::rule);
    else if (isMouseDown)
        g.setColour(theme::ink);
    else if (isMouseOver)
        g.setColour(theme::accent);
    else
        g.setColour(theme::thumb);

    const juce::Rectangle<float> thumb =
        isScrollbarVertical
            ? juce::Rectangle<float>(static_cast<float>(x) + scrollThumbInset,
                                     static_cast<float>(thumbStartPosition),
                                     static_cast<float>(width) - 2.0f * scrollThumbInset,
                                     static_cast<float>(thumbSize))
            : juce::Rectangle<float>(static_cast<float>(thumbStartPosition),
                                     static_cast<float>(y) + scrollThumbInset,
                                     static_cast<float>(thumbSize),
                                     static_cast<float>(height) - 2.0f * scrollThumbInset);
    if (!thumb.isEmpty())
        g.fillRoundedRectangle(thumb, scrollThumbCorner);
}

void OmbrixLook::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                      const juce::Colour& backgroundColour,
                                      bool shouldDrawButtonAsHighlighted,
                                      bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();
    const float L = bounds.getX() + buttonInset;
    const float T = bounds.getY() + buttonInset;
    const float Wi = std::max(bounds.getWidth() - 2.0f * buttonInset, 0.0f);
    const float Hi = std::max(bounds.getHeight() - 2.0f * buttonInset, 0.0f);
    const float R = L + Wi;
    const float B = T + Hi;

    juce::Path face;
    face.startNewSubPath(L + buttonCornerCut, T);
    face.lineTo(R, T);
    face.lineTo(R, B - buttonCornerCut);
    face.lineTo(R - buttonCornerCut, B);
    face.lineTo(L, B);
    face.lineTo(L, T + buttonCornerCut);
    face.closeSubPath();

    auto c = backgroundColour;
    if (shouldDrawButtonAsDown)
        c = theme::track;
    else if (shouldDrawButtonAsHighlighted)
        c = c.brighter(highlightBrightening);
    if (!button.isEnabled())
        c = c.interpolatedWith(theme::panel, disabledTintAmount);

    g.setGradientFill(juce::ColourGradient(c, L, T, c.darker(faceShading), L, B, false));
    g.fillPath(face);

    const bool focused = button.hasKeyboardFocus(true);
    g.setColour(focused ? theme::ink : theme::rule);
    g.strokePath(face, juce::PathStrokeType(focused ? 2.0f : 1.0f, juce::PathStrokeType::mitered,
                                            juce::PathStrokeType::butt));

    g.setColour(
        button.getToggleState()
            ? theme::accent
            : button.findColour(juce::TextButton::textColourOffId).withAlpha(idleIndicatorAlpha));
    g.fillRect(juce::Rectangle<float>(L + indicatorLeft, T + Hi / 2.0f - indicatorHeight / 2.0f,
                                      indicatorWidth, indicatorHeight));
}

juce::Font OmbrixLook::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    return bodyFont(std::min(static_cast<float>(buttonHeight) * buttonTextShareOfHeight,
                             buttonTextMax * scale));
}

void OmbrixLook::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont(getTextButtonFont(button, button.getHeight()));
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId;
    g.setColour(
        button.findColour(colourId).withAlpha(button.isEnabled() ? 1.0f : disabledTextAlpha));

    const auto bounds = button.getLocalBounds();
    const juce::Rectangle<int> area(bounds.getX() + buttonTextSideRoom,
                                    bounds.getY() + buttonTextTopRoom,
                                    std::max(bounds.getWidth() - 2 * buttonTextSideRoom, 0),
                                    std::max(bounds.getHeight() - 2 * buttonTextTopRoom, 0));
    if (!area.isEmpty())
        g.drawFittedText(button.getButtonText(), area, juce::Justification::centred,
                         buttonTextLines, buttonTextMinScale);
}

void OmbrixLook::drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int, int,
                              int, int, juce::ComboBox& box)
{
    const juce::Rectangle<float> face(0.5f, 0.5f, static_cast<float>(std::max(width - 1, 0)),
                                      static_cast<float>(std::max(height - 1, 0)));

    g.setColour(isButtonDown ? theme::control.brighter(comboDownBrightening) : theme::control);
    g.fillRoundedRectangle(face, comboCorner);
    g.setColour(box.hasKeyboardFocus(true) ? theme::accent : theme::rule);
    g.drawRoundedRectangle(face, comboCorner, 1.0f);

    const float cx =
        rtl ? comboArrowCentreFromEdge : static_cast<float>(width) - comboArrowCentreFromEdge;
    const float cy = static_cast<float>(height) / 2.0f;
    juce::Path arrow;
    arrow.startNewSubPath(cx - comboArrowHalfWidth, cy - comboArrowRise);
    arrow.lineTo(cx, cy + comboArrowDrop);
    arrow.lineTo(cx + comboArrowHalfWidth, cy - comboArrowRise);
    g.setColour(theme::ink.withAlpha(box.isEnabled() ? 1.0f : disabledArrowAlpha));
    g.strokePath(arrow, juce::PathStrokeType(comboArrowThickness, juce::PathStrokeType::curved,
                                             juce::PathStrokeType::rounded));
}

juce::Font OmbrixLook::getComboBoxFont(juce::ComboBox&)
{
    return bodyFont(comboText * scale);
}

void OmbrixLook::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(rtl ? comboTextLeftRtl : comboTextLeftLtr, 1,
                    std::max(box.getWidth(), comboTextReserve) - comboTextReserve,
                    std::max(box.getHeight() - 2, 0));
    label.setFont(bodyFont(comboText * scale));
    label.setJustificationType(rtl ? juce::Justification::centredRight
                                   : juce::Justification::centredLeft);
}

juce::Label* OmbrixLook::createSliderTextBox(juce::Slider& slider)
{
    auto* box = juce::LookAndFeel_V4::createSliderTextBox(slider);
    box->setFont(bodyFont(sliderBoxText * scale));
    return box;
}

juce::Slider::SliderLayout OmbrixLook::getSliderLayout(juce::Slider& slider)
{
    auto layout = juce::LookAndFeel_V4::getSliderLayout(slider);
    auto& area = layout.sliderBounds;
    // Room above and below for the plate, which reaches past the travel at both ends.
    const int h = std::max(area.getHeight(), 0);
    const int d = std::min(h / sliderTrimDivisor, sliderTrimMax);
    area.setY(area.getY() + d);
    area.setHeight(std::max(std::max(h - d, 0) - d, 0));
    return layout;
}
