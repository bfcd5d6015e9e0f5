// Any value in any parameter, written between blocks the ways it can arrive: as a host's
// normalised value, straight into the value the audio thread reads, or as XY-pad values and
// stop requests from the editor side.
#include "FuzzSupport.h"

#include <cstdint>

namespace
{
using ombrix::fuzz::HostBuffers;

enum class Step
{
    hostValue,
    rawValue,
    pad,
    stop,
    block,
    prepare,
    kMaxValue = prepare // the name FuzzedDataProvider::ConsumeEnum looks for
};

juce::RangedAudioParameter& anyParameter(OmbrixProcessor& processor, FuzzedDataProvider& data)
{
    const auto index = data.ConsumeIntegralInRange<size_t>(0, ombrix::numParameters - 1);
    return *processor.parameters.getParameter(ombrix::ids[index]);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ombrix::fuzz::initialiseFramework();
    ombrix::fuzz::sharedHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    auto& host = ombrix::fuzz::sharedHost();
    FuzzedDataProvider data(bytes, size);
    OmbrixProcessor processor;
    processor.prepareToPlay(ombrix::fuzz::anySampleRate(data), HostBuffers::maxBlock);

    // A note sounds throughout, so the values act on a running voice.
    host.midi.clear();
    host.midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.9f), 0);
    ombrix::fuzz::renderAndCheck(processor, host, 2, 64);

    while (data.remaining_bytes() > 0)
    {
        switch (data.ConsumeEnum<Step>())
        {
        case Step::hostValue:
            anyParameter(processor, data).setValueNotifyingHost(ombrix::fuzz::anyFloat(data));
            break;
        case Step::rawValue:
        {
            const auto index = data.ConsumeIntegralInRange<size_t>(0, ombrix::numParameters - 1);
            processor.parameters.getRawParameterValue(ombrix::ids[index])
                ->store(ombrix::fuzz::anyFloat(data));
            break;
        }
        case Step::pad:
            processor.live.padNote.store(ombrix::fuzz::anyFloat(data));
            processor.live.padVowel.store(ombrix::fuzz::anyFloat(data));
            processor.live.padDown.store(data.ConsumeBool());
            break;
        case Step::stop:
            processor.live.stopRequested.store(true);
            break;
        case Step::block:
            host.midi.clear();
            ombrix::fuzz::renderAndCheck(processor, host,
                                         data.ConsumeIntegralInRange(1, HostBuffers::maxChannels),
                                         ombrix::fuzz::anyBlockSize(data));
            break;
        case Step::prepare:
            processor.prepareToPlay(ombrix::fuzz::anySampleRate(data), HostBuffers::maxBlock);
            break;
        }
    }

    host.midi.clear();
    ombrix::fuzz::renderAndCheck(processor, host, 2, 256);
    return 0;
}
