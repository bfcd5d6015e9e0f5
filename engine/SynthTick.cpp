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
constexpr int buzzHarmonics = 12;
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

double frac(double x)
{
    return x - std::floor(x);
}

template <typename T> T effective(T override, T setting)
{
    return override >= 0 ? override : setting;
}

// Band-limited buzz: sum of q^(h-1) sin(h theta) / h over the harmonics below the
// limit. sin(h theta) comes from the Chebyshev recurrence, which matches the direct
// sum to far better than 1e-9 and saves eleven sin() calls per sample.
double wingBuzz(double theta, double q, double wing, double limit)
{
    const double s1 = std::sin(theta);
    const double twoCos = 2.0 * std::cos(theta);
    double previousSin = 0.0;
    double sinH = s1;
    double weight = 1.0;
    double sum = 0.0;
    for (int h = 1; h <= buzzHarmonics; ++h)
    {
        if (!(limit > h * wing))
            break; // higher harmonics only get higher
        sum += weight * sinH / h;
        weight *= q;
        const double next = twoCos * sinH - previousSin;
        previousSin = sinH;
        sinH = next;
    }
    return sum;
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

    vibratoPhase = frac(vibratoPhase + vibratoRate / r);
    const double vibrato = std::exp2(std::sin(twoPi * vibratoPhase) * depth * vibratoOctaves);

    const double f = std::min(frequency * vibrato, highestPitch * r);
    const double wing = p.wingRatio * f;

    notePhase = frac(notePhase + f / r);
    wingPhase = frac(wingPhase + wing / r);
    pulsePhase = frac(pulsePhase + (pulsePitchFollow * f + p.pulseRate) / r);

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

    const double buzz = wingBuzz(twoPi * wingPhase, p.harmonicDecay, wing, highestHarmonic * r);
    const double x = chirp * (buzzLevel * buzz + noiseLevel * p.noiseAmount * noise +
                              toneLevel * std::sin(twoPi * notePhase));

    updateFormants(vowel, voice);
    for (std::size_t j = 0; j < 2; ++j)
    {
        formantLow[j] += formantCoefficient[j] * formantBand[j];
        formantBand[j] +=
            formantCoefficient[j] * (x - formantLow[j] - formantDamping[j] * formantBand[j]);
    }

    const double y = std::tanh((1.0 + 2.0 * p.drive) * (dryMix * x + formant1Mix * formantBand[0] +
                                                        formant2Mix * formantBand[1]));
    const double e = dryLevel * envelopeLevel * y;

    dcOutput = dcPole * dcOutput + e - dcInput;
    dcInput = e;
    const double u = dcOutput;

    const std::size_t n = echoLeft.size();
    const double echoSamples = static_cast<double>(current.time) * r;
    const auto delayLeft = static_cast<std::size_t>(std::floor(echoSamples));
    const auto delayRight = static_cast<std::size_t>(std::floor(echoSamples * rightEchoStretch));
    const float echoL = echoLeft[(writeIndex + n - delayLeft) % n];
    const float echoR = echoRight[(writeIndex + n - delayRight) % n];

    // Crossed feedback makes the echo bounce between the sides.
    const float feedback = current.feedback;
    echoLeft[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoR) + u);
    echoRight[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoL) + u);
    writeIndex = (writeIndex + 1) % n;

    const float echoLevel = effective(delayOverride, current.delay);
    const double gain = effective(volumeOverride, current.volume);
    return {static_cast<float>(std::tanh(gain * (u + static_cast<double>(echoLevel * echoL)))),
            static_cast<float>(std::tanh(gain * (u + static_cast<double>(echoLevel * echoR))))};
}

} // namespace ombrix
