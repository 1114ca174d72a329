/*
 * Records the latest requests for the main light and passes direction, angles and target on to the
 * hooks that are set. The record is written before the hook runs, so a hook that calls
 * LastRequests already sees the new request. The two plain values stay outside the record and
 * reach no hook.
 */
#include "render/MainLight.h"

namespace MainLight {
namespace {

cHooks gHooks;
cRequests gRequests;
float gValue = 0.0f;
float gEnvironment = 1.0f;

} // namespace

void SetHooks(const cHooks& hooks)
{
    gHooks = hooks;
}

void SetDirection(const D3DXVECTOR3& direction, int priority)
{
    gRequests.direction = direction;
    gRequests.directionPriority = priority;
    // Counting lets a repeat of the same direction be told from no request.
    ++gRequests.directions;
    if (gHooks.setDirection != nullptr)
        gHooks.setDirection(direction, priority);
}

void SetDirectionAngles(float xDegrees, float yDegrees, int priority)
{
    gRequests.angles[0] = xDegrees;
    gRequests.angles[1] = yDegrees;
    gRequests.anglesPriority = priority;
    ++gRequests.angleRequests;
    if (gHooks.setDirectionAngles != nullptr)
        gHooks.setDirectionAngles(xDegrees, yDegrees, priority);
}

void SetTarget(const D3DXVECTOR3& point)
{
    gRequests.target = point;
    if (gHooks.setTarget != nullptr)
        gHooks.setTarget(point);
}

void SetValue(float value)
{
    gValue = value;
}

float GetValue()
{
    return gValue;
}

void SetEnvironmentValue(float value)
{
    gEnvironment = value;
}

float GetEnvironmentValue()
{
    return gEnvironment;
}

const cRequests& LastRequests()
{
    return gRequests;
}

void ResetRequests()
{
    // Hooks and the two plain values are kept.
    gRequests = cRequests{};
}

} // namespace MainLight
