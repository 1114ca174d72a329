#include "enemy/em0300.h"

#include "enemy/cLinkedPartnerOps.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace em0300_stand {
constexpr float kAhead = 83.0f, kUp = 1.0f, kSideTurn = 2.0943952f;
} // namespace em0300_stand

cEm0300State& em0300::State()
{
    static cEm0300State state;
    return state;
}

void em0300::ResumeCheckpoint(cGameObj* boss, int checkpoint)
{
    if (boss == nullptr)
        return;
    State().resumedCheckpoint = checkpoint;
    HwDebugPrint("[em0300] resume at checkpoint %d\n", checkpoint);
}

void em0300::EnterEventPose(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    State().eventPose = 1;
    HwDebugPrint("[em0300] event pose\n");
}

void em0300::Leave(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    State().left = 1;
    HwDebugPrint("[em0300] leaves\n");
}

int em0300::GetPlayerStandPoint(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation)
{
    using namespace em0300_stand;
    if (boss == nullptr || position == nullptr || rotation == nullptr)
        return 0;
    const cLinkedPartnerOps* ops = LinkedPartnerOps(boss);
    const int side = ops != nullptr ? ops->bossLink.side : 0;
    const float turn = side == 1 ? -kSideTurn : side == 2 ? kSideTurn : 0.0f;
    const float heading = WrapAngle(boss->Angles().y + turn);
    const D3DXVECTOR4& at = boss->Position();
    *position = D3DXVECTOR4(at.x + std::sin(heading) * kAhead, at.y + kUp, at.z + std::cos(heading) * kAhead, 1.0f);
    *rotation = D3DXVECTOR4(0.0f, WrapAngle(heading + 3.14159265f), 0.0f, 1.0f);
    return 1;
}

void em0300::StartAction35(cGameObj* boss)
{
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(boss))
        ops->StartAction35();
    else if (boss != nullptr)
        HwDebugPrint("[em0300] action 35\n");
}
