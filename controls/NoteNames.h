#pragma once

#include "engine/NoteRange.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace ombrix
{

// The pad's labels and the keyboard's keys name notes alike: sharps, with the octave,
// middle C (note 60) as C3.
inline constexpr int middleCOctave = 3;

inline juce::String noteName(int note)
{
    return juce::MidiMessage::getMidiNoteName(note, true, true, middleCOctave);
}

} // namespace ombrix
