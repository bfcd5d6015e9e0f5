#pragma once

#include "plugin/Processor.h"

#include <gtest/gtest.h>

namespace ombrix::test
{

inline constexpr double hostRate = 48000.0;
inline constexpr int hostBlock = 512;

// A processor driven the way a host drives it.
class ProcessorFixture : public testing::Test
{
protected:
    void SetUp() override { processor.prepareToPlay(hostRate, hostBlock); }

    // Plain values in the parameter's own range, sent as a host would (normalised).
    void setParameter(const char* id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter(id);
        ASSERT_NE(parameter, nullptr) << id;
        parameter->setValueNotifyingHost(parameter->convertTo0to1(plainValue));
    }

    juce::AudioBuffer<float> run(juce::MidiBuffer& midi, int samples = hostBlock, int channels = 2)
    {
        juce::AudioBuffer<float> buffer(channels, samples);
        processor.processBlock(buffer, midi);
        return buffer;
    }

    juce::AudioBuffer<float> run(int samples = hostBlock, int channels = 2)
    {
        juce::MidiBuffer none;
        return run(none, samples, channels);
    }

    static float peakOf(const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
    {
        float p = 0.0f;
        for (int i = from; i < to; ++i)
            p = std::max(p, std::abs(buffer.getSample(channel, i)));
        return p;
    }

    OmbrixProcessor processor;
};

} // namespace ombrix::test
