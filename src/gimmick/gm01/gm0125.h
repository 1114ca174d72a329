#pragma once
// The hanging weight gm0125: 15 hit points counted down by hits; at 0 it
// falls with a deadly sphere under it until the segment under its bone 1
// meets the ground. Variant 1 is the second model of its pack.

#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cDmgWk;
class cHitScr;

class gm0125 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50125;
    static constexpr int kHitPoints = 15;
    static constexpr int kTimeChannel = 3;
    static constexpr int kActionCount = 4;
    enum eAction : int { kActionStill, kActionHit, kActionFalling, kActionLanded };
    static constexpr float kGravity = 0.007f, kMaxFall = 0.5f;
    static constexpr int kAttackType = 12, kAttackPower = 9999;
    static constexpr float kAttackRadius = 4.0f;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cDmgWk* Capsule() const { return capsule_.Get(*this, 0); }
    cAtHit* Attack() const { return attack_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t hitImmune = 0;
    // The attack sphere was set this frame (tests read it).
    std::int32_t attackOn = 0;

private:
    void ActStill();
    void ActHit();
    void ActFalling();
    void ActLanded();
    void Settle();
    cObjMemberCache<cDmgWk, ObjMem::DmgWk, 1> capsule_;
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> attack_;
};

// The object as that class, or null.
gm0125* AsGm0125(cObj* object);
