#pragma once

#include <array>
#include <cstddef>

namespace ombrix
{

// Host parameter order, the field order of Settings and the order of the editor's captions.
inline constexpr std::array<const char*, 11> ids{"insect",  "vowel",   "voice", "glide",
                                                 "vibrato", "delay",   "time",  "feedback",
                                                 "attack",  "release", "volume"};

inline constexpr std::size_t numParameters = ids.size();

// Properties of the state tree that belong to the editor, not to the sound.
inline constexpr const char* localeProperty = "locale";
inline constexpr const char* motionProperty = "motion";
inline constexpr int numLanguages = 176;
inline constexpr const char* stateType = "VelloqOmbrix";

} // namespace ombrix
