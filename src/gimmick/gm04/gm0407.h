#pragma once
// A vent: at random moments it erupts for 120-300 frames with a column of
// damage between its bones 0 and 1; otherwise two small spheres on those
// bones hurt. After a hit it holds back for 240 frames while the player
// stays within 2 units of where it was hit. An eruption takes one of room
// 0x400's five places (VentEruptionClaim) and gives it back as it ends.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;

class gm0407 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50407;
    static constexpr int kAttackType = 372, kAttackPower = 50;
    static constexpr float kReArm = 240.0f, kStillReach = 2.0f, kLowestBone = -8.0f;
    enum eAction : std::int32_t { kActionVent, kActionCount };

    int Init() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override;
    void Release() override;

    // Erupts for the frames (the place already taken).
    void Erupt(int frames);
    cAtHit* AttackA() const;
    cAtHit* AttackB() const;

    float reArm = 0.0f;
    std::int32_t countdown = 0;
    std::int32_t erupting = 0;
    D3DXVECTOR4 remembered{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t counter = 0;
    // 1 while it holds one of the room's places.
    std::int32_t claimed = 0;
    cHitScr* collisionMesh = nullptr;

private:
    void ExecVent();
    void TryErupt();
    void UpdateAttacks();
    D3DXVECTOR4 BonePoint(int bone);
    void EndEruption();
};
