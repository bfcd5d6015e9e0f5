#include "Profiles.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;
constexpr double pi = twoPi / 2.0;

constexpr double vibratoRate = 5.4;      // Hz
constexpr double vibratoOctaves = 0.12;  // swing at full depth
constexpr double highestPitch = 0.43;    // of the sample rate
constexpr double highestHarmonic = 0.44; // of the sample rate
constexpr int buzzHarmonics = Synth::numHarmonics;
constexpr double pulsePitchFollow = 0.008; // chirp rate rises with the pitch
constexpr double chirpFloor = 0.12;
constexpr double chirpSteepness = 45.0;
constexpr double buzzLevel = 0.58;
constexpr double noiseLevel = 0.45;
constexpr double toneLevel = 0.18;
constexpr double voiceOctaves = 1.5;
constexpr float formant1Base = 300.0f, formant1Span = 1000.0f;
constexpr float formant2Base = 2400.0f, formant2Span = 1300.0f;
constexpr double formant1Limit = 0.16, formant2Limit = 0.18; // of the sample rate
constexpr std::array<double, 2> formantDamping{0.65, 0.7};
constexpr double dryMix = 0.55, formant1Mix = 0.45, formant2Mix = 0.32;
constexpr double dryLevel = 0.42;
constexpr double dcPole = 0.995;
constexpr double rightEchoStretch = 1.13;
constexpr double noiseScale = 1.0 / 2147483648.0; // 2^-31

template <typename T> T effective(T override, T setting)
{
    return override >= 0 ? override : setting;
}

struct SinCos
{
    double sin, cos;
};

// 2 pi x for x in [0, 1], folded to within pi/4 of a quarter turn (exactly: x - q/4 needs
// no rounding there), where the library's sin and cos take their short path; the quarter
// then only swaps and negates.
struct Folded
{
    int quarter;
    double angle;
};

Folded fold(double x)
{
    const int quarter = static_cast<int>(x * 4.0 + 0.5);
    return {quarter & 3, twoPi * (x - 0.25 * quarter)};
}

