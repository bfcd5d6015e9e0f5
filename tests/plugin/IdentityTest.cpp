// What the processor tells a host about itself and its parameters.
#include "ProcessorFixture.h"

namespace ombrix::test
{
namespace
{

TEST(Identity, FixedAnswers)
{
    OmbrixProcessor p;
    EXPECT_EQ(p.getName(), "Velloq Ombrix");
    EXPECT_TRUE(p.acceptsMidi());
    EXPECT_FALSE(p.producesMidi());
    EXPECT_EQ(p.getTailLengthSeconds(), 90.0);
    EXPECT_EQ(p.getNumPrograms(), 1);
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0), "Default");
    EXPECT_EQ(p.getProgramName(1), "");
    p.setCurrentProgram(3);
    p.changeProgramName(0, "Renamed");
    EXPECT_EQ(p.getCurrentProgram(), 0);
    EXPECT_EQ(p.getProgramName(0), "Default");
    EXPECT_TRUE(p.hasEditor());
    EXPECT_EQ(p.getTotalNumInputChannels(), 0);
    EXPECT_EQ(p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ(p.getBus(false, 0)->getName(), "Output");
}

TEST(Identity, OnlyStereoOutWithoutInputIsAccepted)
{
    OmbrixProcessor p;
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();
    const auto none = juce::AudioChannelSet::disabled();

    juce::AudioProcessor::BusesLayout noInputBus;
    noInputBus.outputBuses.add(stereo);
    EXPECT_TRUE(p.checkBusesLayoutSupported(noInputBus));

    struct Case
    {
        juce::AudioChannelSet input, output;
        bool accepted;
    };
    for (const auto& c :
         {Case{none, stereo, true}, Case{none, mono, false}, Case{stereo, stereo, false},
          Case{mono, stereo, false}, Case{none, none, false},
          Case{none, juce::AudioChannelSet::create5point1(), false}})
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(c.input);
        layout.outputBuses.add(c.output);
        EXPECT_EQ(p.isBusesLayoutSupported(layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
    juce::AudioProcessor::BusesLayout monoOut;
    monoOut.outputBuses.add(mono);
    EXPECT_FALSE(p.checkBusesLayoutSupported(monoOut));
}

TEST(Parameters, ElevenInHostOrderWithRangesAndDefaults)
{
    struct Expected
    {
        const char* id;
        const char* name;
        float minimum, maximum, defaultValue;
    };
    constexpr Expected expected[] = {
        {"insect", "Insect", 0.0f, 15.0f, 0.0f},    {"vowel", "vowel", 0.0f, 1.0f, 0.45f},
        {"voice", "voice", 0.0f, 1.0f, 0.5f},       {"glide", "glide", 0.0f, 2.0f, 0.08f},
        {"vibrato", "vibrato", 0.0f, 1.0f, 0.08f},  {"delay", "delay", 0.0f, 1.0f, 0.25f},
        {"time", "time", 0.02f, 1.5f, 0.32f},       {"feedback", "feedback", 0.0f, 0.85f, 0.35f},
        {"attack", "attack", 0.002f, 1.0f, 0.012f}, {"release", "release", 0.005f, 3.0f, 0.12f},
        {"volume", "volume", 0.0f, 1.0f, 0.65f},
    };

    OmbrixProcessor p;
    const auto& parameters = p.getParameters();
    ASSERT_EQ(parameters.size(), 11);
    for (int i = 0; i < 11; ++i)
    {
        const auto& e = expected[i];
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameters[i]);
        ASSERT_NE(ranged, nullptr);
        EXPECT_EQ(ranged->getParameterID(), e.id);
        EXPECT_EQ(juce::String(ombrix::ids[static_cast<std::size_t>(i)]), e.id);
        EXPECT_EQ(ranged->getName(100), e.name);
        EXPECT_EQ(ranged->getVersionHint(), 1);
        EXPECT_TRUE(ranged->isAutomatable());
        EXPECT_FALSE(ranged->isMetaParameter());
        EXPECT_EQ(ranged->getLabel(), "");
        const auto& range = ranged->getNormalisableRange();
        EXPECT_FLOAT_EQ(range.start, e.minimum) << e.id;
        EXPECT_FLOAT_EQ(range.end, e.maximum) << e.id;
        EXPECT_FLOAT_EQ(range.skew, 1.0f) << e.id;
        EXPECT_FLOAT_EQ(range.convertFrom0to1(ranged->getDefaultValue()), e.defaultValue) << e.id;
        EXPECT_FLOAT_EQ(p.parameters.getRawParameterValue(e.id)->load(), e.defaultValue) << e.id;
        if (i == 0)
            EXPECT_NE(dynamic_cast<juce::AudioParameterInt*>(ranged), nullptr);
        else
            EXPECT_FLOAT_EQ(range.interval, 0.001f) << e.id;
    }
}

TEST(Parameters, DefaultStatePlaysTheDefaultSettings)
{
    OmbrixProcessor p;
    p.prepareToPlay(hostRate, hostBlock);
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi);
    const auto s = p.voice().settings();
    const ombrix::Settings defaults;
    EXPECT_EQ(s.insect, defaults.insect);
    for (auto field :
         {&ombrix::Settings::vowel, &ombrix::Settings::voice, &ombrix::Settings::glide,
          &ombrix::Settings::vibrato, &ombrix::Settings::delay, &ombrix::Settings::time,
          &ombrix::Settings::feedback, &ombrix::Settings::attack, &ombrix::Settings::release,
          &ombrix::Settings::volume})
        EXPECT_FLOAT_EQ(s.*field, defaults.*field);
}

} // namespace
} // namespace ombrix::test
