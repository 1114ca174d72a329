#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Platform {

BiquadCoefficients DesignBiquad(eBiquadType type, float hz, float q, float gain, float rate)
{
    const double f = std::clamp(double(hz), 10.0, 0.49 * double(rate));
    const double qq = std::clamp(double(q), 0.05, 40.0);
    const double a = std::sqrt(std::clamp(double(gain), 1.0 / 256.0, 256.0));
    const double w = 2.0 * M_PI * f / double(rate);
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * qq);
    const double sa = 2.0 * std::sqrt(a) * alpha;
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
    c.b0 = float(b0 / a0), c.b1 = float(b1 / a0), c.b2 = float(b2 / a0), c.a1 = float(a1 / a0), c.a2 = float(a2 / a0);
    return c;
}

void cBiquad::Reset()
{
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
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        samples[i] = y;
    }
    z1_[channel] = z1;
    z2_[channel] = z2;
}

} // namespace Platform
