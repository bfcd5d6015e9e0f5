// The pitches the voice must produce, measured from its rendered output. Expected values
// come from the profile table: wing buzz = wingRatio x pitch, chirp rate = pulseRate +
// 0.008 x pitch. OMBRIX_PRINT_GOLDEN=1 prints the measured values next to them.
#include "Analysis.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace ombrix::test
{
namespace
{

struct GoldenCase
{
    const char* name;
    int insect;
    int note;
    double buzzHz;  // strongest component expected near here
    double toneHz;  // the pure tone at the played pitch
    double pulseHz; // chirp rate, 0 for continuous buzzing
};

constexpr GoldenCase goldenCases[] = {
    {"common mosquito at A4", 0, 69, 440.0, 0.0, 0.0},
    {"bumblebee at A4", 5, 69, 145.2, 440.0, 0.0},
    {"cricket at middle C", 10, 60, 1517.4, 261.63, 36.093},
};

bool printGolden()
{
    return std::getenv("OMBRIX_PRINT_GOLDEN") != nullptr;
}

class Golden : public testing::TestWithParam<GoldenCase>
{
protected:
    std::vector<double> play(const GoldenCase& c, double seconds)
    {
        synth.prepare(testRate);
        synth.configure(steadySettings(c.insect));
        synth.noteOn(c.note, 1.0f);
        render(synth, static_cast<int>(0.25 * testRate)); // let the envelope settle
        return render(synth, static_cast<int>(seconds * testRate)).left;
    }

    Synth synth;
};

TEST_P(Golden, BuzzSitsAtTheWingFrequency)
{
    const auto& c = GetParam();
    const auto out = play(c, 1.0);
    const double measured = strongestFrequency(out, c.buzzHz - 20.0, c.buzzHz + 20.0, 0.1);
    if (printGolden())
        std::printf("%s: buzz %.2f Hz (expected %.2f)\n", c.name, measured, c.buzzHz);
    EXPECT_NEAR(measured, c.buzzHz, 0.5);

    // The buzz is the fundamental: nothing at half of it or at two thirds of it.
    const double buzz = amplitudeAt(out, c.buzzHz);
    EXPECT_LT(amplitudeAt(out, c.buzzHz / 2.0), 0.05 * buzz);
    EXPECT_LT(amplitudeAt(out, c.buzzHz * 2.0 / 3.0), 0.05 * buzz);
}

using GoldenTone = Golden;

TEST_P(GoldenTone, PureToneAtThePitchIsPresent)
{
    const auto& c = GetParam();
    const auto out = play(c, 2.0);
    const double measured = strongestFrequency(out, c.toneHz - 2.0, c.toneHz + 2.0, 0.05);
    if (printGolden())
        std::printf("%s: tone %.2f Hz (expected %.2f)\n", c.name, measured, c.toneHz);
    EXPECT_NEAR(measured, c.toneHz, 0.25);
    EXPECT_GT(amplitudeAt(out, c.toneHz), 4.0 * amplitudeAt(out, c.toneHz + 7.0));
}

TEST_P(Golden, ChirpRateFollowsTheProfile)
{
    const auto& c = GetParam();
    const auto envelope = energyEnvelope(play(c, 2.0));
    if (c.pulseHz == 0.0)
    {
        // A flying insect buzzes on: its loudness does not swing at a chirp-like rate.
        const double swing = amplitudeAt(envelope, 34.0) + amplitudeAt(envelope, 18.0);
        EXPECT_LT(swing, 0.02 * peak(envelope));
        return;
    }
    const double coarse = strongestFrequency(envelope, c.pulseHz - 5.0, c.pulseHz + 5.0, 0.25);
    const double measured = strongestFrequency(envelope, coarse - 0.3, coarse + 0.3, 0.01);
    if (printGolden())
        std::printf("%s: chirps %.3f Hz (expected %.3f)\n", c.name, measured, c.pulseHz);
    EXPECT_NEAR(measured, c.pulseHz, 0.05);
}

const auto caseName = [](const auto& param)
{ return "insect" + std::to_string(param.param.insect); };
INSTANTIATE_TEST_SUITE_P(StatedPitches, Golden, testing::ValuesIn(goldenCases), caseName);
// Where the buzz sits elsewhere, the pure tone at the played pitch must still be there.
INSTANTIATE_TEST_SUITE_P(StatedPitches, GoldenTone, testing::Values(goldenCases[1], goldenCases[2]),
                         caseName);

} // namespace
} // namespace ombrix::test
