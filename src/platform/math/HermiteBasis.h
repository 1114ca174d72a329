#pragma once
// The cubic Hermite basis at t: the weights of the end points p0 and p1 and
// of their tangents t0 and t1: 2t^3 - 3t^2 + 1, t^3 - 2t^2 + t, 3t^2 - 2t^3
// and t^3 - t^2.

struct HermiteBasis {
    explicit HermiteBasis(float t)
    {
        const float t2 = t * t, t3 = t2 * t;
        p0 = 2.0f * t3 - 3.0f * t2 + 1.0f;
        t0 = t3 - 2.0f * t2 + t;
        p1 = 3.0f * t2 - 2.0f * t3;
        t1 = t3 - t2;
    }
    float p0, t0, p1, t1;
};
