#pragma once
// The base of the enemy weapons: a game object flagged as an enemy weapon,
// with two collision queries, an attack volume, time-scale channel 1, a
// place on the carry list and the throw and swing tuning of the weapon
// code, which fills in its seven appended operations. It answers the
// object queries' readiness and thrown tests.

#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "obj/ObjQueryTarget.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cEnemyWeapon : public cGameObj, public cObjQueryTarget {
public:
    static constexpr int kTimeChannel = 1;
    // The second query's filter.
    static constexpr std::uint32_t kSecondQueryFilter = 0x400001;
    static constexpr int kThrownAction = 2;

    cEnemyWeapon();

    int AllowsPlayerDamageMove() override { return damageMoveWord; }

    // The appended operations, at their defaults.
    virtual void WeaponOp1() {}
    virtual void WeaponOp2() {}
    virtual void WeaponOp3(int value) { static_cast<void>(value); }
    virtual int WeaponOp4() { return 0; }
    virtual int WeaponOp5() { return 0; }
    // The readiness test the object queries count.
    virtual int IsReady() { return 0; }
    virtual std::uint32_t GetHeldWord() { return heldWord; }

    int IsWeaponReady() override { return IsReady(); }
    // Action 2 with a parameter other than 1 and 2, for ids outside the
    // weapons that are never counted as thrown.
    int IsWeaponThrown() override;

    cColck colck[2];
    cAtHit atHit;
    float weaponFactors[3] = {1.0f, 1.0f, 1.0f};
    float smallFactors[2] = {0.08f, 0.08f};
    float largeFactors[3] = {0.8f, 0.8f, 0.8f};
    float factor = 0.3f;
    float angles[2] = {1.74533f, 0.349066f};
    std::int32_t counts[4] = {12, 12, 5, 4};
    std::int32_t mark = -1;
    std::int32_t damageMoveWord = 0;
    std::uint32_t heldWord = 0;
};
