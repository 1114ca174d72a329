#include "esp/type/EspSpline.h"

#include <algorithm>
#include <cmath>

namespace {

// The elimination's factors mu[i] = 1 / (4 - mu[i - 1]) from mu[0] = 0: the
// same for every fit of unit steps, so made once.
struct cFactors {
    float mu[EspSpline::kMaxPoints + 1] = {};
    cFactors()
    {
        for (int i = 1; i <= EspSpline::kMaxPoints; ++i) {
            const float l = 4.0f - mu[i - 1];
            mu[i] = 1.0f / l;
        }
    }
};

} // namespace

int EspSpline::Fit(const D3DXVECTOR3* pa, const D3DXVECTOR3* pb, float mix, int n)
{
    if (n < 1 || n > kMaxPoints)
        return 0;
    count = n;
    for (int i = 0; i < n; ++i)
        points[i] = pa[i] * (1.0f - mix) + pb[i] * mix;
    // The tridiagonal system of the second derivatives with free ends, for
    // unit steps: c[i-1] + 4 c[i] + c[i+1] = 3 (p[i+1] - 2 p[i] + p[i-1]).
    static const cFactors factors;
    const float* mu = factors.mu;
    scratch[0] = D3DXVECTOR3(0, 0, 0);
    for (int i = 1; i + 1 < n; ++i) {
        const D3DXVECTOR3 alpha = (points[i + 1] - points[i] * 2.0f + points[i - 1]) * 3.0f;
        scratch[i] = (alpha - scratch[i - 1]) * mu[i];
    }
    c[n - 1] = D3DXVECTOR3(0, 0, 0);
    for (int j = n - 2; j >= 0; --j) {
        c[j] = j == 0 ? D3DXVECTOR3(0, 0, 0) : scratch[j] - c[j + 1] * mu[j];
        b[j] = (points[j + 1] - points[j]) - (c[j + 1] + c[j] * 2.0f) * (1.0f / 3.0f);
        d[j] = (c[j + 1] - c[j]) * (1.0f / 3.0f);
    }
    // The last point continues with the end slope.
    b[n - 1] = n >= 2 ? b[n - 2] + c[n - 2] * 2.0f + d[n - 2] * 3.0f : D3DXVECTOR3(0, 0, 0);
    d[n - 1] = D3DXVECTOR3(0, 0, 0);
    return 1;
}

D3DXVECTOR3 EspSpline::Eval(float x) const
{
    if (count < 1)
        return D3DXVECTOR3(0, 0, 0);
    const float k = std::isfinite(x) ? std::clamp(std::floor(x), 0.0f, static_cast<float>(count - 1)) : 0.0f;
    const int i = static_cast<int>(k);
    const float f = std::isfinite(x) ? x - k : 0.0f;
    return points[i] + (b[i] + (c[i] + d[i] * f) * f) * f;
}
