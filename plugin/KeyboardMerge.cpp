#include "Processor.h"

namespace
{
// A channel message as long as its status says: the only kind the keyboard state acts on,
// and one a juce::MidiMessage holds without touching the heap.
bool isCompleteChannelMessage(const juce::MidiMessageMetadata& event)
{
    if (event.numBytes < 1)
        return false;
    const auto status = event.data[0];
    return status >= 0x80 && status < 0xf0 &&
           event.numBytes == juce::MidiMessage::getMessageLengthFromFirstByte(status);
}
} // namespace

void OmbrixProcessor::mergeOnScreenKeyboard(juce::MidiBuffer& midi, int numSamples)
{
    // Host notes light up the on-screen keys. The keyboard state would read every event of a
    // buffer as a juce::MidiMessage, copying a long system message to the heap on the audio
    // thread, so it is shown the complete channel messages only, one at a time.
    for (const auto event : midi)
        if (isCompleteChannelMessage(event))
            keyboardState.processNextMidiEvent(event.getMessage());

    // Keys played on screen come out spread over the block and join the host's events.
    keyboardEvents.clear();
    keyboardState.processNextMidiBuffer(keyboardEvents, 0, numSamples, true);
    midi.addEvents(keyboardEvents, 0, numSamples, 0);
}