SinCos sinCosOfCycles(double x)
{
    const auto f = fold(x);
    const double s = std::sin(f.angle);
    const double c = std::cos(f.angle);
    switch (f.quarter)
    {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

double sinOfCycles(double x)
{
    const auto f = fold(x);
    switch (f.quarter)
    {
    case 0:
        return std::sin(f.angle);
    case 1:
        return std::cos(f.angle);
    case 2:
        return -std::sin(f.angle);
    default:
        return -std::cos(f.angle);
    }
}

// tanh through one exp(), several times cheaper than the library's tanh and equal to it
// within a few units in the last place.
double softClip(double x)
{
    const double t = std::exp(-2.0 * std::abs(x));
    const double y = (1.0 - t) / (1.0 + t);
    return x < 0.0 ? -y : y;
}

// Band-limited buzz: the sum of weight[h] sin(h theta) over the harmonics below the limit.
// sin(h theta) comes from the Chebyshev recurrence, which matches the direct sum to far
// better than 1e-9 and saves eleven sin() calls per sample.
double wingBuzz(double phase, const std::array<double, buzzHarmonics>& weights, double wing,
                double limit)
{
    const auto first = sinCosOfCycles(phase);
    const double twoCos = 2.0 * first.cos;
    double previousSin = 0.0;
    double sinH = first.sin;
    // The harmonics below the limit are a prefix, since higher ones only get higher; below
    // the top few octaves all of them are in.
    int count = buzzHarmonics;
    if (!(limit > buzzHarmonics * wing))
    {
        count = 0;
        while (count < buzzHarmonics && limit > (count + 1) * wing)
            ++count;
    }
    double sum = 0.0;
    for (int h = 1; h <= count; ++h)
    {
        sum += weights[static_cast<std::size_t>(h - 1)] * sinH;
        const double next = twoCos * sinH - previousSin;
        previousSin = sinH;
        sinH = next;
    }
    return sum;
}

// Phases only ever grow, and mostly by less than a cycle per sample, so the floor is
// needed only once they pass 1; the result equals x - floor(x) exactly.
double wrapPhase(double x)
{
    return x >= 1.0 ? x - std::floor(x) : x;
}
} // namespace

double Synth::smoothing(CachedCoefficient& cache, double seconds)
{
    if (seconds != cache.key)
    {
        cache.key = seconds;
        cache.value = seconds > 0.0 ? 1.0 - std::exp(-1.0 / (seconds * sampleRate)) : 1.0;
    }
    return cache.value;
}

double Synth::advanceVibrato()
{
    // The vibrato turns at a fixed rate, so its sine comes from rotating a unit phasor by a
    // constant step instead of a sin() call per sample. Whenever the phase wraps the phasor
    // is set afresh from it, which keeps the rounding drift below 1e-11.
    if (vibratoStepRate != sampleRate)
    {
        vibratoStepRate = sampleRate;
        const auto step = sinCosOfCycles(vibratoRate / sampleRate);
        vibratoStep = {step.sin, step.cos};
        vibratoPhasor = {};
    }
    vibratoPhase += vibratoRate / sampleRate;
    if (vibratoPhase >= 1.0 || (vibratoPhasor[0] == 0.0 && vibratoPhasor[1] == 0.0))
    {
        vibratoPhase = wrapPhase(vibratoPhase);
        const auto now = sinCosOfCycles(vibratoPhase);
        vibratoPhasor = {now.sin, now.cos};
        return now.sin;
    }
    const double s = vibratoPhasor[0] * vibratoStep[1] + vibratoPhasor[1] * vibratoStep[0];
    const double c = vibratoPhasor[1] * vibratoStep[1] - vibratoPhasor[0] * vibratoStep[0];
    vibratoPhasor = {s, c};
    return s;
}

void Synth::updateEchoDelays()
{
    const double echoSamples = static_cast<double>(current.time) * sampleRate;
    delayLeft = static_cast<std::size_t>(std::floor(echoSamples));
    delayRight = static_cast<std::size_t>(std::floor(echoSamples * rightEchoStretch));
}

void Synth::updateBuzzWeights()
{
    const double q = profiles[static_cast<std::size_t>(current.insect)].harmonicDecay;
    double power = 1.0;
    for (std::size_t h = 1; h <= buzzWeights.size(); ++h)
    {
        buzzWeights[h - 1] = power / static_cast<double>(h);
        power *= q;
    }
}

void Synth::updateFormants(float vowel, float voice)
{
    if (vowel == formantVowelKey && voice == formantVoiceKey && sampleRate == formantRateKey)
        return;
    formantVowelKey = vowel;
    formantVoiceKey = voice;
    formantRateKey = sampleRate;

    const double shift = std::exp2((static_cast<double>(voice) - 0.5) * voiceOctaves);
    const double f1 = std::min(static_cast<double>(formant1Span * vowel + formant1Base) * shift,
                               formant1Limit * sampleRate);
    const double f2 = std::min(static_cast<double>(formant2Base - formant2Span * vowel) * shift,
                               formant2Limit * sampleRate);
    formantCoefficient[0] = 2.0 * std::sin(pi * f1 / sampleRate);
    formantCoefficient[1] = 2.0 * std::sin(pi * f2 / sampleRate);
}

Frame Synth::tick()
{
    if (echoLeft.empty())
        return {};

    const double r = sampleRate;
    const Profile& p = profiles[static_cast<std::size_t>(current.insect)];

    frequency += (targetFrequency - frequency) *
                 smoothing(glideCache, effective(glideOverride, current.glide));

    // Rising toward the gate uses the attack time, falling the release time.
    const bool rising = gate > envelopeLevel;
    envelopeLevel += (gate - envelopeLevel) * smoothing(rising ? attackCache : releaseCache,
                                                        rising ? current.attack : current.release);

    const float vowel = effective(vowelOverride, current.vowel);
    const float voice = effective(voiceOverride, current.voice);
    const float depth = effective(vibratoOverride, current.vibrato);

    const double vibrato = std::exp2(advanceVibrato() * depth * vibratoOctaves);

    const double f = std::min(frequency * vibrato, highestPitch * r);
    const double wing = p.wingRatio * f;

    notePhase = wrapPhase(notePhase + f / r);
    wingPhase = wrapPhase(wingPhase + wing / r);
    pulsePhase = wrapPhase(pulsePhase + (pulsePitchFollow * f + p.pulseRate) / r);

    std::uint32_t z = noiseState;
    z ^= z << 13;
    z ^= z >> 17;
    z ^= z << 5;
    noiseState = z;
    const double noise = z * noiseScale - 1.0;

    const double chirp =
        p.pulseRate > 0.0
            ? chirpFloor +
                  (1.0 - chirpFloor) / (1.0 + std::exp(chirpSteepness * (pulsePhase - p.pulseDuty)))
            : 1.0;

    const double buzz = wingBuzz(wingPhase, buzzWeights, wing, highestHarmonic * r);
    const double x = chirp * (buzzLevel * buzz + noiseLevel * p.noiseAmount * noise +
                              toneLevel * sinOfCycles(notePhase));

    updateFormants(vowel, voice);
    for (std::size_t j = 0; j < 2; ++j)
    {
        formantLow[j] += formantCoefficient[j] * formantBand[j];
        formantBand[j] +=
            formantCoefficient[j] * (x - formantLow[j] - formantDamping[j] * formantBand[j]);
    }

    const double y = softClip((1.0 + 2.0 * p.drive) * (dryMix * x + formant1Mix * formantBand[0] +
                                                       formant2Mix * formantBand[1]));
    const double e = dryLevel * envelopeLevel * y;

    dcOutput = dcPole * dcOutput + e - dcInput;
    dcInput = e;
    const double u = dcOutput;

    // Both delays are shorter than the lines, so one wrap replaces the modulo.
    const std::size_t n = echoLeft.size();
    const float echoL =
        echoLeft[writeIndex >= delayLeft ? writeIndex - delayLeft : writeIndex + n - delayLeft];
    const float echoR =
        echoRight[writeIndex >= delayRight ? writeIndex - delayRight : writeIndex + n - delayRight];

    // Crossed feedback makes the echo bounce between the sides.
    const float feedback = current.feedback;
    echoLeft[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoR) + u);
    echoRight[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoL) + u);
    if (++writeIndex == n)
        writeIndex = 0;

    const float echoLevel = effective(delayOverride, current.delay);
    const double gain = effective(volumeOverride, current.volume);
    return {static_cast<float>(softClip(gain * (u + static_cast<double>(echoLevel * echoL)))),
            static_cast<float>(softClip(gain * (u + static_cast<double>(echoLevel * echoR))))};
}

} // namespace ombrix
