#pragma once
// Natural cubic spline through values at the parameters 0, 1, 2, ...

class cCubicSpline {
public:
    static constexpr int kMaxPoints = 101;

    // False (spline left empty) for fewer than two or more than kMaxPoints.
    bool Build(const float* values, int n);
    float Eval(float s) const;

private:
    int segments_ = 0;
    float a_[kMaxPoints] = {};
    float b_[kMaxPoints] = {};
    float c_[kMaxPoints] = {};
    float d_[kMaxPoints] = {};
};
