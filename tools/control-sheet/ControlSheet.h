#pragma once

#include "controls/OmbrixKeyboard.h"
#include "controls/OmbrixLook.h"
#include "controls/XYPad.h"
#include "engine/LiveValues.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace ombrix::sheet
{

// One board with every control of the plug-in in its main states, laid out like a data
// sheet: sliders and menus on top, then the buttons, the two pads and the keyboard.
class ControlSheet : public juce::Component
{
public:
    ControlSheet();
    ~ControlSheet() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // States that only exist on screen (keyboard focus) or that the mouse would make
    // (hover, press); call once the sheet is showing.
    void applyStates();

private:
    struct Caption
    {
        juce::Rectangle<int> area;
        juce::String text;
        juce::Justification justification;
    };

    OmbrixLook look;
    OmbrixLook rtlLook;
    ombrix::LiveValues idleValues;
    ombrix::LiveValues heldValues;
    juce::MidiKeyboardState keyboardState;

    std::array<juce::Slider, 5> sliders;
    std::array<juce::TextButton, 5> buttons;
    juce::ComboBox ltrBox;
    juce::ComboBox rtlBox;
    XYPad idlePad{idleValues};
    XYPad heldPad{heldValues};
    OmbrixKeyboard keyboard{keyboardState};

    std::vector<Caption> captions;
    std::vector<juce::Rectangle<int>> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ControlSheet)
};

} // namespace ombrix::sheet
