/*
 * Room requests are noted in one static record shared by all callers, with the boss pointer merely
 * tested for null, while the stand point and action 35 go through the object's partner ops.
 */
#include "enemy/em0300.h"

#include "enemy/LinkedPartnerRules.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"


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
    // A 0 return leaves both outputs unwritten, so callers must test it before using them.
    if (boss == nullptr || position == nullptr || rotation == nullptr)
        return 0;
    const cLinkedPartnerOps* ops = LinkedPartnerOps(boss);
    float yaw = 0.0f;
    // An object without partner ops is treated as side 0.
    PartnerStandPoint(*boss, ops != nullptr ? ops->bossLink.side : 0, position, &yaw);
    *rotation = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
    return 1;
}

void em0300::StartAction35(cGameObj* boss)
{
    // Without partner ops no action starts; a non-null boss is just logged.
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(boss))
        ops->StartAction35();
    else if (boss != nullptr)
        HwDebugPrint("[em0300] action 35\n");
}
