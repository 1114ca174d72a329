/*
 * Build solves for one cubic per pair of neighbouring values, and Eval picks the segment and
 * evaluates it.
 */
#include "render/filter/cCubicSpline.h"

#include <cmath>

bool cCubicSpline::Build(const float* v, int n)
{
    // Cleared first, so that a failed Build does not leave the previous curve in use.
    segments_ = 0;
    if (v == nullptr || n < 2 || n > kMaxPoints) {
        return false;
    }
    const int m = n - 1;
    float r[kMaxPoints];
    float q[kMaxPoints];
    for (int i = 0; i <= m; ++i) {
        a_[i] = v[i];
    }
    c_[0] = 0.0f;
    c_[m] = 0.0f;
    q[0] = 0.0f;
    // Forward sweep of c[i-1] + 4c[i] + c[i+1] = r[i]; the loop after it substitutes backwards.
    for (int i = 1; i < m; ++i) {
        r[i] = 3.0f * (v[i - 1] - 2.0f * v[i] + v[i + 1]);
        q[i] = 1.0f / (4.0f - q[i - 1]);
        c_[i] = (r[i] - c_[i - 1]) * q[i];
    }
    for (int i = m - 1; i >= 1; --i) {
        c_[i] -= q[i] * c_[i + 1];
    }
    d_[m] = 0.0f;
    b_[m] = 0.0f;
    for (int k = 0; k < m; ++k) {
        d_[k] = (c_[k + 1] - c_[k]) / 3.0f;
        b_[k] = a_[k + 1] - a_[k] - c_[k] - d_[k];
    }
    segments_ = m;
    return true;
}

float cCubicSpline::Eval(float s) const
{
    if (segments_ <= 0) {
        return 0.0f;
    }
    const float f = std::floor(s);
    int k = 0; // also for NaN
    // Beyond the ends the outer segment is extended: with 4 segments, s = 5.5 uses k = 3 and x =
    // 2.5.
    if (f > static_cast<float>(segments_ - 1)) {
        k = segments_ - 1;
    } else if (f > 0.0f) {
        k = static_cast<int>(f);
    }
    const float x = s - static_cast<float>(k);
    return ((d_[k] * x + c_[k]) * x + b_[k]) * x + a_[k];
}
