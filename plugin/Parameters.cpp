#include "Processor.h"

namespace
{
constexpr int parameterVersion = 1;
constexpr float linear = 1.0f;
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout OmbrixProcessor::layout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout result;
    for (const auto& spec : ombrix::parameterTable)
    {
        const juce::ParameterID id{spec.id, parameterVersion};
        if (spec.field == nullptr)
            result.add(std::make_unique<juce::AudioParameterInt>(
                id, spec.name, static_cast<int>(spec.minimum), static_cast<int>(spec.maximum),
                static_cast<int>(ombrix::defaultValue(spec))));
        else
            result.add(std::make_unique<juce::AudioParameterFloat>(
                id, spec.name,
                juce::NormalisableRange<float>(spec.minimum, spec.maximum, ombrix::parameterStep,
                                               linear),
                ombrix::defaultValue(spec)));
    }
    return result;
}
