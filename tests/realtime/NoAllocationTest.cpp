// After prepareToPlay the audio thread must never touch the heap. This binary counts every
// allocation made while a block is rendered (tests/support/AllocationCounter).
#include "plugin/Processor.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>

namespace ombrix::test
{
namespace
{

// Counts the heap allocations made by one processBlock call.
int allocationsIn(OmbrixProcessor& p, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    return allocationsDuring([&] { p.processBlock(buffer, midi); });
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
    EXPECT_TRUE(AllocationCounter::probe());
}

TEST(RealTime, SystemAndDamagedMessagesNeverAllocate)
{
    OmbrixProcessor p;
    constexpr int blockSize = 256;
    p.prepareToPlay(48000.0, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(4096);

    // A system-exclusive message too long for a juce::MidiMessage to hold in place, a
    // note-on cut short, a lone status byte, and a whole note that still lights its key.
    std::array<juce::uint8, 40> sysex{};
    sysex.fill(0x11);
    sysex.front() = 0xf0;
    sysex.back() = 0xf7;
    const juce::uint8 cutShort[] = {0x90, 0x3c};
    const juce::uint8 loneStatus[] = {0xb0};
    midi.addEvent(sysex.data(), static_cast<int>(sysex.size()), 10);
    midi.addEvent(cutShort, 2, 20);
    midi.addEvent(loneStatus, 1, 30);
    midi.addEvent(juce::MidiMessage::noteOn(1, 64, 1.0f), 40);

    EXPECT_EQ(allocationsIn(p, buffer, midi), 0);
    EXPECT_TRUE(p.keyboardState.isNoteOnForChannels(0xffff, 64));
}

TEST(RealTime, StopWithEveryKeyDownNeverAllocates)
{
    OmbrixProcessor p;
    constexpr int blockSize = 256;
    p.prepareToPlay(48000.0, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(64 * 1024);

    // A host holding every note on every channel lights every on-screen key.
    for (int channel = 1; channel <= 16; ++channel)
        for (int note = 0; note < 128; ++note)
            midi.addEvent(juce::MidiMessage::noteOn(channel, note, 1.0f), note);
    p.processBlock(buffer, midi);
    ASSERT_TRUE(p.keyboardState.isNoteOn(16, 127));

    p.live.stopRequested = true;
    EXPECT_EQ(allocationsIn(p, buffer, midi), 0);
    EXPECT_EQ(allocationsIn(p, buffer, midi), 0) << "in the block after the stop";
    for (int note = 0; note < 128; ++note)
        EXPECT_FALSE(p.keyboardState.isNoteOnForChannels(0xffff, note)) << note;
}

// The editor's keyboard listens to the keyboard state; the first key event it hears comes
// from the audio thread, and must not be where the state's listeners set themselves up.
TEST(RealTime, FirstKeyAnEditorsKeyboardHearsNeverAllocates)
{
    struct Keys : juce::MidiKeyboardState::Listener
    {
        void handleNoteOn(juce::MidiKeyboardState*, int, int, float) override { ++downs; }
        void handleNoteOff(juce::MidiKeyboardState*, int, int, float) override {}
        int downs = 0;
    } keys;

    OmbrixProcessor p;
    constexpr int blockSize = 256;
    p.prepareToPlay(48000.0, blockSize);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(4096);
    p.keyboardState.addListener(&keys);
    midi.addEvent(juce::MidiMessage::noteOn(1, 64, 1.0f), 10);

    EXPECT_EQ(allocationsIn(p, buffer, midi), 0);
    EXPECT_EQ(keys.downs, 1);
    EXPECT_FALSE(p.keyboardState.isNoteOn(1, 60)) << "the set-up left a key down";
    p.keyboardState.removeListener(&keys);
}

} // namespace
} // namespace ombrix::test
