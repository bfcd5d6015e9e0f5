#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace ombrix::render
{

// A short phrase that shows off one insect: legato steps, a glide, the pitch wheel
// sweeping the vowel, vibrato from the mod wheel and a sustained last note. Time stamps
// are in seconds.
juce::MidiMessageSequence demoPhrase();

} // namespace ombrix::render
