#include "Processor.h"

#include <cmath>

namespace
{
constexpr double tailSeconds = 90.0;
constexpr float levelDecayPerBlock = 0.75f;
// A short channel message in a juce::MidiBuffer: its position, its size and three bytes.
constexpr int bytesPerKeyEvent = 9;
} // namespace

OmbrixProcessor::OmbrixProcessor()
    : juce::AudioProcessor(
          BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)),
      parameters(*this, nullptr, juce::Identifier(ombrix::stateType), layout())
{
    for (std::size_t i = 0; i < ombrix::numParameters; ++i)
        rawValues[i] = parameters.getRawParameterValue(ombrix::ids[i]);
    keyboardEvents.ensureSize(bytesPerKeyEvent * (maxKeyboardCopies + maxOnScreenEvents));
    prepareKeyboardListeners();
}

OmbrixProcessor::~OmbrixProcessor() = default;

const juce::String OmbrixProcessor::getName() const
{
    return JucePlugin_Name;
}

void OmbrixProcessor::prepareToPlay(double sampleRate, int)
{
    synth.prepare(sampleRate);
    lastPadDown = false;
    lastPadNote = -1.0f;
    lastPadVowel = -1.0f;
}

void OmbrixProcessor::releaseResources()
{
    synth.reset();
    // All notes off first, so the on-screen keyboard hears its keys go up; reset() alone
    // clears them without telling its listeners.
    keyboardState.allNotesOff(0);
    keyboardState.reset();
    live.outputLevel.store(0.0f);
}

double OmbrixProcessor::getTailLengthSeconds() const
{
    return tailSeconds;
}

bool OmbrixProcessor::acceptsMidi() const
{
    return true;
}

bool OmbrixProcessor::producesMidi() const
{
    return false;
}

bool OmbrixProcessor::hasEditor() const
{
    return true;
}

int OmbrixProcessor::getNumPrograms()
{
    return 1;
}

int OmbrixProcessor::getCurrentProgram()
{
    return 0;
}

void OmbrixProcessor::setCurrentProgram(int) {}

const juce::String OmbrixProcessor::getProgramName(int index)
{
    // VST3 hosts list the single program and reject one without a name.
    return index == 0 ? juce::String("Default") : juce::String();
}

void OmbrixProcessor::changeProgramName(int, const juce::String&) {}

bool OmbrixProcessor::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo() &&
           layouts.getMainInputChannelSet().size() == 0;
}

ombrix::Settings OmbrixProcessor::readSettings() const
{
    std::array<float, ombrix::numParameters> raw{};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = rawValues[i]->load();
    return ombrix::settingsFrom(raw);
}

void OmbrixProcessor::handlePad()
{
    const bool down = live.padDown.load();
    const float note = live.padNote.load();
    const float vowel = live.padVowel.load();

    // A pad that is up and stays up is not passed on again; a held, still pad neither.
    const bool moved = down && (note != lastPadNote || vowel != lastPadVowel);
    if (down == lastPadDown && !moved)
        return;

    synth.pad(note, vowel, down);
    lastPadDown = down;
    lastPadNote = note;
    lastPadVowel = vowel;
}

void OmbrixProcessor::handleMidi(const juce::MidiMessageMetadata& event)
{
    // Raw bytes rather than juce::MidiMessage: a long system message would otherwise be
    // copied to the heap on the audio thread.
    if (event.numBytes < 1)
        return;
    const auto byte = [&event](int i)
    { return i < event.numBytes ? static_cast<int>(event.data[i] & 0x7f) : 0; };
    const int status = event.data[0] & 0xf0;
    if (event.data[0] >= 0xf0 || (event.data[0] & 0x80) == 0)
        return;

    switch (status)
    {
    case 0x90:
        if (byte(2) != 0)
        {
            synth.noteOn(byte(1), static_cast<float>(byte(2)) / 127.0f);
            break;
        }
        synth.noteOff(byte(1));
        break;
    case 0x80:
        synth.noteOff(byte(1));
        break;
    case 0xe0:
        synth.pitchWheel(byte(1) | (byte(2) << 7));
        break;
    case 0xb0:
        synth.controller(byte(1), byte(2));
        break;
    default:
        break; // aftertouch, program change
    }
}

void OmbrixProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();

    synth.configure(readSettings());

    // Before the keyboard's events join the block, so a key played on screen just before
    // the stop cannot sound on after it.
    if (live.stopRequested.exchange(false))
    {
        synth.allSoundOff();
        releaseOnScreenKeys();
        live.padDown.store(false);
    }

    // The keyboard state spreads its injected events over the block, which needs at least
    // one sample; an empty block leaves them for the next one.
    if (numSamples > 0)
        mergeOnScreenKeyboard(midi, numSamples);
    handlePad();

    // The voice renders the stretch between two events in one go; each event is handled
    // at its own sample, and those at or past the block's end never.
    float peak = 0.0f;
    float* const left = numChannels > 0 ? buffer.getWritePointer(0) : nullptr;
    float* const right = numChannels > 1 ? buffer.getWritePointer(1) : nullptr;
    const auto from = [](float* channel, int i)
    { return channel != nullptr ? channel + i : nullptr; };
    auto event = midi.cbegin();
    const auto end = midi.cend();
    for (int i = 0; i < numSamples;)
    {
        for (; event != end && (*event).samplePosition <= i; ++event)
            handleMidi(*event);

        const int next = event != end ? std::min((*event).samplePosition, numSamples) : numSamples;
        peak = std::max(peak, synth.render(from(left, i), from(right, i), next - i));
        i = next;
    }

    publishLiveValues(peak);
    midi.clear();
}

void OmbrixProcessor::publishLiveValues(float blockPeak)
{
    live.outputLevel.store(std::max(levelDecayPerBlock * live.outputLevel.load(), blockPeak));
    live.liveNote.store(
        static_cast<float>(12.0 * std::log2(synth.glidedFrequency() / 440.0) + 69.0));
    live.liveVowel.store(synth.vowelInUse());
}

// The framework's client calls this once per plug-in instance and owns the result.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OmbrixProcessor();
}
