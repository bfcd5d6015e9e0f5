#include "Profiles.h"
#include "ScalarMaths.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace ombrix
{

namespace
{
constexpr double pi = scalar::twoPi / 2.0;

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

// tanh through one exp(), several times cheaper than the library's tanh and equal to it
// within a few units in the last place. In place over an array, so the exp() calls go
// through the vector maths together.
template <typename Maths> void softClip(double* v, int count, const Maths& maths)
{
    double t[2 * Synth::runLength];
    for (int i = 0; i < count; ++i)
        t[i] = -2.0 * std::abs(v[i]);
    maths.exp(t, t, count);
    for (int i = 0; i < count; ++i)
    {
        const double y = (1.0 - t[i]) / (1.0 + t[i]);
        v[i] = v[i] < 0.0 ? -y : y;
    }
}

// Band-limited buzz: the sum of weight[h] sin(h theta) over the harmonics below the limit.
// sin(h theta) comes from the Chebyshev recurrence, which matches the direct sum to far
// better than 1e-9 and saves eleven sin() calls per sample.
double wingBuzz(double sine, double cosine, const std::array<double, buzzHarmonics>& weights,
                double wing, double limit)
{
    const double twoCos = 2.0 * cosine;
    double previousSin = 0.0;
    double sinH = sine;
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
        const auto step = scalar::sinCosOfCycles(vibratoRate / sampleRate);
        vibratoStep = {step.sin, step.cos};
        vibratoPhasor = {};
    }
    vibratoPhase += vibratoRate / sampleRate;
    if (vibratoPhase >= 1.0 || (vibratoPhasor[0] == 0.0 && vibratoPhasor[1] == 0.0))
    {
        vibratoPhase = wrapPhase(vibratoPhase);
        const auto now = scalar::sinCosOfCycles(vibratoPhase);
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

template <typename Maths>
float Synth::renderRun(float* left, float* right, int count, const Maths& functions)
{
    constexpr int size = runLength;
    const double r = sampleRate;
    const Profile& p = profiles[static_cast<std::size_t>(current.insect)];

    // No event falls inside a run, so everything an event or a setting decides holds for
    // all of it.
    const double glideStep = smoothing(glideCache, effective(glideOverride, current.glide));
    const double attackStep = smoothing(attackCache, current.attack);
    const double releaseStep = smoothing(releaseCache, current.release);
    const float depth = effective(vibratoOverride, current.vibrato);
    updateFormants(effective(vowelOverride, current.vowel),
                   effective(voiceOverride, current.voice));

    // Glide, envelope and vibrato phase, sample by sample.
    double level[size];
    double pitch[size];
    double vibrato[size];
    for (int i = 0; i < count; ++i)
    {
        frequency += (targetFrequency - frequency) * glideStep;
        // Rising toward the gate uses the attack time, falling the release time.
        const bool rising = gate > envelopeLevel;
        envelopeLevel += (gate - envelopeLevel) * (rising ? attackStep : releaseStep);
        level[i] = envelopeLevel;
        pitch[i] = frequency;
        vibrato[i] = advanceVibrato() * depth * vibratoOctaves;
    }
    functions.exp2(vibrato, vibrato, count);

    // The oscillators' phases and the noise; the maths then turns the phases into sines in
    // place, and the chirp's argument into its exp().
    double wingAt[size];
    double wingSine[size];
    double wingCosine[size];
    double tone[size];
    double chirp[size];
    double noise[size];
    for (int i = 0; i < count; ++i)
    {
        const double f = std::min(pitch[i] * vibrato[i], highestPitch * r);
        const double wing = p.wingRatio * f;
        notePhase = wrapPhase(notePhase + f / r);
        wingPhase = wrapPhase(wingPhase + wing / r);
        pulsePhase = wrapPhase(pulsePhase + (pulsePitchFollow * f + p.pulseRate) / r);
        wingAt[i] = wing;
        wingSine[i] = wingPhase;
        tone[i] = notePhase;
        chirp[i] = chirpSteepness * (pulsePhase - p.pulseDuty);

        std::uint32_t z = noiseState;
        z ^= z << 13;
        z ^= z >> 17;
        z ^= z << 5;
        noiseState = z;
        noise[i] = z * noiseScale - 1.0;
    }
    functions.sinCosOfCycles(wingSine, wingSine, wingCosine, count);
    functions.sinOfCycles(tone, tone, count);
    const bool chirps = p.pulseRate > 0.0;
    if (chirps)
        functions.exp(chirp, chirp, count);

    // The source and the formant filters, then the saturation.
    const double limit = highestHarmonic * r;
    const double noiseGain = noiseLevel * p.noiseAmount;
    const double drive = 1.0 + 2.0 * p.drive;
    double mixed[size];
    for (int i = 0; i < count; ++i)
    {
        const double buzz = wingBuzz(wingSine[i], wingCosine[i], buzzWeights, wingAt[i], limit);
        const double gating = chirps ? chirpFloor + (1.0 - chirpFloor) / (1.0 + chirp[i]) : 1.0;
        const double x = gating * (buzzLevel * buzz + noiseGain * noise[i] + toneLevel * tone[i]);
        for (std::size_t j = 0; j < 2; ++j)
        {
            formantLow[j] += formantCoefficient[j] * formantBand[j];
            formantBand[j] +=
                formantCoefficient[j] * (x - formantLow[j] - formantDamping[j] * formantBand[j]);
        }
        mixed[i] =
            drive * (dryMix * x + formant1Mix * formantBand[0] + formant2Mix * formantBand[1]);
    }
    softClip(mixed, count, functions);

    // DC blocker and echo, sample by sample; the output stage's two clips in one go.
    double out[2 * size];
    const std::size_t n = echoLeft.size();
    const float feedback = current.feedback;
    const float echoLevel = effective(delayOverride, current.delay);
    const double gain = effective(volumeOverride, current.volume);
    for (int i = 0; i < count; ++i)
    {
        const double e = dryLevel * level[i] * mixed[i];
        dcOutput = dcPole * dcOutput + e - dcInput;
        dcInput = e;
        const double u = dcOutput;

        // Both delays are shorter than the lines, so one wrap replaces the modulo.
        const float echoL =
            echoLeft[writeIndex >= delayLeft ? writeIndex - delayLeft : writeIndex + n - delayLeft];
        const float echoR = echoRight[writeIndex >= delayRight ? writeIndex - delayRight
                                                               : writeIndex + n - delayRight];
        // Crossed feedback makes the echo bounce between the sides.
        echoLeft[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoR) + u);
        echoRight[writeIndex] = static_cast<float>(static_cast<double>(feedback * echoL) + u);
        if (++writeIndex == n)
            writeIndex = 0;

        out[i] = gain * (u + static_cast<double>(echoLevel * echoL));
        out[count + i] = gain * (u + static_cast<double>(echoLevel * echoR));
    }
    softClip(out, 2 * count, functions);

    float peak = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float outLeft = static_cast<float>(out[i]);
        const float outRight = static_cast<float>(out[count + i]);
        if (left != nullptr)
            left[i] = outLeft;
        if (right != nullptr)
            right[i] = outRight;
        peak = std::max({peak, std::abs(outLeft), std::abs(outRight)});
    }
    return peak;
}

Frame Synth::tick()
{
    Frame frame;
    if (!echoLeft.empty())
        renderRun(&frame.left, &frame.right, 1, scalar::ArrayFunctions{});
    return frame;
}

float Synth::render(float* left, float* right, int count)
{
    float peak = 0.0f;
    for (int done = 0; done < count; done += runLength)
    {
        const int length = std::min(runLength, count - done);
        float* const l = left != nullptr ? left + done : nullptr;
        float* const r = right != nullptr ? right + done : nullptr;
        if (echoLeft.empty())
        {
            if (l != nullptr)
                std::fill(l, l + length, 0.0f);
            if (r != nullptr)
                std::fill(r, r + length, 0.0f);
            continue;
        }
        peak = std::max(peak, renderRun(l, r, length, *maths));
    }
    return peak;
}

} // namespace ombrix
