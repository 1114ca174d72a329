#pragma once
// The hit switch gm0025: one hurt capsule that refuses attack types 0-9;
// hit by the player in a frame its capsule is struck with the player within
// 6 units (or with no player at all). Rooms and the scene poll the word.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class gm0025 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50025;
    static constexpr float kTouchRange = 6.0f;
    static constexpr int kRejectedTypes = 10;

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void Release() override { cRoomObj::Release(); }

    int IsHitByPlayer() const { return hitByPlayer != 0 ? 1 : 0; }
    cDmgWk* HurtVolume() const;

    // The rooms' read: IsHitByPlayer of a gm0025, 0 for null or another
    // class; a test's query stands in while set (null restores it).
    static int IsTouched(cObj* marker);
    using TouchQuery = int (*)(cObj* marker);
    static void SetTouchQuery(TouchQuery query);

    cHitScr* collisionMesh = nullptr;
    std::uint32_t hitByPlayer = 0;
};
