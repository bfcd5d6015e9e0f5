// The built plug-in as a VST3 host sees it: factory, buses, parameters, sound, state.
#include "HostedPlugin.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

namespace ombrix::test
{
namespace
{

float peakOf(const juce::AudioBuffer<float>& buffer)
{
    return std::max(buffer.getMagnitude(0, 0, buffer.getNumSamples()),
                    buffer.getMagnitude(1, 0, buffer.getNumSamples()));
}

float render(juce::AudioPluginInstance& plugin, juce::MidiBuffer& midi, int blocks = 1)
{
    float peak = 0.0f;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> buffer(2, HostedPlugin::block);
        buffer.clear();
        plugin.processBlock(buffer, midi);
        midi.clear();
        peak = std::max(peak, peakOf(buffer));
    }
    return peak;
}

TEST(Host, FactoryReportsTheIdentity)
{
    const auto d = HostedPlugin::describe();
    ASSERT_NE(d, nullptr) << "cannot scan " << OMBRIX_VST3_BUNDLE;
    EXPECT_EQ(d->name, "Velloq Ombrix");
    EXPECT_EQ(d->manufacturerName, "Tolvar Company");
    EXPECT_EQ(d->version, "0.1.7");
    EXPECT_EQ(d->pluginFormatName, "VST3");
    EXPECT_TRUE(d->isInstrument);
    EXPECT_EQ(d->category, "Instrument|Synth");
}

TEST(Host, ModuleInfoCarriesTheClassIds)
{
    // The file is JSON5 (trailing commas), so it is checked as text.
    const auto json =
        juce::File(OMBRIX_VST3_BUNDLE).getChildFile("Contents/Resources/moduleinfo.json");
    ASSERT_TRUE(json.existsAsFile());
    const auto text = json.loadFileAsString().removeCharacters(" \n\r\t");
    for (const char* expected :
         {"\"CID\":\"ABCDEF019182FAEB546F6C76566C714F\",\"Category\":\"AudioModuleClass\"",
          "\"CID\":\"ABCDEF011234ABCD546F6C76566C714F\",\"Category\":\"ComponentControllerClass\"",
          "\"Vendor\":\"TolvarCompany\",\"URL\":\"https://", "\"E-Mail\":\"\"", "\"Unicode\":true",
          "\"SubCategories\":[\"Instrument\",\"Synth\",]"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    const auto count = [&text](const juce::String& what)
    {
        int n = 0;
        for (int at = text.indexOf(what); at >= 0; at = text.indexOf(at + 1, what))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\"ClassFlags\":2,"), 2);
    EXPECT_EQ(count("\"SDKVersion\":\"VST3.8.0\""), 2);
    EXPECT_EQ(count("\"Version\":\"0.1.7\""), 3);
}

TEST(Host, BusesParametersAndPrograms)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "Velloq Ombrix");
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE(plugin->acceptsMidi());
    EXPECT_FALSE(plugin->producesMidi());

    const auto& parameters = plugin->getParameters();
    const char* names[] = {"Insect", "vowel",    "voice",  "glide",   "vibrato", "delay",
                           "time",   "feedback", "attack", "release", "volume"};
    ASSERT_GE(parameters.size(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(parameters[i]->getName(100), names[i]);
        EXPECT_TRUE(parameters[i]->isAutomatable());
    }
    // Anything after ours is the framework's own: bypass and the MIDI-controller emulation.
    for (int i = 11; i < parameters.size(); ++i)
    {
        const auto name = parameters[i]->getName(100);
        EXPECT_TRUE(name.startsWith("MIDI CC") || name.containsIgnoreCase("bypass")) << name;
    }
    EXPECT_NEAR(parameters[10]->getValue(), 0.65f, 1e-3f);
}

// A VST3 validator reads the program list through IUnitInfo and rejects a nameless
// program; the framework's own host only looks at programs behind a program parameter,
// so the interface is asked directly.
TEST(Host, TheSingleProgramHasAName)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE(plugin, nullptr);

    auto* client = plugin->getVST3Client();
    ASSERT_NE(client, nullptr);
    auto* component = client->getIComponentPtr();
    ASSERT_NE(component, nullptr);

    Steinberg::Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ(
        component->queryInterface(Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**>(&units)),
        Steinberg::kResultOk);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), Steinberg::kResultOk);
    EXPECT_EQ(list.programCount, 1);
    Steinberg::Vst::String128 name{};
    ASSERT_EQ(units->getProgramName(list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ(juce::String(juce::CharPointer_UTF16(
                  reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(name))),
              "Default");
    units->release();
}

TEST(Host, NotePlaysAndAllSoundOffSilences)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE(plugin, nullptr);
    juce::MidiBuffer midi;
    EXPECT_EQ(render(*plugin, midi, 2), 0.0f);

    midi.addEvent(juce::MidiMessage::noteOn(1, 64, 1.0f), 10);
    EXPECT_GT(render(*plugin, midi, 20), 0.05f);

    midi.addEvent(juce::MidiMessage::allSoundOff(1), 0);
    render(*plugin, midi);
    EXPECT_LT(render(*plugin, midi, 5), 1e-6f);
}

TEST(Host, StateRoundTripsThroughTheHost)
{
    auto first = HostedPlugin::load();
    ASSERT_NE(first, nullptr);
    const auto& parameters = first->getParameters();
    const char* values[] = {"5",    "0.9", "0.1", "1.5", "0.7", "0.05",
                            "1.25", "0.8", "0.3", "2.5", "0.2"};
    for (int i = 0; i < 11; ++i)
    {
        const float before = parameters[i]->getValue();
        parameters[i]->setValueNotifyingHost(parameters[i]->getValueForText(values[i]));
        ASSERT_NE(parameters[i]->getValue(), before) << i;
    }

    juce::MemoryBlock state;
    first->getStateInformation(state);
    ASSERT_GT(state.getSize(), 0u);

    auto second = HostedPlugin::load();
    ASSERT_NE(second, nullptr);
    second->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(second->getParameters()[i]->getValue(), parameters[i]->getValue(), 1e-4f) << i;
}

} // namespace
} // namespace ombrix::test
