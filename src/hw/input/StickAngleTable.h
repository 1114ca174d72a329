#pragma once
// The four ways of turning a stick's two axes (a, b) into an angle in
// radians, and the setting that picks the heading's entry: entry 0, with
// negative angles wrapped into [0, 2 pi), not negated.

namespace StickAngle {

using cAngleFunction = float (*)(float a, float b);

float StickAngleFromNegY(float a, float b);
float StickAngleFromPosY(float a, float b);
float StickAngleFromPosX(float a, float b);
float StickAngleFromNegX(float a, float b);

constexpr int kEntries = 4;
extern const cAngleFunction StickAngleTable[kEntries];

struct cStickAngleSetting {
    int entry;
    int wrap;
    int negate;
};
extern const cStickAngleSetting StickAngleSetting;

// The heading of a stick (x, y) by the setting: atan2(x, -y) in [0, 2 pi).
float Heading(float x, float y);

} // namespace StickAngle
