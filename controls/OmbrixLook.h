#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's look: the stock dark look re-coloured with the theme, cut-corner buttons,
// flat combo boxes, slim scroll bars and the swatter-and-mosquito vertical slider.
class OmbrixLook : public juce::LookAndFeel_V4
{
public:
    OmbrixLook();
    ~OmbrixLook() override;

    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                       bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground(juce::Graphics& g, juce::Button& button,
                              const juce::Colour& backgroundColour,
                              bool shouldDrawButtonAsHighlighted,
                              bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont(juce::TextButton& button, int buttonHeight) override;
    void drawButtonText(juce::Graphics& g, juce::TextButton& button,
                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawComboBox(juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX,
                      int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont(juce::ComboBox& box) override;
    void positionComboBoxText(juce::ComboBox& box, juce::Label& label) override;

    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                          juce::Slider& slider) override;
    juce::Label* createSliderTextBox(juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;

    // The font of all body text; it asks for "Bahnschrift", then "Segoe UI".
    static juce::Font bodyFont(float size);

    // The editor's zoom (1 or 2); every font size the look hands out is multiplied by it.
    float scale = 1.0f;
    // Set while the language is written right to left: combo boxes mirror.
    bool rtl = false;

    juce::Image swatter;
    juce::Image mosquitoUp;
    juce::Image mosquitoFlat;
    juce::Image mosquitoSplash;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OmbrixLook)
};
