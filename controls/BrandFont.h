#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrix
{

// The display face of the pad's read-out: the embedded Roboto Condensed Bold. The typeface
// is built on the first call, once per process, and kept until the process ends.
juce::Font brandFont(float size);

} // namespace ombrix
