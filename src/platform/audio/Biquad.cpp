/*
 * Designs second-order filter coefficients and runs them over blocks of samples. DesignBiquad
 * computes in double and returns floats, which Set hands to a section; Process filters one channel
 * and Cascade sends several through two sections. Each section keeps two state values per channel
 * between calls, so consecutive blocks join without a break as long as a channel keeps its index.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Platform {

BiquadCoefficients DesignBiquad(eBiquadType type, float hz, float q, float gain, float rate)
{
    const double f = std::clamp(double(hz), 10.0, 0.49 * double(rate));
    const double qq = std::clamp(double(q), 0.05, 40.0);
    // The square root, because the peak and shelf formulas apply it twice: a gain of 4 gives a = 2
    // and a peak of a x a = 4 at the centre frequency.
    const double a = std::sqrt(std::clamp(double(gain), 1.0 / 256.0, 256.0));
    const double w = 2.0 * M_PI * f / double(rate);
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * qq);
    const double sa = 2.0 * std::sqrt(a) * alpha;
    // These starting values pass the signal through unchanged, which is what a type outside the
    // switch gets.
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case kBiquadLowPass:
        b0 = b2 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
        break;
    case kBiquadHighPass:
        b0 = b2 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
        break;
    case kBiquadPeaking:
        b0 = 1.0 + alpha * a, b1 = -2.0 * cw, b2 = 1.0 - alpha * a;
        a0 = 1.0 + alpha / a, a1 = -2.0 * cw, a2 = 1.0 - alpha / a;
        break;
    case kBiquadLowShelf:
        // At 0 Hz the ratio of the sums is a x a, the asked gain, and at half the sample rate it
        // is 1; the high shelf is the mirror image.
        b0 = a * ((a + 1) - (a - 1) * cw + sa), b1 = 2 * a * ((a - 1) - (a + 1) * cw);
        b2 = a * ((a + 1) - (a - 1) * cw - sa);
        a0 = (a + 1) + (a - 1) * cw + sa, a1 = -2 * ((a - 1) + (a + 1) * cw), a2 = (a + 1) + (a - 1) * cw - sa;
        break;
    case kBiquadHighShelf:
        b0 = a * ((a + 1) + (a - 1) * cw + sa), b1 = -2 * a * ((a - 1) + (a + 1) * cw);
        b2 = a * ((a + 1) + (a - 1) * cw - sa);
        a0 = (a + 1) - (a - 1) * cw + sa, a1 = 2 * ((a - 1) - (a + 1) * cw), a2 = (a + 1) - (a - 1) * cw - sa;
        break;
    }
    BiquadCoefficients c;
    // Dividing by a0 makes it 1, so the filter loops need no division.
    c.b0 = float(b0 / a0), c.b1 = float(b1 / a0), c.b2 = float(b2 / a0), c.a1 = float(a1 / a0), c.a2 = float(a2 / a0);
    return c;
}

void cBiquad::Reset()
{
    // Clears the history only; the coefficients stay.
    std::fill(std::begin(z1_), std::end(z1_), 0.0f);
    std::fill(std::begin(z2_), std::end(z2_), 0.0f);
}

void cBiquad::Process(int channel, float* samples, int frames)
{
    // Transposed direct form II.
    float z1 = z1_[channel], z2 = z2_[channel];
    const BiquadCoefficients c = c_;
    for (int i = 0; i < frames; ++i) {
        const float x = samples[i];
        const float y = c.b0 * x + z1;
        // Needs the old z2, so it has to come before z2 is replaced.
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        samples[i] = y;
    }
    z1_[channel] = z1;
    z2_[channel] = z2;
}

namespace {

// N channels through two sections in one loop; z holds per channel the
// first section's two states, then the second's.
template <int N>
void CascadeN(const BiquadCoefficients& a, const BiquadCoefficients& b, float* const* x, float (*z)[4], int frames)
{
    for (int k = 0; k < frames; ++k)
        for (int i = 0; i < N; ++i) {
            const float in = x[i][k];
            const float y = a.b0 * in + z[i][0];
            z[i][0] = a.b1 * in - a.a1 * y + z[i][1];
            z[i][1] = a.b2 * in - a.a2 * y;
            // The second section takes the first one's output of the same frame, so the cascade
            // adds no delay of its own.
            const float w = b.b0 * y + z[i][2];
            z[i][2] = b.b1 * y - b.a1 * w + z[i][3];
            z[i][3] = b.b2 * y - b.a2 * w;
            x[i][k] = w;
        }
}

} // namespace

void cBiquad::Cascade(cBiquad& first, cBiquad& second, float* const* channels, int count, int frames)
{
    for (int c = 0; c < count; c += 2) {
        // An odd count leaves the last channel to run alone: 5 channels go as 2, 2 and 1.
        const int n = count - c >= 2 ? 2 : 1;
        float z[2][4];
        for (int i = 0; i < n; ++i)
            z[i][0] = first.z1_[c + i], z[i][1] = first.z2_[c + i], z[i][2] = second.z1_[c + i],
            z[i][3] = second.z2_[c + i];
        if (n == 2)
            CascadeN<2>(first.c_, second.c_, channels + c, z, frames);
        else
            CascadeN<1>(first.c_, second.c_, channels + c, z, frames);
        // Stored back in the sections' own layout, so a later Process or Cascade carries on from
        // here.
        for (int i = 0; i < n; ++i)
            first.z1_[c + i] = z[i][0], first.z2_[c + i] = z[i][1], second.z1_[c + i] = z[i][2],
            second.z2_[c + i] = z[i][3];
    }
}

} // namespace Platform
