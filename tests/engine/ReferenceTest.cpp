// The voice against a straightforward, unoptimised evaluation of its formulas: the
// cached coefficients and the harmonic recurrence must not change the sound.
#include "Analysis.h"
#include "engine/Profiles.h"

#include <gtest/gtest.h>

namespace ombrix::test
{
namespace
{

constexpr double twoPi = 6.283185307179586;

// One held note, settings fixed: every formula evaluated as written, every sample.
class ReferenceVoice
{
public:
    ReferenceVoice(const Settings& settings, double rate, int note, float velocity)
        : s(settings), r(rate), target(440.0 * std::pow(2.0, (note - 69) / 12.0)), gate(velocity),
          left(static_cast<std::size_t>(std::floor(2.0 * rate)) + 2, 0.0f), right(left)
    {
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
    double r, target, frequency = 261.6255653005986, envelope = 0.0;
    float gate;
    double vibratoPhase = 0, notePhase = 0, wingPhase = 0, pulsePhase = 0;
    double low1 = 0, band1 = 0, low2 = 0, band2 = 0, dcIn = 0, dcOut = 0;
    std::uint32_t noise = 0x2468ACE1u;
    std::vector<float> left, right;
    std::size_t index = 0;
};

TEST(Reference, OptimisedVoiceMatchesTheFormulas)
{
    struct Case
    {
        int insect;
        int note;
        double rate;
        float glide, vibrato, voice;
    };
    for (const auto& c :
         {Case{0, 69, 48000.0, 0.08f, 0.08f, 0.5f}, Case{5, 40, 44100.0, 0.3f, 1.0f, 0.9f},
          Case{10, 60, 96000.0, 0.0f, 0.2f, 0.1f}, Case{13, 96, 8000.0, 0.02f, 0.5f, 1.0f},
          Case{15, 30, 192000.0, 2.0f, 0.0f, 0.0f}})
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

        Synth synth;
        synth.prepare(c.rate);
        synth.configure(s);
        synth.noteOn(c.note, 0.9f);
        ReferenceVoice reference(s, c.rate, c.note, 0.9f);

        double worst = 0.0;
        for (int i = 0; i < 20000; ++i)
        {
            const auto a = synth.tick();
            const auto b = reference.tick();
            worst = std::max({worst, std::abs(static_cast<double>(a.left - b.left)),
                              std::abs(static_cast<double>(a.right - b.right))});
        }
        EXPECT_LT(worst, 1e-6) << "insect " << c.insect << " at " << c.rate << " Hz";
    }
}

} // namespace
} // namespace ombrix::test
