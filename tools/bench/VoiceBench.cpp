// Render speed of the voice and of whole blocks, as multiples of real time at 48 kHz.
#include "plugin/Processor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 512;

void reportRealTime(benchmark::State& state, double samplesPerIteration)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samplesPerIteration));
    state.counters["xRealTime"] = benchmark::Counter(samplesPerIteration / rate,
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

void SynthTick(benchmark::State& state)
{
    ombrix::Synth synth;
    synth.prepare(rate);
    ombrix::Settings s;
    s.insect = static_cast<int>(state.range(0));
    synth.configure(s);
    synth.noteOn(60, 0.9f);
    float sink = 0.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < block; ++i)
        {
            const auto frame = synth.tick();
            sink += frame.left + frame.right;
        }
        benchmark::DoNotOptimize(sink);
    }
    reportRealTime(state, block);
}
// A continuous buzzer with all twelve harmonics, and a chirping one with few.
BENCHMARK(SynthTick)->Arg(0)->Arg(5)->Arg(13);

// Whole blocks through render(), with each kind of vector maths; one the processor lacks
// runs the scalar functions.
void SynthRender(benchmark::State& state)
{
    ombrix::Synth synth;
    synth.prepare(rate);
    ombrix::Settings s;
    s.insect = static_cast<int>(state.range(0));
    synth.configure(s);
    const auto kernel = static_cast<ombrix::MathsKernel>(state.range(1));
    synth.useMaths(kernel);
    if (!ombrix::mathsAvailable(kernel))
        state.SetLabel("not on this processor");
    synth.noteOn(60, 0.9f);
    float left[block], right[block];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(synth.render(left, right, block));
        benchmark::ClobberMemory();
    }
    reportRealTime(state, block);
}
BENCHMARK(SynthRender)->ArgsProduct({{0, 5, 13}, {0, 1, 2}})->ArgNames({"insect", "maths"});

void ProcessBlock(benchmark::State& state)
{
    OmbrixProcessor processor;
    processor.prepareToPlay(rate, block);
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    midi.ensureSize(1024);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.9f), 0);
    int n = 0;
    for (auto _ : state)
    {
        if (++n % 50 == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 48 + n % 24, 0.9f), 100);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportRealTime(state, block);
}
BENCHMARK(ProcessBlock);

// The voice renders the stretch between two events in one go, so many events make short
// runs: here a controller every 16 samples, as a host's dense automation might send.
void ProcessBlockBusyMidi(benchmark::State& state)
{
    constexpr int spacing = 16;
    OmbrixProcessor processor;
    processor.prepareToPlay(rate, block);
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    midi.ensureSize(4096);
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.9f), 0);
    int n = 0;
    for (auto _ : state)
    {
        for (int i = spacing; i < block; i += spacing)
            midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, ++n % 128), i);
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    reportRealTime(state, block);
}
BENCHMARK(ProcessBlockBusyMidi);
} // namespace

BENCHMARK_MAIN();
