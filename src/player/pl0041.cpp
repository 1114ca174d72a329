/*
 * Starts the partner's idle or pose 3 by naming the motion, clearing the velocity and then setting
 * the action, and offers a checked cast from a general object.
 */
#include "player/pl0041.h"

#include "hw/debug/HwDebug.h"

void pl0041::ResetIdle()
{
    motionName = kIdleMotion;
    bodyVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    SetAction(kModeNormal, 0, 0, 0);
    HwDebugPrint("[pl0041] idle\n");
}

void pl0041::StartPose3()
{
    motionName = kPose3Motion;
    bodyVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    ClearGround();
    SetAction(kModeNormal, 3, 0, 0);
    HwDebugPrint("[pl0041] pose 3\n");
}

pl0041* AsPl0041(cObj* object)
{
    // The id is compared before the cast; a null object or another id gives null.
    return object != nullptr && object->objId == pl0041::kId ? dynamic_cast<pl0041*>(object) : nullptr;
}
