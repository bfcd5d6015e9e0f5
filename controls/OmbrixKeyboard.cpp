#include "OmbrixKeyboard.h"

#include "NoteNames.h"
#include "resources/Theme.h"

OmbrixKeyboard::OmbrixKeyboard(juce::MidiKeyboardState& keyState)
    : juce::MidiKeyboardComponent(keyState, juce::KeyboardComponentBase::horizontalKeyboard)
{
    setAvailableRange(ombrix::keys::lowest, ombrix::keys::highest);
    setLowestVisibleKey(ombrix::keys::lowest);
    setOctaveForMiddleC(ombrix::middleCOctave);
}

OmbrixKeyboard::~OmbrixKeyboard() = default;

void OmbrixKeyboard::paintOverChildren(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float lastKeyEnd = getRectangleForKey(getRangeEnd()).getRight();
    const float e = std::min(lastKeyEnd, bounds.getRight());
    const juce::Rectangle<float> strip(e, bounds.getY(), std::max(bounds.getRight() - e, 0.0f),
                                       bounds.getHeight());
    if (strip.isEmpty())
        return;
    g.setColour(theme::track);
    g.fillRect(strip);
}
