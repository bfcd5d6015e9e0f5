#pragma once

#include <cstdint>

namespace ombrix
{

// One block's parameter values, in the host's parameter order. Plain data so the
// processor can hand it to the voice by value without touching the parameter tree.
struct Settings
{
    std::int32_t insect = 0;
    float vowel = 0.45f;
    float voice = 0.5f;
    float glide = 0.08f;
    float vibrato = 0.08f;
    float delay = 0.25f;
    float time = 0.32f;
    float feedback = 0.35f;
    float attack = 0.012f;
    float release = 0.12f;
    float volume = 0.65f;
};

} // namespace ombrix
