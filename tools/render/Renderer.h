#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ombrix::render
{

using Progress = std::function<void(double fraction)>;

std::unique_ptr<juce::AudioPluginInstance> loadBundle(const juce::File& bundle, double sampleRate,
                                                      int blockSize, juce::String& error);

// Sets parameters by id ("insect", "glide", ...) to plain values in their own range.
bool applySettings(juce::AudioPluginInstance& plugin,
                   const std::vector<std::pair<juce::String, juce::String>>& settings,
                   juce::String& error);

// Plays `sequence` (time stamps in seconds) plus `tailSeconds` and writes a stereo WAV.
// Writes to a temporary file first, so a failed render leaves nothing behind.
bool renderToWav(juce::AudioPluginInstance& plugin, const juce::MidiMessageSequence& sequence,
                 double tailSeconds, const juce::File& output, bool floatOutput,
                 const Progress& progress, juce::String& error);

} // namespace ombrix::render
