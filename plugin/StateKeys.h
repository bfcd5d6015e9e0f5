#pragma once

namespace ombrix
{

// The root of the stored state, and the two properties on it that belong to the editor,
// not to the sound.
inline constexpr const char* stateType = "VelloqOmbrix";
inline constexpr const char* localeProperty = "locale";
inline constexpr const char* motionProperty = "motion";

// "locale" indexes the language list; a stored value is clamped to it.
inline constexpr int numLanguages = 176;
inline constexpr int lastLanguage = numLanguages - 1;

} // namespace ombrix
