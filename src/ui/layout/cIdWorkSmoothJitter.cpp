/*
 * Lets the base class pick jitter offsets, then moves the position towards them in limited steps,
 * holding back the next pick until the target is reached.
 */
#include "ui/layout/cIdWorkSmoothJitter.h"

#include "ui/layout/IdTypeParam.h"

#include <algorithm>

namespace {

constexpr std::size_t kGlideSpeedAt = 84;
constexpr float kGlideUnit = 0.01f;
// Taken off the last fire once an offset is reached, so a new one is drawn
// soon.
constexpr float kGlideRefire = 60.0f;

// Stops exactly on the target: from 1 to 4 by 2 gives 3, then 4.
float GlideTowards(float from, float to, float step)
{
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

} // namespace

void cIdWorkSmoothJitter::UpdatePositionJitter()
{
    const float x = positionJitter[0], y = positionJitter[1];
    const float step = static_cast<float>(IdTypeShort(node, kGlideSpeedAt)) * kGlideUnit;
    cIdWorkBase::UpdatePositionJitter();
    // A value changed by the base call is a new target; otherwise the old one stands.
    if (positionJitter[0] != x)
        targetX = positionJitter[0];
    if (positionJitter[1] != y)
        targetY = positionJitter[1];
    positionJitter[0] = GlideTowards(x, targetX, step);
    positionJitter[1] = GlideTowards(y, targetY, step);
    const float targets[2] = {targetX, targetY};
    for (int axis = 0; axis < 2; ++axis) {
        const int row = kJitterPositionX + axis;
        // Exact comparison works because GlideTowards returns the target itself on arrival.
        if (positionJitter[axis] != targets[axis])
            jitterLastFire[row] = jitterClocks[row];
        else
            jitterLastFire[row] -= kGlideRefire;
    }
}
