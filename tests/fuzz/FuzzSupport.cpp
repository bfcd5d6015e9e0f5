#include "FuzzSupport.h"

#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ombrix::fuzz
{

void fail(const char* what)
{
    std::fprintf(stderr, "\n*** broken promise: %s\n", what);
    std::abort();
}

void initialiseFramework()
{
    // Alive for the whole process; libFuzzer never returns to a point where it could end.
    static juce::ScopedJuceInitialiser_GUI framework;
    require(test::AllocationCounter::probe(), "the allocation counter does not see allocations");
}

HostBuffers& sharedHost()
{
    static HostBuffers buffers;
    return buffers;
}

namespace
{
// Far outside (-1, 1), so a sample the plug-in forgot to write cannot pass as output.
constexpr float unwritten = 7.0f;
} // namespace

HostBuffers::HostBuffers() : storage(static_cast<size_t>(maxBlock * maxChannels))
{
    for (int c = 0; c < maxChannels; ++c)
        channelPointers[static_cast<size_t>(c)] = storage.data() + c * maxBlock;
    // Hosts hand over a MIDI buffer with room to spare; the plug-in must not grow it.
    midi.ensureSize(64 * 1024);
}

juce::AudioBuffer<float>& HostBuffers::prepare(int channels, int samples)
{
    for (int c = 0; c < channels; ++c)
        std::fill_n(channelPointers[static_cast<size_t>(c)], samples, unwritten);
    buffer.setDataToReferTo(channelPointers.data(), channels, samples);
    return buffer;
}

void renderAndCheck(OmbrixProcessor& processor, HostBuffers& host, int channels, int samples)
{
    auto& buffer = host.prepare(channels, samples);
    const int allocations =
        test::allocationsDuring([&] { processor.processBlock(buffer, host.midi); });
    require(allocations == 0, "processBlock allocated on the audio thread");
    require(host.midi.isEmpty(), "processBlock left MIDI in the host's buffer");

    for (int c = 0; c < channels; ++c)
    {
        const float* samplesOut = buffer.getReadPointer(c);
        for (int i = 0; i < samples; ++i)
        {
            const float s = samplesOut[i];
            if (c < 2)
                require(std::isfinite(s) && std::abs(s) < 1.0f,
                        "a sample is not finite or not inside (-1, 1)");
            else
                require(s == 0.0f, "a channel beyond the stereo pair is not silent");
        }
    }

    const float level = processor.live.outputLevel.load();
    const float note = processor.live.liveNote.load();
    const float vowel = processor.live.liveVowel.load();
    require(std::isfinite(level) && level >= 0.0f && level < 1.0f, "output level out of range");
    require(std::isfinite(note), "live note not finite");
    require(std::isfinite(vowel) && vowel >= 0.0f && vowel <= 1.0f, "live vowel out of range");
}

float anyFloat(FuzzedDataProvider& data)
{
    using limits = std::numeric_limits<float>;
    static constexpr float awkward[] = {
        limits::quiet_NaN(),
        -limits::quiet_NaN(),
        limits::signaling_NaN(),
        limits::infinity(),
        -limits::infinity(),
        limits::max(),
        limits::lowest(),
        limits::min(),
        -limits::min(),
        limits::denorm_min(),
        -limits::denorm_min(),
        0.0f,
        -0.0f,
        1.0f,
        -1.0f,
        0.5f,
        1.0e30f,
        -1.0e30f,
        2147483648.0f,
        -2147483904.0f,
        16.0f,
        15.999999f,
        127.0f,
        1.0000001f,
    };
    switch (data.ConsumeIntegralInRange(0, 2))
    {
    case 0:
        return awkward[data.ConsumeIntegralInRange<size_t>(0, std::size(awkward) - 1)];
    case 1:
    {
        const auto bits = data.ConsumeIntegral<std::uint32_t>();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    default:
        return data.ConsumeFloatingPointInRange(-2.0f, 2.0f);
    }
}

double anySampleRate(FuzzedDataProvider& data)
{
    static constexpr double common[] = {8000.0,  11025.0, 22050.0,  44100.0,
                                        48000.0, 96000.0, 176400.0, 192000.0};
    if (data.ConsumeBool())
        return common[data.ConsumeIntegralInRange<size_t>(0, std::size(common) - 1)];
    return data.ConsumeFloatingPointInRange(8000.0, 192000.0);
}

int anyBlockSize(FuzzedDataProvider& data)
{
    static constexpr int common[] = {0, 1, 2, 16, 32, 64, 128, 256, 441, 512, 1024, 4096};
    if (data.ConsumeBool())
        return common[data.ConsumeIntegralInRange<size_t>(0, std::size(common) - 1)];
    return data.ConsumeIntegralInRange(0, HostBuffers::maxBlock);
}

} // namespace ombrix::fuzz
