#pragma once
// The base of the player and of the player-shaped characters: an enemy
// object with a texture bank binding, six cloths, four mesh-group sets and
// a second motion player. Its operations come with the player.

#include "hw/graphic/cTextureBank.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/cEnemyObj.h"

class pl0000base : public cEnemyObj {
public:
    static constexpr int kCloths = 6;
    static constexpr int kMeshCtrls = 4;

    cTextureBank mTexBankA{};
    cCloth mCloth[kCloths];
    cMeshCtrl mMeshCtrl[kMeshCtrls];
    cMotion mCostumeMotion;
};
