#pragma once

#include "Settings.h"

#include <atomic>

namespace ombrix
{

// Everything the audio side and the editor share besides the parameters: each value its
// own lock-free atomic, stored and loaded sequentially consistent. The editor side never
// needs more of the processor than this.
struct LiveValues
{
    // A vowel that arrives garbled (NaN) is shown at the middle, where the figure rests.
    static constexpr float restVowel = 0.5f;
    static constexpr float middleC = 60.0f;

    // Written by the audio side once per block, read by the editor.
    std::atomic<float> outputLevel{0.0f}; // decaying output peak
    std::atomic<float> liveNote{middleC}; // glided pitch as a fractional MIDI note
    std::atomic<float> liveVowel{Settings{}.vowel};

    // Written by the XY pad and the editor, read by the audio side once per block.
    std::atomic<float> padVowel{Settings{}.vowel};
    std::atomic<float> padNote{middleC};
    std::atomic<bool> padDown{false};
    std::atomic<bool> stopRequested{false};

    static_assert(std::atomic<float>::is_always_lock_free);
    static_assert(std::atomic<bool>::is_always_lock_free);
};

} // namespace ombrix
