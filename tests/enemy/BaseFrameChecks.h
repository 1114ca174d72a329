#pragma once
// Checks the enemies' tests share on base frames: an object tilted about
// z, and a turn of its base frame that must keep its bone 0 in place.

#include "model/node/cModelNode.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

namespace enemytest {

// The object's base rotation turned by `angle` about z (and its inverse);
// the rotation set.
inline D3DXMATRIX TiltBase(cGameObj& object, float angle)
{
    D3DXMATRIX tilted;
    D3DXMatrixRotationZ(&tilted, angle);
    object.SetRotationMatrix(tilted);
    object.RebuildInverseRotation();
    return tilted;
}

// A player hit of the type: the hit stop it gives (by the type, the
// player's action 0 giving none) and whether its class (16) launches the
// enemy into the player's base frame.
struct cHitStopCase {
    int type;
    float hitStop;
    bool launched;
};
inline constexpr cHitStopCase kHitStopCases[] = {{40, 9.0f, false}, {13, 4.0f, true}};

// The player at its action 0 with its base frame tilted 0.5 about z.
inline D3DXMATRIX TiltedIdlePlayer(cGameObj& player)
{
    player.action = 0;
    return TiltBase(player, 0.5f);
}

// Tilted a good way off upright, `turn` must change the base frame and
// leave bone 0 where it stood.
template <class Turn>
void ExpectTurnKeepsBoneZero(cGameObj& object, Turn turn)
{
    const D3DXMATRIX tilted = TiltBase(object, 1.2f);
    object.UpdateMatrices();
    const cModelNode* bone = object.GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 before(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const D3DXVECTOR4 d = before - object.Position();
    ASSERT_GT(d.x * d.x + d.y * d.y + d.z * d.z, 0.01f) << "bone 0 off the position";
    turn();
    object.UpdateMatrices();
    EXPECT_NE(object.RotationMatrix()._22, tilted._22) << "it turned";
    EXPECT_NEAR(bone->world._41, before.x, 1e-3f);
    EXPECT_NEAR(bone->world._42, before.y, 1e-3f);
    EXPECT_NEAR(bone->world._43, before.z, 1e-3f);
}

} // namespace enemytest
