#pragma once
// The vents of room 0x140 (et0200 blows down, et0201 up): while the room's
// lava-spot window is open (flag 642 set, 643 clear) each vent bursts every
// 120-180 frames with the room's effect and cue, and its jet, an attack
// capsule, grows from nothing to full length over 35 frames.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class et0200 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60200, kEt0201 = 0x60201;
    static constexpr std::uint32_t kRoomBank = 0xF140;
    // The room's flags 642 and 643 (bits 0x20000000 and 0x10000000 of its
    // flag word): the vents run between them.
    static constexpr int kWindowOpen = 642, kWindowShut = 643;
    static constexpr int kTimeChannel = 3;
    static constexpr float kAttackFrames = 35.0f;
    static constexpr float kVibrationRange = 17.0f;
    static constexpr int kAttackType = 413, kAttackPower = 50;

    int Init() override;
    void Update() override;
    void PostUpdate() override;

    void ExecIdle();
    void Burst();
    void UpdateAttack();
    bool BlowsUp() const { return objId == kEt0201; }
    cAtHit* Attack() const;

    float burstTimer = 0.0f;
    float attackTimer = 0.0f;
    // Bursts that shook the pad (the player within 17 units).
    std::int32_t vibrations = 0;
    std::int32_t bursts = 0;
};
