#pragma once
// Room 0x1a0's cloth figure gm01d6: two cloths and the prop weapon wp0202
// on bone 4. It plays its own motions (or em0020's "em0020_400" from its
// pack), hits the player through attack volumes built from its sequences'
// windows, and fades while the camera is within 2 units of bone 0. The room
// script places it, attaches it to the vehicle form gm01e2 and plays its
// motions by name.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "model/cSeqPlayer.h"

#include <cstdint>

class cAtHit;
class cCloth;

class gm01d6 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501d6;
    static constexpr std::uint32_t kWeaponId = 0x30202;
    static constexpr int kTimeChannel = 2;
    static constexpr int kActionCount = 3;
    enum eAction : int { kActionPlay = 0, kActionWalk = 1, kActionDrop = 2 };
    static constexpr int kCloths = 2, kVolumes = 5;
    static constexpr float kHopStart = 247.0f, kHopSpeed = 1.3f, kHopStep = 9.0f;
    static constexpr int kHopSeqFlag = 2, kAimSeqFlag = 3;
    static constexpr float kDropHeight = 500.0f;
    static constexpr float kDropTimer = 121.0f;
    static constexpr int kTypeA = 331, kTypeB = 267;
    static constexpr float kFadeDistance = 2.0f;
    static constexpr int kWeaponBone = 4, kCentreBone = 23;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override;
    void Enable() override;
    void UpdateFade() override;

    // What the room scripts call: follow the parent's bone (-1 its root), or
    // stop following.
    void AttachTo(cGameObj* parent, int bone);
    void Detach();

    cCloth* Cloth(int n) const;
    cAtHit* AttackA(int n) const;
    cAtHit* AttackB(int n) const;
    cGameObj* Weapon() const;
    std::int32_t Parameter() const { return static_cast<std::int32_t>(spawnWordA); }

    cObjRef weapon;
    std::int32_t hops = 0;
    float timer = 0.0f;
    float alpha = 1.0f;
    float lastAlpha = 1.0f;
    float brightness = 1.0f;
    std::int32_t clothLoaded = 0;
    std::int32_t volumesBuilt = 0;
    SeqWindow windows[kVolumes] = {};

private:
    void ActPlay();
    void ActWalk();
    void ActDrop();
    void ActNone() {}
    // Y angle toward the player taken into the parent's attach bone; the
    // point, or false without a parent or a player.
    bool AimAtPlayer(D3DXVECTOR4* local);
    int StepRooted();
};

gm01d6* AsGm01d6(cObj* object);
