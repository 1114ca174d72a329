#include "effectobj/TargetMarker.h"

#include <cmath>

void TargetMarker::SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode)
{
    Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 1e-6f)
        TurnUpToward(D3DXVECTOR3(direction.x / length, direction.y / length, direction.z / length), 1.0f,
                     3.14159265f);
    if (mode != displayMode) {
        displayMode = mode;
        fadeFrames = 0.0f;
    }
    ++poses;
}
