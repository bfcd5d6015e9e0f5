// After prepareToPlay the audio thread must never touch the heap. This binary replaces
// the global allocation functions and counts every call made while a block is rendered.
#include "plugin/Processor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Per thread, so a framework thread that allocates meanwhile is not blamed on the block.
thread_local bool counting = false;
std::atomic<int> allocations{0};

void* allocate(std::size_t size)
{
    if (counting)
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

// Counts the heap allocations made by one processBlock call.
int allocationsIn(OmbrixProcessor& p, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    allocations = 0;
    counting = true;
    p.processBlock(buffer, midi);
    counting = false;
    return allocations.load();
}

TEST(RealTime, ProcessBlockNeverAllocates)
{
    OmbrixProcessor p;
    constexpr int blockSize = 480;
    p.prepareToPlay(48000.0, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(4096); // hosts hand over a buffer with room, as the VST3 client does

    auto* insect = p.parameters.getParameter("insect");
    auto* vowel = p.parameters.getParameter("vowel");

    for (int block = 0; block < 200; ++block)
    {
        // Everything below happens outside the counted region, as a host or editor would.
        midi.clear();
        midi.addEvent(juce::MidiMessage::noteOn(1, 40 + block % 40, 0.8f), block % blockSize);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 1 + block % 13, block % 128), 5);
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 64, (block % 4) * 40), 9);
        midi.addEvent(juce::MidiMessage::pitchWheel(1, (block * 97) % 16384), 11);
        midi.addEvent(juce::MidiMessage::noteOff(1, 40 + (block + 20) % 40), 200);
        midi.addEvent(juce::MidiMessage::aftertouchChange(1, 40, 3), 300);
        if (block % 10 == 0)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, block % 20 == 0 ? 120 : 123, 0),
                          100);
        if (block % 7 == 0)
            p.keyboardState.noteOn(1, 60 + block % 12, 1.0f);
        if (block % 7 == 3)
            p.keyboardState.allNotesOff(1);
        if (block % 25 == 0)
            p.live.stopRequested = true;
        p.live.padNote = static_cast<float>(36 + block % 60);
        p.live.padVowel = static_cast<float>(block % 10) / 10.0f;
        p.live.padDown = block % 9 < 5;
        insect->setValueNotifyingHost(static_cast<float>(block % 16) / 15.0f);
        vowel->setValueNotifyingHost(static_cast<float>(block % 3) / 2.0f);

        ASSERT_EQ(allocationsIn(p, buffer, midi), 0) << "block " << block;
    }

    // The counter does see allocations: the check above is not vacuous.
    counting = true;
    auto* probe = new int(3);
    counting = false;
    delete probe;
    EXPECT_EQ(allocations.load(), 1);
}

} // namespace
