#include "enemy/em00d0.h"

#include "hw/math/HwAngle.h"

#include <cmath>

namespace {

constexpr float kStandAhead = 83.0f, kStandUp = 1.0f;
constexpr float kSideTurn = 2.0943952f, kFaceBack = 3.14159265f;

} // namespace

const cModelNode* em00d0::GrabNode()
{
    const auto i = static_cast<std::uint32_t>(grabNodeIndex);
    if (i >= static_cast<std::uint32_t>(kGrabNodes) || grabNodes[i] < 0)
        return nullptr;
    return GetBone(grabNodes[i]);
}

void em00d0::GetPlayerStandPoint(D3DXVECTOR4* position, float* yaw)
{
    const float own = Angles().y;
    const float turn = side == 1 ? -kSideTurn : side == 2 ? kSideTurn : 0.0f;
    const float heading = own + turn;
    const D3DXVECTOR4& at = Position();
    *position = D3DXVECTOR4(at.x + std::sin(heading) * kStandAhead, at.y + kStandUp,
                            at.z + std::cos(heading) * kStandAhead, 1.0f);
    *yaw = WrapAngle(heading + kFaceBack);
}
