#pragma once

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

// Every value from outside lands in the range the voice is built for. Shape controls fall
// back to 0, time and level controls to their lower bound.
inline Settings sanitise(Settings s)
{
    Settings out;
    out.insect = std::clamp(s.insect, 0, 15);
    out.vowel = clampFinite(s.vowel, 0.0f, 0.0f, 1.0f);
    out.voice = clampFinite(s.voice, 0.0f, 0.0f, 1.0f);
    out.glide = clampFinite(s.glide, 0.0f, 0.0f, 2.0f);
    out.vibrato = clampFinite(s.vibrato, 0.0f, 0.0f, 1.0f);
    out.delay = clampFinite(s.delay, 0.0f, 0.0f, 1.0f);
    out.time = clampFinite(s.time, 0.02f, 0.02f, 1.5f);
    out.feedback = clampFinite(s.feedback, 0.0f, 0.0f, 0.85f);
    out.attack = clampFinite(s.attack, 0.002f, 0.002f, 1.0f);
    out.release = clampFinite(s.release, 0.005f, 0.005f, 3.0f);
    out.volume = clampFinite(s.volume, 0.0f, 0.0f, 1.0f);
    return out;
}

} // namespace ombrix
