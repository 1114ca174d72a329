#include "gimmick/gm022b.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <cmath>

int gm022b::IsIdle(const cGameObj* gate)
{
    return gate != nullptr && gate->IsAction(cObj::kModeNormal, kIdleAction) ? 1 : 0;
}

void gm022b::StartMove(cGameObj* gate, int mode, float offset, float speed)
{
    if (gate == nullptr)
        return;
    gate->SetAction(cObj::kModeNormal, kMoveAction, 0, mode);
    HwDebugPrint("[gm022b] move %.1f at %.1f\n", static_cast<double>(offset), static_cast<double>(speed));
}

void gm022b::SetModeSpeed(cGameObj* gate, float speed)
{
    if (gate != nullptr)
        HwDebugPrint("[gm022b] mode speed %.1f\n", static_cast<double>(speed));
}

int gm022b::CheckLineUp(cGameObj* gate, cGameObj* const pieces[3], float angle)
{
    if (gate == nullptr || IsIdle(gate) == 0)
        return 0;
    constexpr float kDegrees = 57.29578f;
    for (int i = 0; i < 3; ++i) {
        if (pieces[i] == nullptr)
            return 0;
        const float yaw = pieces[i]->Angles().y * kDegrees;
        if (std::fabs(std::remainder(yaw - angle, 360.0f)) > kLineUpTolerance)
            return 0;
    }
    StartMove(gate, 0, -100.0f, 5.0f);
    return 1;
}
