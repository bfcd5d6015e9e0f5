// What one block does: sample-accurate MIDI, channels, stop, pad, live values.
#include "ProcessorFixture.h"

namespace ombrix::test
{
namespace
{

using Block = ProcessorFixture;

TEST_F(Block, NoteIsHeardFromItsOwnSample)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 69, 1.0f), 100);
    const auto out = run(midi);
    EXPECT_EQ(peakOf(out, 0, 0, 100), 0.0f);
    EXPECT_EQ(peakOf(out, 1, 0, 100), 0.0f);
    EXPECT_GT(peakOf(out, 0, 100, hostBlock), 0.0f);
}

TEST_F(Block, VelocityZeroIsANoteOff)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    run(midi);
    ASSERT_GT(processor.voice().getGate(), 0.0f);
    midi.addEvent(juce::MidiMessage::noteOn(3, 60, static_cast<juce::uint8>(0)), 10);
    run(midi);
    EXPECT_EQ(processor.voice().getGate(), 0.0f);
}

TEST_F(Block, EveryMidiKindReachesTheVoiceOnAnyChannel)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(16, 64, static_cast<juce::uint8>(127)), 0);
    midi.addEvent(juce::MidiMessage::pitchWheel(9, 16383), 1);
    midi.addEvent(juce::MidiMessage::controllerEvent(2, 64, 127), 2);
    midi.addEvent(juce::MidiMessage::noteOff(5, 64), 3);
    midi.addEvent(juce::MidiMessage::aftertouchChange(1, 64, 100), 4);
    midi.addEvent(juce::MidiMessage::programChange(1, 7), 5);
    run(midi);
    EXPECT_FLOAT_EQ(processor.voice().getGate(), 1.0f) << "the pedal should hold the note";
    EXPECT_FLOAT_EQ(processor.live.liveVowel.load(), 1.0f);
}

TEST_F(Block, EventsAtOrBeyondTheBlockEndAreNeverHandled)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), hostBlock);
    run(midi);
    EXPECT_EQ(processor.voice().getGate(), 0.0f);
    EXPECT_TRUE(midi.isEmpty());
}

TEST_F(Block, ChannelsGetLeftThenRightAndNothingMore)
{
    OmbrixProcessor other;
    other.prepareToPlay(hostRate, hostBlock);
    juce::MidiBuffer midiA, midiB;
    midiA.addEvent(juce::MidiMessage::noteOn(1, 57, 1.0f), 0);
    midiB = midiA;

    const auto stereo = run(midiA, hostBlock, 2);
    juce::AudioBuffer<float> wide(4, hostBlock);
    wide.setSample(3, 7, 0.5f); // stale data is cleared
    other.processBlock(wide, midiB);

    for (int i = 0; i < hostBlock; ++i)
    {
        ASSERT_EQ(wide.getSample(0, i), stereo.getSample(0, i));
        ASSERT_EQ(wide.getSample(1, i), stereo.getSample(1, i));
        ASSERT_EQ(wide.getSample(2, i), 0.0f);
        ASSERT_EQ(wide.getSample(3, i), 0.0f);
    }

    OmbrixProcessor mono;
    mono.prepareToPlay(hostRate, hostBlock);
    juce::MidiBuffer midiC;
    midiC.addEvent(juce::MidiMessage::noteOn(1, 57, 1.0f), 0);
    juce::AudioBuffer<float> one(1, hostBlock);
    mono.processBlock(one, midiC);
    for (int i = 0; i < hostBlock; ++i)
        ASSERT_EQ(one.getSample(0, i), stereo.getSample(0, i));
}

TEST_F(Block, StopRequestActsOnceAndLiftsEverything)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.keyboardState.noteOn(1, 72, 1.0f);
    processor.live.padNote = 50.0f;
    processor.live.padDown = true;
    run(midi);
    for (int b = 0; b < 20; ++b)
        run();

    processor.live.stopRequested = true;
    const auto out = run();
    EXPECT_FALSE(processor.live.stopRequested.load());
    EXPECT_FALSE(processor.live.padDown.load());
    EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xffff, 72));
    EXPECT_EQ(processor.voice().getGate(), 0.0f);
    EXPECT_LT(peakOf(out, 0, 256, hostBlock), 1e-6f) << "not silent within a few milliseconds";

    // The request is spent: a new note plays normally.
    juce::MidiBuffer again;
    again.addEvent(juce::MidiMessage::noteOn(1, 67, 1.0f), 0);
    run(again);
    EXPECT_GT(peakOf(run(), 0, 0, hostBlock), 0.01f);
}

