#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
struct LiveValues;
}

// The performance surface: held, it plays the voice (left to right: MIDI 36 to 96, bottom to
// top: vowel 0 to 1); released, it shows where the sounding note and vowel are. It keeps no
// musical state: everything lives in the processor's atomics.
class XYPad : public juce::Component
{
public:
    explicit XYPad(ombrix::LiveValues& valuesToPlay);
    ~XYPad() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void focusLost(FocusChangeType cause) override;

    // The playing rectangle: the bounds less the margins and the label strip at the top.
    juce::Rectangle<float> aimArea() const;
    // The read-out, such as "C3  /  MIDI 60".
    juce::String noteText() const;

private:
    // Everything under the cursor that only changes with the size: the field's gradient is
    // the costliest thing the pad draws, and the editor repaints it 30 times a second.
    void paintStill(juce::Graphics& g);

    ombrix::LiveValues& live;
    juce::Image still;
    float stillScale = 0.0f; // physical pixels per point the picture was drawn for

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(XYPad)
};
