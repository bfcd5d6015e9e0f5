// The renderer run from the outside through each built bundle: the same instrument must
// give the same sound whichever format a host loads it in.
#include "HostedPlugin.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <memory>

namespace ombrix::test
{
namespace
{

// Renders the demo phrase as 32-bit float through `bundle`; returns the tool's stderr.
juce::String renderDemo(const juce::String& bundle, const juce::File& out, juce::uint32& exitCode)
{
    juce::ChildProcess process;
    const juce::StringArray command{OMBRIX_RENDER, "--plugin", bundle,
                                    "--float",     "--out",    out.getFullPathName()};
    if (!process.start(command, juce::ChildProcess::wantStdErr))
        return "cannot start " OMBRIX_RENDER;
    const auto messages = process.readAllProcessOutput();
    exitCode = process.getExitCode();
    return messages;
}

std::unique_ptr<juce::AudioBuffer<float>> readWav(const juce::File& file)
{
    std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr)
        return nullptr;
    auto buffer = std::make_unique<juce::AudioBuffer<float>>(
        static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    if (!reader->read(buffer.get(), 0, buffer->getNumSamples(), 0, true, true))
        return nullptr;
    return buffer;
}

TEST(RenderTool, Vst3AndLv2RendersOfTheDemoAgree)
{
    const auto folder = juce::File::createTempFile("renders");
    const juce::ScopeGuard removeFolder{[&] { folder.deleteRecursively(); }};
    ASSERT_TRUE(folder.createDirectory());
    const auto vst3 = folder.getChildFile("vst3.wav");
    const auto lv2 = folder.getChildFile("lv2.wav");

    for (const auto& [bundle, out] : {std::pair{HostedPlugin::bundleOf(Format::vst3), vst3},
                                      std::pair{HostedPlugin::bundleOf(Format::lv2), lv2}})
    {
        juce::uint32 code = 1;
        const auto messages = renderDemo(bundle, out, code);
        ASSERT_EQ(code, 0u) << bundle << ": " << messages;
    }

    const auto a = readWav(vst3);
    const auto b = readWav(lv2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->getNumChannels(), 2);
    ASSERT_EQ(b->getNumChannels(), 2);
    ASSERT_EQ(a->getNumSamples(), b->getNumSamples());

    float largest = 0.0f, peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a->getNumSamples(); ++i)
        {
            peak = std::max(peak, std::abs(a->getSample(c, i)));
            largest = std::max(largest, std::abs(a->getSample(c, i) - b->getSample(c, i)));
        }
    RecordProperty("largest_difference", juce::String(largest, 10).toStdString());
    EXPECT_GT(peak, 0.05f); // agreement in silence would prove nothing
    EXPECT_LE(largest, 1e-6f);
}

} // namespace
} // namespace ombrix::test
