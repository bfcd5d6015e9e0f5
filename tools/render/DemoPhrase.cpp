#include "DemoPhrase.h"

namespace ombrix::render
{

namespace
{
struct Step
{
    double start, length;
    int note;
    float velocity;
};

constexpr Step melody[] = {
    {0.0, 0.55, 60, 0.9f}, {0.5, 0.5, 64, 0.8f},  {0.95, 0.5, 67, 0.85f}, {1.4, 0.9, 72, 1.0f},
    {2.4, 0.4, 69, 0.7f},  {2.8, 0.4, 65, 0.75f}, {3.2, 1.3, 62, 0.9f},
};
constexpr double wheelStart = 3.3, wheelEnd = 4.4;
constexpr int wheelSteps = 24;
} // namespace

juce::MidiMessageSequence demoPhrase()
{
    juce::MidiMessageSequence sequence;
    for (const auto& step : melody)
    {
        sequence.addEvent(juce::MidiMessage::noteOn(1, step.note, step.velocity), step.start);
        sequence.addEvent(juce::MidiMessage::noteOff(1, step.note), step.start + step.length);
    }
    // Vowel sweep on the held last note, then vibrato creeping in.
    for (int i = 0; i <= wheelSteps; ++i)
    {
        const double t = wheelStart + (wheelEnd - wheelStart) * i / wheelSteps;
        const int wheel = static_cast<int>(
            8192 + 8191 * std::sin(juce::MathConstants<double>::twoPi * i / wheelSteps));
        sequence.addEvent(juce::MidiMessage::pitchWheel(1, juce::jlimit(0, 16383, wheel)), t);
        sequence.addEvent(juce::MidiMessage::controllerEvent(1, 1, juce::jmin(127, i * 6)), t);
    }
    sequence.addEvent(juce::MidiMessage::pitchWheel(1, 8192), wheelEnd + 0.05);
    sequence.addEvent(juce::MidiMessage::controllerEvent(1, 1, 10), wheelEnd + 0.05);
    sequence.updateMatchedPairs();
    sequence.sort();
    return sequence;
}

} // namespace ombrix::render
