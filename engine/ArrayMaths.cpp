#include "ArrayMaths.h"

#include "ScalarMaths.h"

#include <cmath>

namespace ombrix
{

namespace
{
using Scalar = scalar::ArrayFunctions;
constexpr ArrayMaths scalarMaths{Scalar::exp, Scalar::exp2, Scalar::sinCosOfCycles,
                                 Scalar::sinOfCycles};
} // namespace

bool mathsAvailable(MathsKernel kernel)
{
    switch (kernel)
    {
    case MathsKernel::scalar:
        return true;
#if defined(OMBRIX_LIBMVEC)
    case MathsKernel::sse2:
        return true; // every x86-64 processor has it
    case MathsKernel::avx2:
        // The compiler's check includes the operating system's support for the wide
        // registers, not only the instruction set. Its data may not be set up yet when a
        // static object's constructor asks.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

MathsKernel fastestMaths()
{
    static const MathsKernel fastest = mathsAvailable(MathsKernel::avx2)   ? MathsKernel::avx2
                                       : mathsAvailable(MathsKernel::sse2) ? MathsKernel::sse2
                                                                           : MathsKernel::scalar;
    return fastest;
}

const ArrayMaths& arrayMaths(MathsKernel kernel)
{
    if (!mathsAvailable(kernel))
        return scalarMaths;
    switch (kernel)
    {
#if defined(OMBRIX_LIBMVEC)
    case MathsKernel::sse2:
        return sse2Maths;
    case MathsKernel::avx2:
        return avx2Maths;
#endif
    default:
        return scalarMaths;
    }
}

} // namespace ombrix
