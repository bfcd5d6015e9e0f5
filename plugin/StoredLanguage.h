#pragma once

#include <juce_core/juce_core.h>

namespace ombrix
{

// The language index a stored "locale" stands for, whatever the var holds: a number, or
// text that reads wholly as one (surrounding blanks allowed), is truncated toward zero and
// clamped into the language list, so a huge value gives the last language and a negative
// one the first. Anything else (missing, empty, "12abc", "nan", an array) gives 0.
int storedLanguage(const juce::var& stored);

} // namespace ombrix