TEST_F(Block, HeldPadIsPassedOnOnceAndMovesOncePerBlock)
{
    processor.live.padNote = 60.0f;
    processor.live.padVowel = 0.2f;
    processor.live.padDown = true;
    run();
    EXPECT_FLOAT_EQ(processor.voice().getGate(), 0.85f);

    // The wheel replaces the pad's vowel; a still pad must not take it back.
    const auto wheelUp = [this]
    {
        juce::MidiBuffer wheel;
        wheel.addEvent(juce::MidiMessage::pitchWheel(1, 16383), 0);
        run(wheel);
    };
    wheelUp();
    run();
    EXPECT_FLOAT_EQ(processor.live.liveVowel.load(), 1.0f);

    processor.live.padNote = 61.0f; // moved: passed on in the next block
    run();
    EXPECT_FLOAT_EQ(processor.live.liveVowel.load(), 0.2f);

    processor.live.padDown = false; // release passed on once
    run();
    EXPECT_EQ(processor.voice().getGate(), 0.0f);
    wheelUp();
    run();
    EXPECT_FLOAT_EQ(processor.live.liveVowel.load(), 1.0f)
        << "a pad that stays up was passed on again";
}

TEST_F(Block, LiveValuesFollowTheVoice)
{
    setParameter("glide", 0.0f);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 69, 1.0f), 0);
    run(midi);
    EXPECT_NEAR(processor.live.liveNote.load(), 69.0f, 1e-4f);
    EXPECT_FLOAT_EQ(processor.live.liveVowel.load(), 0.45f);
    EXPECT_GT(processor.live.outputLevel.load(), 0.0f);
}

TEST_F(Block, OutputLevelDecaysByAQuarterPerSilentBlock)
{
    processor.live.outputLevel = 1.0f;
    run();
    EXPECT_FLOAT_EQ(processor.live.outputLevel.load(), 0.75f);
    run();
    EXPECT_FLOAT_EQ(processor.live.outputLevel.load(), 0.5625f);
}

TEST_F(Block, MidiBufferIsEmptyAfterEveryBlock)
{
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 3);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 100), 9000);
    processor.keyboardState.noteOn(1, 48, 1.0f);
    run(midi);
    EXPECT_TRUE(midi.isEmpty());
}

TEST_F(Block, ParametersApplyAtTheStartOfTheBlock)
{
    setParameter("insect", 12.0f);
    setParameter("attack", 0.5f);
    run();
    EXPECT_EQ(processor.voice().settings().insect, 12);
    EXPECT_FLOAT_EQ(processor.voice().settings().attack, 0.5f);
}

TEST_F(Block, OnScreenKeyboardPlaysAndHostNotesLightItUp)
{
    processor.keyboardState.noteOn(1, 62, 0.5f);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(2, 70, 1.0f), 300);
    run(midi);
    EXPECT_TRUE(processor.keyboardState.isNoteOnForChannels(0xffff, 70));
    EXPECT_NEAR(processor.voice().getTargetFrequency(), 440.0 * std::exp2(1.0 / 12.0), 1e-9);
}

TEST(Lifecycle, RenderingBeforePrepareIsSilentAndConsumesMidi)
{
    OmbrixProcessor processor;
    juce::AudioBuffer<float> buffer(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.processBlock(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, 256), 0.0f);
    EXPECT_TRUE(midi.isEmpty());
}

TEST(Lifecycle, EmptyAndOddBlocks)
{
    OmbrixProcessor processor;
    processor.prepareToPlay(44100.0, 0);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 1.0f), 0);
    processor.keyboardState.noteOn(1, 50, 1.0f);
    juce::AudioBuffer<float> empty(2, 0);
    processor.processBlock(empty, midi);
    EXPECT_EQ(processor.voice().getGate(), 0.0f) << "an event in an empty block was handled";
    EXPECT_TRUE(midi.isEmpty());

    for (int size : {1, 3, 17, 1000, 4097})
    {
        juce::AudioBuffer<float> buffer(2, size);
        processor.processBlock(buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < size; ++i)
                ASSERT_TRUE(std::isfinite(buffer.getSample(c, i)));
    }
    EXPECT_GT(processor.voice().getGate(), 0.0f) << "the on-screen key waited for a real block";

    juce::AudioBuffer<float> none(0, 64);
    processor.processBlock(none, midi);
}

TEST(Lifecycle, ReleaseResourcesLiftsKeysAndZeroesTheLevel)
{
    OmbrixProcessor processor;
    processor.prepareToPlay(hostRate, hostBlock);
    processor.keyboardState.noteOn(1, 60, 1.0f);
    processor.live.outputLevel = 0.5f;
    processor.releaseResources();
    EXPECT_EQ(processor.live.outputLevel.load(), 0.0f);
    EXPECT_FALSE(processor.keyboardState.isNoteOnForChannels(0xffff, 60));
}

} // namespace
} // namespace ombrix::test
