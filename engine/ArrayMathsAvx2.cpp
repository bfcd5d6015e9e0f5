// Four lanes of the C library's vector maths, built with AVX2 and called only where the
// processor has it. Everything here stays file-local so none of it can stand in for code
// built for the x86-64 baseline.
#include "ArrayMaths.h"

#include <immintrin.h>

extern "C"
{
    __m256d _ZGVdN4v_exp(__m256d);
    __m256d _ZGVdN4v_exp2(__m256d);
    __m256d _ZGVdN4v_sin(__m256d);
    __m256d _ZGVdN4v_cos(__m256d);
}

namespace ombrix
{

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

// The lanes a run's last, partial group uses: the others load as zero and are not stored.
__m256i tailMask(int lanes)
{
    return _mm256_cmpgt_epi64(_mm256_set1_epi64x(lanes), _mm256_setr_epi64x(0, 1, 2, 3));
}

template <__m256d (*function)(__m256d)> void apply(const double* in, double* out, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm256_storeu_pd(out + i, function(_mm256_loadu_pd(in + i)));
    if (i < count)
    {
        const __m256i mask = tailMask(count - i);
        _mm256_maskstore_pd(out + i, mask, function(_mm256_maskload_pd(in + i, mask)));
    }
}

void sinCosOfCycles(const double* x, double* sine, double* cosine, int count)
{
    const __m256d turn = _mm256_set1_pd(twoPi);
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const __m256d angle = _mm256_mul_pd(turn, _mm256_loadu_pd(x + i));
        _mm256_storeu_pd(sine + i, _ZGVdN4v_sin(angle));
        _mm256_storeu_pd(cosine + i, _ZGVdN4v_cos(angle));
    }
    if (i < count)
    {
        const __m256i mask = tailMask(count - i);
        const __m256d angle = _mm256_mul_pd(turn, _mm256_maskload_pd(x + i, mask));
        _mm256_maskstore_pd(sine + i, mask, _ZGVdN4v_sin(angle));
        _mm256_maskstore_pd(cosine + i, mask, _ZGVdN4v_cos(angle));
    }
}

void sinOfCycles(const double* x, double* sine, int count)
{
    const __m256d turn = _mm256_set1_pd(twoPi);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm256_storeu_pd(sine + i, _ZGVdN4v_sin(_mm256_mul_pd(turn, _mm256_loadu_pd(x + i))));
    if (i < count)
    {
        const __m256i mask = tailMask(count - i);
        _mm256_maskstore_pd(sine + i, mask,
                            _ZGVdN4v_sin(_mm256_mul_pd(turn, _mm256_maskload_pd(x + i, mask))));
    }
}
} // namespace

const ArrayMaths avx2Maths{apply<_ZGVdN4v_exp>, apply<_ZGVdN4v_exp2>, sinCosOfCycles, sinOfCycles};

} // namespace ombrix
