#pragma once

#include "plugin/Processor.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <vector>

// What the fuzz targets share: bringing up the framework, a host's preallocated buffers,
// one checked block of audio, and the kinds of values hosts and damaged projects hand over.
namespace ombrix::fuzz
{

// Stops the run and names the broken promise; libFuzzer keeps the input that led here.
[[noreturn]] void fail(const char* what);

inline void require(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// Once per process, on the thread that then runs the inputs, as a host's message thread.
void initialiseFramework();

// The audio buffers a host owns: room for the largest block on up to four channels, set
// up before the audio thread runs so that handing one over allocates nothing.
class HostBuffers
{
public:
    static constexpr int maxBlock = 4096;
    static constexpr int maxChannels = 4;

    HostBuffers();

    // A buffer of this shape over the preallocated memory, filled with a value the plug-in
    // must overwrite or clear.
    juce::AudioBuffer<float>& prepare(int channels, int samples);

    juce::MidiBuffer midi;

private:
    std::vector<float> storage;
    std::array<float*, maxChannels> channelPointers{};
    juce::AudioBuffer<float> buffer;
};

// The one set of host buffers a fuzz target renders into, made on first use (in the
// target's initialisation, before any input runs).
HostBuffers& sharedHost();

// One processBlock as a host's audio thread calls it, then the plug-in's promises: no heap
// allocation inside the call, every sample of the first two channels finite and inside
// (-1, 1), any further channel silent, the MIDI buffer emptied, and the live values the
// editor reads finite and in range.
void renderAndCheck(OmbrixProcessor& processor, HostBuffers& host, int channels, int samples);

// A float as a host, an automation lane or a damaged project may send it: any bit pattern,
// one of the awkward values (NaN, infinities, extremes, denormals), or an ordinary value.
float anyFloat(FuzzedDataProvider& data);

// A sample rate inside the range hosts use, fractional rates included.
double anySampleRate(FuzzedDataProvider& data);

// A block size from 0 to the prepared maximum, favouring the sizes hosts use.
int anyBlockSize(FuzzedDataProvider& data);

} // namespace ombrix::fuzz
