#pragma once
// The mixer's sample loops: runs over float buffers of the mixer's own, which
// only the sound server's thread touches, inside its locks. The race detector
// leaves their element reads and writes unwatched (a check for every sample
// was a quarter of a program run under it); every field, pointer, level and
// setting they are handed is read in watched code, and the address checker
// still watches the buffers. In a build with the fuzzers' coverage the loops
// carry none: their only branches count samples, which no fuzz input steers,
// and a traced compare on every sample made the mixer an eighth of a test
// program's time.

#if defined(__SANITIZE_THREAD__)
#define ZV_SAMPLE_LOOP __attribute__((no_sanitize("thread")))
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZV_SAMPLE_LOOP __attribute__((no_sanitize("thread")))
#elif __has_feature(coverage_sanitizer)
#define ZV_SAMPLE_LOOP __attribute__((no_sanitize("coverage"), noinline))
#endif
#endif
#ifndef ZV_SAMPLE_LOOP
#define ZV_SAMPLE_LOOP
#endif

namespace Platform::SampleLoop {

// y[k] = 0.
ZV_SAMPLE_LOOP inline void Zero(float* y, int n)
{
    for (int k = 0; k < n; ++k)
        y[k] = 0.0f;
}

// y[k] = g * x[k].
ZV_SAMPLE_LOOP inline void Scale(float* y, const float* x, float g, int n)
{
    for (int k = 0; k < n; ++k)
        y[k] = g * x[k];
}

// y[k] += g * x[k].
ZV_SAMPLE_LOOP inline void MulAdd(float* y, const float* x, float g, int n)
{
    for (int k = 0; k < n; ++k)
        y[k] += g * x[k];
}

// y[k * stride] = x[k]: one channel into an interleaved buffer.
ZV_SAMPLE_LOOP inline void Interleave(float* y, int stride, const float* x, int n)
{
    for (int k = 0; k < n; ++k)
        y[static_cast<long>(k) * stride] = x[k];
}

// y[k * stride] = 0.
ZV_SAMPLE_LOOP inline void ZeroInterleaved(float* y, int stride, int n)
{
    for (int k = 0; k < n; ++k)
        y[static_cast<long>(k) * stride] = 0.0f;
}

// Whether any x[k] is other than zero (-0 counts as zero).
ZV_SAMPLE_LOOP inline bool AnyNonZero(const float* x, int n)
{
    for (int k = 0; k < n; ++k)
        if (x[k] != 0.0f)
            return true;
    return false;
}

// The sum of x[k] squared (in double) and the peak of |x[k]| from `peak`.
ZV_SAMPLE_LOOP inline double SquaresAndPeak(const float* x, int n, float* peak)
{
    double sum = 0.0;
    float p = *peak;
    for (int k = 0; k < n; ++k) {
        sum += double(x[k]) * double(x[k]);
        // std::max(p, |x|) written out: a call would be watched.
        const float a = __builtin_fabsf(x[k]);
        p = p < a ? a : p;
    }
    *peak = p;
    return sum;
}

} // namespace Platform::SampleLoop
