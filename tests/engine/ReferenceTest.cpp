// The voice against a straightforward, unoptimised evaluation of its formulas: the
// cached coefficients, the harmonic recurrence and the vector maths of whole runs must
// not change the sound.
#include "Analysis.h"
#include "engine/Profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace ombrix::test
{
namespace
{

constexpr double twoPi = 6.283185307179586;

// One held note, settings fixed: every formula evaluated as written, every sample.
class ReferenceVoice
{
public:
    ReferenceVoice(const Settings& settings, double rate)
        : s(settings), r(rate), left(static_cast<std::size_t>(std::floor(2.0 * rate)) + 2, 0.0f),
          right(left)
    {
    }

    // The note that sounds after an event, and its gate; a gate of 0 keeps the pitch.
    void play(int note, float velocity)
    {
        if (velocity > 0.0f)
            target = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        gate = velocity;
    }

    Frame tick()
    {
        const Profile& p = profiles[static_cast<std::size_t>(s.insect)];
        const double c = s.glide > 0 ? 1.0 - std::exp(-1.0 / (s.glide * r)) : 1.0;
        frequency += (target - frequency) * c;
        const double time = gate > envelope ? s.attack : s.release;
        envelope += (gate - envelope) * (1.0 - std::exp(-1.0 / (time * r)));
        vibratoPhase = frac(vibratoPhase + 5.4 / r);
        const double m = std::pow(2.0, std::sin(twoPi * vibratoPhase) * s.vibrato * 0.12);
        const double f = std::min(frequency * m, 0.43 * r);
        const double w = p.wingRatio * f;
        notePhase = frac(notePhase + f / r);
        wingPhase = frac(wingPhase + w / r);
        pulsePhase = frac(pulsePhase + (0.008 * f + p.pulseRate) / r);
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double n = noise * std::pow(2.0, -31) - 1.0;
        const double k = p.pulseRate > 0
                             ? 0.12 + 0.88 / (1.0 + std::exp(45.0 * (pulsePhase - p.pulseDuty)))
                             : 1.0;
        double buzz = 0.0;
        for (int h = 1; h <= 12; ++h)
            if (0.44 * r > h * w)
                buzz += std::pow(p.harmonicDecay, h - 1) * std::sin(h * twoPi * wingPhase) / h;
        const double x =
            k * (0.58 * buzz + 0.45 * p.noiseAmount * n + 0.18 * std::sin(twoPi * notePhase));
        const double shift = std::pow(2.0, (s.voice - 0.5) * 1.5);
        const double f1 =
            std::min(static_cast<double>(1000.0f * s.vowel + 300.0f) * shift, 0.16 * r);
        const double f2 =
            std::min(static_cast<double>(2400.0f - 1300.0f * s.vowel) * shift, 0.18 * r);
        const double c1 = 2.0 * std::sin(3.141592653589793 * f1 / r);
        const double c2 = 2.0 * std::sin(3.141592653589793 * f2 / r);
        low1 += c1 * band1;
        band1 += c1 * (x - low1 - 0.65 * band1);
        low2 += c2 * band2;
        band2 += c2 * (x - low2 - 0.7 * band2);
        const double y =
            std::tanh((1.0 + 2.0 * p.drive) * (0.55 * x + 0.45 * band1 + 0.32 * band2));
        const double e = 0.42 * envelope * y;
        dcOut = 0.995 * dcOut + e - dcIn;
        dcIn = e;
        const std::size_t size = left.size();
        const float aL =
            left[(index + size - static_cast<std::size_t>(std::floor(s.time * r))) % size];
        const float aR =
            right[(index + size - static_cast<std::size_t>(std::floor(s.time * r * 1.13))) % size];
        left[index] = static_cast<float>(s.feedback * aR + dcOut);
        right[index] = static_cast<float>(s.feedback * aL + dcOut);
        index = (index + 1) % size;
        return {static_cast<float>(std::tanh(s.volume * (dcOut + s.delay * aL))),
                static_cast<float>(std::tanh(s.volume * (dcOut + s.delay * aR)))};
    }

private:
    static double frac(double v) { return v - std::floor(v); }

    Settings s;
    double r, target = 261.6255653005986, frequency = 261.6255653005986, envelope = 0.0;
    float gate = 0.0f;
    double vibratoPhase = 0, notePhase = 0, wingPhase = 0, pulsePhase = 0;
    double low1 = 0, band1 = 0, low2 = 0, band2 = 0, dcIn = 0, dcOut = 0;
    std::uint32_t noise = 0x2468ACE1u;
    std::vector<float> left, right;
    std::size_t index = 0;
};

// Two overlapping notes: the second glides up, its release glides back to the first at
// the first's velocity, and the last release lets the note fade on its pitch.
struct Change
{
    int at;
    int note;       // above the case's note
    float velocity; // 0: released
    int sounding;   // what the voice then plays, above the case's note
    float gate;
};
constexpr Change changes[] = {{0, 0, 0.9f, 0, 0.9f},
                              {6001, 7, 0.6f, 7, 0.6f},
                              {12345, 7, 0.0f, 0, 0.9f},
                              {16000, 0, 0.0f, 0, 0.0f}};
constexpr int length = 20000;

// Run lengths for render(): single samples, both sides of its inner run and longer.
constexpr int chunks[] = {1,   Synth::runLength - 1, Synth::runLength, Synth::runLength + 1, 200, 3,
                          1000};

struct Case
{
    int insect;
    int note;
    double rate;
    float glide, vibrato, voice;
};

std::string describe(const Case& c)
{
    return "insect " + std::to_string(c.insect) + " at " +
           std::to_string(static_cast<int>(c.rate)) + " Hz";
}

Settings settingsOf(const Case& c)
{
    Settings s;
    s.insect = c.insect;
    s.glide = c.glide;
    s.vibrato = c.vibrato;
    s.voice = c.voice;
    s.time = 0.05f;
    s.feedback = 0.7f;
    s.delay = 0.6f;
    s.volume = 1.0f;
    return s;
}

// The voice's output for the case, through tick() or through render() in uneven runs
// that start and stop at every event.
std::vector<Frame> play(const Case& c, bool byRuns)
{
    Synth synth;
    synth.prepare(c.rate);
    synth.configure(settingsOf(c));
    std::vector<Frame> out(length);
    std::vector<float> left(length), right(length);
    std::size_t chunk = 0;
    for (std::size_t k = 0; k < std::size(changes); ++k)
    {
        const auto& change = changes[k];
        if (change.velocity > 0.0f)
            synth.noteOn(c.note + change.note, change.velocity);
        else
            synth.noteOff(c.note + change.note);
        const int end = k + 1 < std::size(changes) ? changes[k + 1].at : length;
        for (int i = change.at; i < end;)
        {
            if (!byRuns)
            {
                out[static_cast<std::size_t>(i++)] = synth.tick();
                continue;
            }
            const int n = std::min(chunks[chunk++ % std::size(chunks)], end - i);
            synth.render(&left[static_cast<std::size_t>(i)], &right[static_cast<std::size_t>(i)],
                         n);
            i += n;
        }
    }
    if (byRuns)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = {left[i], right[i]};
    return out;
}

std::vector<Frame> reference(const Case& c)
{
    ReferenceVoice voice(settingsOf(c), c.rate);
    std::vector<Frame> out;
    std::size_t next = 0;
    for (int i = 0; i < length; ++i)
    {
        for (; next < std::size(changes) && changes[next].at == i; ++next)
            voice.play(c.note + changes[next].sounding, changes[next].gate);
        out.push_back(voice.tick());
    }
    return out;
}

double largestDifference(const std::vector<Frame>& a, const std::vector<Frame>& b)
{
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max({worst, std::abs(static_cast<double>(a[i].left - b[i].left)),
                          std::abs(static_cast<double>(a[i].right - b[i].right))});
    return worst;
}

TEST(Reference, OptimisedVoiceMatchesTheFormulas)
{
    for (const auto& c :
         {Case{0, 69, 48000.0, 0.08f, 0.08f, 0.5f}, Case{5, 40, 44100.0, 0.3f, 1.0f, 0.9f},
          Case{10, 60, 96000.0, 0.0f, 0.2f, 0.1f}, Case{13, 96, 8000.0, 0.02f, 0.5f, 1.0f},
          Case{15, 30, 192000.0, 2.0f, 0.0f, 0.0f}})
    {
        const auto expected = reference(c);
        EXPECT_LT(largestDifference(play(c, false), expected), 1e-6) << "tick, " << describe(c);
        EXPECT_LT(largestDifference(play(c, true), expected), 1e-6) << "render, " << describe(c);
    }
}

} // namespace
} // namespace ombrix::test
