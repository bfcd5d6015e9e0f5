#pragma once

#include "ParameterTable.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrix
{

// Clamps into [low, high]; a non-finite value becomes `fallback` first, a subnormal one 0.
// Hosts run the audio thread with denormals read as zero, where a negative subnormal
// compares as 0 with the lower end and would slip through the clamp with its sign.
inline float clampFinite(float value, float fallback, float low, float high)
{
    if (!std::isfinite(value))
        value = fallback;
    else if (!(std::abs(value) >= std::numeric_limits<float>::min()))
        value = 0.0f;
    return std::clamp(value, low, high);
}

// Every value from outside lands in the range the voice is built for; a non-finite one
// becomes the lower end of its range.
inline Settings sanitise(Settings s)
{
    for (const auto& row : parameterTable)
        if (row.field != nullptr)
            s.*(row.field) = clampFinite(s.*(row.field), row.minimum, row.minimum, row.maximum);
    s.insect = std::clamp(s.insect, 0, numInsects - 1);
    return s;
}

} // namespace ombrix
