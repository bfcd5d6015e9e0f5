#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace ombrix::test
{

// Loads the built VST3 bundle through the framework's own VST3 hosting.
struct HostedPlugin
{
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    static std::unique_ptr<juce::PluginDescription> describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, OMBRIX_VST3_BUNDLE);
        if (found.size() != 1)
            return nullptr;
        return std::make_unique<juce::PluginDescription>(*found[0]);
    }

    static std::unique_ptr<juce::AudioPluginInstance> load()
    {
        const auto description = describe();
        if (description == nullptr)
            return nullptr;
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription(*description, rate, block, error);
        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->prepareToPlay(rate, block);
        }
        return instance;
    }
};

} // namespace ombrix::test
