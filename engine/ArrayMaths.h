#pragma once

namespace ombrix
{

// The C library's exp, exp2, sin and cos over short arrays of doubles. On x86-64 the
// library's vector forms (two lanes with SSE2, four with AVX2) take several values per
// call at the same accuracy, a few units in the last place; elsewhere, and where the
// processor lacks the lanes, the scalar functions do the work.
enum class MathsKernel
{
    scalar,
    sse2,
    avx2,
};

struct ArrayMaths
{
    // Inputs and outputs may be the same array.
    void (*exp)(const double* in, double* out, int count);
    void (*exp2)(const double* in, double* out, int count);
    // Sine and cosine of 2 pi x, for x in [0, 1].
    void (*sinCosOfCycles)(const double* x, double* sine, double* cosine, int count);
    void (*sinOfCycles)(const double* x, double* sine, int count);
};

bool mathsAvailable(MathsKernel kernel);
// The fastest kernel this processor runs; decided once.
MathsKernel fastestMaths();
// A kernel the processor lacks gives the scalar functions.
const ArrayMaths& arrayMaths(MathsKernel kernel);

// The vector kernels, each in a file of its own built for its instruction set; they exist
// only where the library does.
extern const ArrayMaths sse2Maths;
extern const ArrayMaths avx2Maths;

} // namespace ombrix
