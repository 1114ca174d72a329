#pragma once
// The glowing column gm0122: while shown it carries a looping effect and
// is solid only while slow motion runs or the player is protected; a push
// cylinder round it widens from 1 to 2.5 over 60 frames while the player
// stands in it, and snaps back when the player leaves.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;
class cObjHit;

class gm0122 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50122;
    static constexpr float kInside = 2.0f;
    static constexpr float kPushFrames = 60.0f;
    static constexpr float kPushRadius = 1.0f, kPushGrowth = 1.5f, kPushHeight = 20.0f;
    static constexpr int kGlowRoom = 0x320, kGlowKey = 0;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;

    cObjHit* Push() const { return push_.Get(*this, 0); }

    cHitScr* collisionMesh = nullptr;
    std::int32_t glow = 0;
    float pushTimer = 0.0f;
    float pushGrowing = 0.0f;
    // The push cylinder's radius this frame.
    float pushRadius = kPushRadius;
    cOwnEffectBank bank;

private:
    cObjMemberCache<cObjHit, ObjMem::ObjHit, 1> push_;
};
