/*
 * Starts the player falling into a scene: clears the ground contact, sets a small downward
 * velocity, then starts action 11.
 */
#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"

void pl0000::DropIntoScene()
{
    constexpr float kDropSpeed = -0.2f;
    ClearGround();
    mVelocity = D3DXVECTOR4(0.0f, kDropSpeed, 0.0f, 1.0f);
    SetAction(kModeNormal, 11, 0, 2);
}

void pl0000::RetireSummons(int flag)
{
    HwDebugPrint("[pl0000] summons retired (%d)\n", flag);
}
