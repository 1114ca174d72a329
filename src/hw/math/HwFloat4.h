#pragma once
// Four floats in one register, computed lane by lane; each lane rounds as the
// scalar operation does. Rows of a matrix are read and written whole through it.

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Hw {

using Float4 = float __attribute__((vector_size(16)));
// A lane comparison's result: all ones where it holds.
using Mask4 = int __attribute__((vector_size(16)));

// The x + y + z sums of four vectors, each (x + y) + z as a scalar dot
// product adds them.
inline Float4 SumXyz4(Float4 m0, Float4 m1, Float4 m2, Float4 m3)
{
    const Float4 lo01 = __builtin_shufflevector(m0, m1, 0, 4, 1, 5), lo23 = __builtin_shufflevector(m2, m3, 0, 4, 1, 5);
    const Float4 hi01 = __builtin_shufflevector(m0, m1, 2, 6, 3, 7), hi23 = __builtin_shufflevector(m2, m3, 2, 6, 3, 7);
    const Float4 x = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5), y = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    const Float4 z = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    return x + y + z;
}

// The square root of each lane, correctly rounded as std::sqrt.
inline Float4 Sqrt4(Float4 v)
{
#if defined(__SSE__)
    return reinterpret_cast<Float4>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return Float4{__builtin_sqrtf(v[0]), __builtin_sqrtf(v[1]), __builtin_sqrtf(v[2]), __builtin_sqrtf(v[3])};
#endif
}

// The square root of one float, correctly rounded as std::sqrt (NaN below
// zero), without the error-number check that follows std::sqrt's instruction.
inline float Sqrt1(float x)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x)));
#else
    return __builtin_sqrtf(x);
#endif
}

// Bit k set where lane k of the comparison holds.
inline unsigned LaneBits(Mask4 m)
{
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
    return (m[0] != 0 ? 1u : 0u) | (m[1] != 0 ? 2u : 0u) | (m[2] != 0 ? 4u : 0u) | (m[3] != 0 ? 8u : 0u);
#endif
}

} // namespace Hw
