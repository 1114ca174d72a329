/*
 * Holds one shared request record: Request overwrites and counts it only while Install has
 * switched it on, and each Install call, on or off, clears it.
 */
#include "player/SpeedEffect.h"

namespace SpeedEffect {

namespace {

int gSpeedEffectOn = 0;
cRequest gSpeedEffectLast;

} // namespace

void Request(float factor, float high, float low)
{
    if (gSpeedEffectOn == 0)
        return;
    gSpeedEffectLast.factor = factor;
    gSpeedEffectLast.high = high;
    gSpeedEffectLast.low = low;
    ++gSpeedEffectLast.count;
}

void Install(int on)
{
    gSpeedEffectOn = on;
    gSpeedEffectLast = cRequest{};
}

const cRequest& Last()
{
    return gSpeedEffectLast;
}

} // namespace SpeedEffect
