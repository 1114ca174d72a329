#pragma once
// A cloth tassel: hits on its damage sphere (bone 8) and the player's body
// walking into it push its cloth, each at most six frames in a row (a
// standing player pushes it again only after leaving its reach); eight
// heavy body volumes on bones 0-7 keep bodies out.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCloth;
class cDmgWk;
class cObjHit;

class gm0428 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50428;
    static constexpr int kBodies = 8, kTipBone = 8, kMostPushes = 5;
    static constexpr float kClothWeight = 0.5f, kBodyWeight = 9.99999e7f;
    static constexpr float kReach = 1.5f, kLift = 1.5f, kPlayerPush = 0.25f, kHitPush = 0.5f;

    int Init() override;
    void PreUpdate() override { PushByHit(); }
    void Update() override;
    void PostUpdate() override {}
    void UpdateCloth() override;

    void PushByHit();
    void PushByPlayer();
    int LoadCloth();
    void AddVelocity(const D3DXVECTOR4& v);
    cCloth* Cloth() const;
    cObjHit* Body(int n) const;
    cDmgWk* Volume() const;

    std::int32_t playerPushes = 0;
    std::int32_t hitPushes = 0;
};
