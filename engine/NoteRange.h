#pragma once

namespace ombrix
{

// The five octaves the XY pad and the on-screen keyboard both span, C1 to C6. MIDI notes
// outside still sound; only the pad's notes are held to this range.
inline constexpr int lowestPlayedNote = 36;
inline constexpr int highestPlayedNote = 96;

} // namespace ombrix
