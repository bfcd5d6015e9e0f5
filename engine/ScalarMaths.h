#pragma once

#include <cmath>

namespace ombrix::scalar
{

inline constexpr double twoPi = 6.283185307179586476925286766559;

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

inline Folded fold(double x)
{
    const int quarter = static_cast<int>(x * 4.0 + 0.5);
    return {quarter & 3, twoPi * (x - 0.25 * quarter)};
}

inline SinCos sinCosOfCycles(double x)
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

inline double sinOfCycles(double x)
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

// The array functions of the vector maths, one value at a time; tick() calls them directly
// so the compiler sees through them.
struct ArrayFunctions
{
    static void exp(const double* in, double* out, int count)
    {
        for (int i = 0; i < count; ++i)
            out[i] = std::exp(in[i]);
    }

    static void exp2(const double* in, double* out, int count)
    {
        for (int i = 0; i < count; ++i)
            out[i] = std::exp2(in[i]);
    }

    static void sinCosOfCycles(const double* x, double* sine, double* cosine, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto sc = scalar::sinCosOfCycles(x[i]);
            sine[i] = sc.sin;
            cosine[i] = sc.cos;
        }
    }

    static void sinOfCycles(const double* x, double* sine, int count)
    {
        for (int i = 0; i < count; ++i)
            sine[i] = scalar::sinOfCycles(x[i]);
    }
};

} // namespace ombrix::scalar
