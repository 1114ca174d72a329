#pragma once
// A bullet sent back from an object along a direction (a reflected player
// shot). Stand-in until the player's bullet objects exist: nothing is
// created; every call is counted and the last one kept for the tests.

#include "platform/math/D3DXMath.h"

class cObj;

struct AimedBulletCall {
    const cObj* owner = nullptr;
    int type = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 direction{0.0f, 0.0f, 0.0f, 0.0f};
    const cObj* attacker = nullptr;
};

void SpawnAimedBullet(const cObj* owner, int type, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                      const cObj* attacker);
int AimedBulletCount();
AimedBulletCall LastAimedBullet();
void ResetAimedBullets();
