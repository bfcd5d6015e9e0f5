#pragma once

#include "engine/Synth.h"

#include <cmath>
#include <vector>

namespace ombrix::test
{

inline constexpr double testRate = 48000.0;

struct Rendered
{
    std::vector<double> left;
    std::vector<double> right;
};

inline Rendered render(Synth& synth, int samples)
{
    Rendered out;
    out.left.reserve(static_cast<std::size_t>(samples));
    out.right.reserve(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
    {
        const auto frame = synth.tick();
        out.left.push_back(frame.left);
        out.right.push_back(frame.right);
    }
    return out;
}

// Settings that make a steady, easily measured tone: no glide, no vibrato, no echo.
inline Settings steadySettings(int insect)
{
    Settings s;
    s.insect = insect;
    s.glide = 0.0f;
    s.vibrato = 0.0f;
    s.delay = 0.0f;
    s.feedback = 0.0f;
    s.volume = 1.0f;
    return s;
}

// Hann-windowed single-bin DFT: the amplitude of one frequency in the signal.
inline double amplitudeAt(const std::vector<double>& x, double frequency, double rate = testRate)
{
    constexpr double twoPi = 6.283185307179586;
    const double n = static_cast<double>(x.size());
    double re = 0.0, im = 0.0, windowSum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        const double w = 0.5 - 0.5 * std::cos(twoPi * static_cast<double>(i) / n);
        const double phase = twoPi * frequency * static_cast<double>(i) / rate;
        re += w * x[i] * std::cos(phase);
        im -= w * x[i] * std::sin(phase);
        windowSum += w;
    }
    return 2.0 * std::sqrt(re * re + im * im) / windowSum;
}

// The frequency of the strongest component between low and high.
inline double strongestFrequency(const std::vector<double>& x, double low, double high, double step)
{
    double best = low, bestAmplitude = -1.0;
    for (double f = low; f <= high; f += step)
    {
        const double a = amplitudeAt(x, f);
        if (a > bestAmplitude)
        {
            bestAmplitude = a;
            best = f;
        }
    }
    return best;
}

// Short-time energy with its mean removed: shows amplitude modulation such as chirps.
inline std::vector<double> energyEnvelope(const std::vector<double>& x)
{
    std::vector<double> e(x.size());
    double mean = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        e[i] = x[i] * x[i];
        mean += e[i];
    }
    mean /= static_cast<double>(x.size());
    for (auto& v : e)
        v -= mean;
    return e;
}

inline double peak(const std::vector<double>& x)
{
    double p = 0.0;
    for (double v : x)
        p = std::max(p, std::abs(v));
    return p;
}

inline std::vector<double> slice(const std::vector<double>& x, std::size_t from, std::size_t count)
{
    return {x.begin() + static_cast<std::ptrdiff_t>(from),
            x.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

} // namespace ombrix::test
