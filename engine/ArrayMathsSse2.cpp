// Two lanes of the C library's vector maths, built for the x86-64 baseline. Everything
// here stays file-local so none of it can stand in for code built for other processors.
#include "ArrayMaths.h"

#include <emmintrin.h>

extern "C"
{
    __m128d _ZGVbN2v_exp(__m128d);
    __m128d _ZGVbN2v_exp2(__m128d);
    __m128d _ZGVbN2v_sin(__m128d);
    __m128d _ZGVbN2v_cos(__m128d);
}

namespace ombrix
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

template <__m128d (*function)(__m128d)> void apply(const double* in, double* out, int count)
{
    int i = 0;
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(out + i, function(_mm_loadu_pd(in + i)));
    if (i < count)
        _mm_store_sd(out + i, function(_mm_load_sd(in + i)));
}

void sinCosOfCycles(const double* x, double* sine, double* cosine, int count)
{
    const __m128d turn = _mm_set1_pd(twoPi);
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const __m128d angle = _mm_mul_pd(turn, _mm_loadu_pd(x + i));
        _mm_storeu_pd(sine + i, _ZGVbN2v_sin(angle));
        _mm_storeu_pd(cosine + i, _ZGVbN2v_cos(angle));
    }
    if (i < count)
    {
        const __m128d angle = _mm_mul_pd(turn, _mm_load_sd(x + i));
        _mm_store_sd(sine + i, _ZGVbN2v_sin(angle));
        _mm_store_sd(cosine + i, _ZGVbN2v_cos(angle));
    }
}

void sinOfCycles(const double* x, double* sine, int count)
{
    const __m128d turn = _mm_set1_pd(twoPi);
    int i = 0;
    for (; i + 2 <= count; i += 2)
        _mm_storeu_pd(sine + i, _ZGVbN2v_sin(_mm_mul_pd(turn, _mm_loadu_pd(x + i))));
    if (i < count)
        _mm_store_sd(sine + i, _ZGVbN2v_sin(_mm_mul_pd(turn, _mm_load_sd(x + i))));
}
} // namespace

const ArrayMaths sse2Maths{apply<_ZGVbN2v_exp>, apply<_ZGVbN2v_exp2>, sinCosOfCycles, sinOfCycles};

} // namespace ombrix
