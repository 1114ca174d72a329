#include "render/filter/ToneTable.h"

#include "hw/app/GameFlags.h"
#include "render/filter/cCubicSpline.h"
#include "render/filter/cFilterParam.h"

#include <cmath>

namespace ToneTable {
namespace {

constexpr int kSteps = 42;
constexpr float kStepDivisor = 48.0f;
constexpr float kFirstInput = -2.5f;
constexpr float kTailStep = 15.0f;
constexpr float kLastInput = 261.0f;
constexpr float kLastOutput = 266.0f;
constexpr float kOutputScale = 256.0f;
constexpr int kLastEntry = kEntries - 1;
// Sample positions are clamped to this before they become integers; far
// beyond the table, so in-range curves are unchanged.
constexpr float kPositionLimit = 65536.0f;

float ClampPosition(float x)
{
    return x > kPositionLimit ? kPositionLimit : (x >= -kPositionLimit ? x : -kPositionLimit);
}

float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }

} // namespace

// Inputs: the set's curve points and exposure block, the adapted luminance,
// GameFlags word 14. Output: out[0..255] (entries not reached keep their
// values). Sample positions are clamped before integer conversion and the
// walk never goes past entry 255, whatever the exposure.
void BuildToneTable(const cFilterParam& set, float* out, float lum)
{
    float gain = 1.0f;
    float shift = 0.0f;
    if (!GameFlags::Test(kFlagWord, kFreezeExposure)) {
        const float e = (lum - set.exposureKey) * set.exposureScale;
        gain = 1.0f - kGainCoefficient * e;
        shift = 1.0f * e;
    }

    const int count = set.CurveCount();
    const int n = count + 3;
    float xs[cFilterParam::kCurvePoints + 3];
    float ys[cFilterParam::kCurvePoints + 3];
    xs[0] = kFirstInput;
    ys[0] = 0.0f;
    for (int i = 0; i < count; ++i) {
        xs[i + 1] = static_cast<float>(set.toneCurve[i].input) + shift;
        ys[i + 1] = static_cast<float>(set.toneCurve[i].output);
    }
    xs[count + 1] = xs[count] + kTailStep;
    ys[count + 1] = ys[count] + kTailStep;
    xs[count + 2] = kLastInput;
    ys[count + 2] = kLastOutput;

    cCubicSpline sx;
    cCubicSpline sy;
    sx.Build(xs, n);
    sy.Build(ys, n);

    const float h = static_cast<float>(n) / kStepDivisor;
    int prevX = 0;
    float prevY = 0.0f;
    bool reached = false;
    int last = 0; // last index written or passed over
    for (int step = 0; step < kSteps; ++step) {
        const float s = static_cast<float>(step) * h;
        const float x = ClampPosition(sx.Eval(s));
        const float y = sy.Eval(s) / kOutputScale;
        const int span = static_cast<int>(x - static_cast<float>(prevX));
        const float dv = span != 0 ? (y - prevY) / static_cast<float>(span) : 0.0f;
        const int xi = static_cast<int>(std::floor(x));
        // Steps below 0 all land on entry 0 and only the last of them stays.
        int j = prevX;
        if (j < 0) {
            const int lowest = xi < 0 ? xi : 0;
            j = j > lowest ? j : lowest;
        }
        const int end = xi < kLastEntry ? xi : kLastEntry;
        for (; j <= end; ++j) {
            const float v = prevY + dv * static_cast<float>(j - prevX);
            last = j > 0 ? j : 0;
            out[last] = Clamp01(v * gain);
            reached = true;
        }
        if (xi > kLastEntry && prevX <= xi) {
            last = xi; // passed over the end of the table
        }
        prevX = static_cast<int>(x);
        prevY = y;
    }
    if (reached && last <= kLastEntry) {
        out[last] = 1.0f;
    }
}

} // namespace ToneTable
