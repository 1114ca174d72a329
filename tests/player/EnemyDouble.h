#pragma once
// An enemy for the player's damage tests: one attack volume the test
// scripts (type, power, knock strength, slow length, an own direction),
// registered in the real attack list so that the player's hurt volumes
// find it in their own query.

#include "hit/cAtHit.h"
#include "obj/cEnemyObj.h"

namespace player_test {

class cEnemyDouble : public cEnemyObj {
public:
    // Target filter 2: the player's side only.
    void Strike(int type, int power, const D3DXVECTOR4& at, float radius, float knock = 0.0f, int slowLength = 0,
                const D3DXVECTOR4* direction = nullptr)
    {
        attack.SetTypePower(type, power, knock);
        attack.carriedValue = slowLength;
        if (direction != nullptr)
            attack.SetSphereDir(2, &hitOwner, at, radius, *direction);
        else
            attack.SetSphere(2, &hitOwner, at, radius);
    }
    cAtHit attack;
};

} // namespace player_test
