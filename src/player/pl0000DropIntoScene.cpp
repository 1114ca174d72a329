#include "player/pl0000.h"

void pl0000::DropIntoScene()
{
    constexpr float kDropSpeed = -0.2f;
    ClearGround();
    mVelocity = D3DXVECTOR4(0.0f, kDropSpeed, 0.0f, 1.0f);
    SetAction(kModeNormal, 11, 0, 2);
}
