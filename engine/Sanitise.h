#pragma once

#include "ParameterTable.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{

// Clamps into [low, high]; a non-finite value becomes `fallback` first.
inline float clampFinite(float value, float fallback, float low, float high)
{
    return std::clamp(std::isfinite(value) ? value : fallback, low, high);
}

// Every value from outside lands in the range the voice is built for; a non-finite one
// becomes the lower end of its range.
inline Settings sanitise(Settings s)
{
    for (const auto& spec : parameterTable)
        if (spec.field != nullptr)
            s.*(spec.field) =
                clampFinite(s.*(spec.field), spec.minimum, spec.minimum, spec.maximum);
    s.insect = std::clamp(s.insect, 0, numInsects - 1);
    return s;
}

} // namespace ombrix
