/*
 * Turns stick axes into radians with four atan2 forms that differ in which direction reads as
 * zero, and Heading applies the fixed setting to one of them.
 */
#include "hw/input/StickAngleTable.h"

#include "hw/math/HwAngle.h"

#include <cmath>

namespace StickAngle {

float StickAngleFromNegY(float a, float b)
{
    return std::atan2(a, -b);
}

float StickAngleFromPosY(float a, float b)
{
    return std::atan2(-a, b);
}

float StickAngleFromPosX(float a, float b)
{
    return std::atan2(b, a);
}

float StickAngleFromNegX(float a, float b)
{
    return std::atan2(-b, -a);
}

const cAngleFunction StickAngleTable[kEntries] = {StickAngleFromNegY, StickAngleFromPosY, StickAngleFromPosX,
                                                  StickAngleFromNegX};

const cStickAngleSetting StickAngleSetting = {0, 1, 0};

float Heading(float x, float y)
{
    const cStickAngleSetting& s = StickAngleSetting;
    float angle = StickAngleTable[s.entry >= 0 && s.entry < kEntries ? s.entry : 0](x, y);
    if (s.negate == 1)
        angle = -angle;
    // atan2 gives -pi to pi; a stick held left, (-1000, 0), reads -pi/2 and becomes 3 pi/2.
    if (s.wrap == 1 && angle < 0.0f)
        angle += Hw::kTwoPi;
    return angle;
}

} // namespace StickAngle
