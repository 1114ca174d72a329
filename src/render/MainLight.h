#pragma once
// The main light as the light list sets it: direction requests by priority,
// the target point, one value of the record and the room's light
// environment value (1.0 by default). The direction and the target are the
// scene's shadow light's (installed as hooks by the program); without them
// the last requests are only kept.

#include "platform/math/D3DXMath.h"

namespace MainLight {

struct cHooks {
    void (*setDirection)(const D3DXVECTOR3& direction, int priority) = nullptr;
    void (*setDirectionAngles)(float xDegrees, float yDegrees, int priority) = nullptr;
    void (*setTarget)(const D3DXVECTOR3& point) = nullptr;
};
void SetHooks(const cHooks& hooks);

void SetDirection(const D3DXVECTOR3& direction, int priority);
void SetDirectionAngles(float xDegrees, float yDegrees, int priority);
void SetTarget(const D3DXVECTOR3& point);
void SetValue(float value);
float GetValue();
void SetEnvironmentValue(float value);
float GetEnvironmentValue();

// The last requests, whether or not a hook took them.
struct cRequests {
    D3DXVECTOR3 direction{0.0f, 0.0f, 0.0f};
    int directionPriority = 0;
    float angles[2] = {0.0f, 0.0f};
    int anglesPriority = 0;
    D3DXVECTOR3 target{0.0f, 0.0f, 0.0f};
    int directions = 0;
    int angleRequests = 0;
};
const cRequests& LastRequests();
void ResetRequests();

} // namespace MainLight
