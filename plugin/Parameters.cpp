#include "Processor.h"

namespace
{
constexpr int parameterVersion = 1;
constexpr int lastInsect = 15;
constexpr float interval = 0.001f;

// Minimum, maximum and default of the ten float parameters, in the order of ids 1 to 10.
constexpr std::array<float, 10> minimums{0.0f,  0.0f, 0.0f,   0.0f,   0.0f,
                                         0.02f, 0.0f, 0.002f, 0.005f, 0.0f};
constexpr std::array<float, 10> maximums{1.0f, 1.0f,  2.0f, 1.0f, 1.0f,
                                         1.5f, 0.85f, 1.0f, 3.0f, 1.0f};
constexpr std::array<float, 10> defaults{0.45f, 0.5f,  0.08f,  0.08f, 0.25f,
                                         0.32f, 0.35f, 0.012f, 0.12f, 0.65f};
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout OmbrixProcessor::layout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout result;
    result.add(std::make_unique<juce::AudioParameterInt>(
        juce::ParameterID{ombrix::ids[0], parameterVersion}, "Insect", 0, lastInsect, 0));
    for (std::size_t i = 1; i < ombrix::numParameters; ++i)
    {
        const auto k = i - 1;
        result.add(std::make_unique<juce::AudioParameterFloat>(
            juce::ParameterID{ombrix::ids[i], parameterVersion}, ombrix::ids[i],
            juce::NormalisableRange<float>(minimums[k], maximums[k], interval, 1.0f), defaults[k]));
    }
    return result;
}
