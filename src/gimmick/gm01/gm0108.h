#pragma once
// Two unseen hazards of stage area 1. The vent gm0108 bursts every 45
// frames (70 in slow motion) and keeps a pushing box in front of it, in
// slow motion only in frames 5-35 of its cycle; bit 0x20000 of room 0x130's
// flag word turns the push round. The trap trigger gm013f strikes with a
// sphere for a few frames chosen by its placement variant, some variants
// sending a player they hit sliding down the slope, and retires itself.

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;

class gm0108 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50108;
    static constexpr float kPeriod = 45.0f, kSlowPeriod = 70.0f, kFirstTimer = 3600.0f;
    static constexpr float kSlowFrom = 5.0f, kSlowTo = 35.0f, kLift = 4.0f;
    static constexpr int kPushType = 413, kPushPower = 100;
    static constexpr std::uint32_t kReverseBit = 0x20000;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    cAtHit* Push() const { return push_.Get(*this, 0); }

    // Room 0x130's flag word as the vents read it (no room sets its bit
    // 0x20000 yet).
    static std::atomic<std::uint32_t> roomFlags;

    float cycleTimer = kFirstTimer;
    // The push box was set this frame (tests read it).
    std::int32_t pushOn = 0;

private:
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> push_;
};

class gm013f : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5013f;
    static constexpr float kRetireCount = 100.0f, kRadius = 5.0f, kWideRadius = 10.0f, kWideHeight = -55.0f;
    enum eAction : int { kIdle = 0, kTrap = 1 };
    enum eStep : int { kBegin = 0, kStriking = 1, kDone = 2 };

    int Init() override;
    void Update() override;
    void PostUpdate() override {}

    // The variant's row: action, active length and direction.
    struct cTrapRow {
        std::int32_t action;
        float length;
        float direction[3];
    };
    static cTrapRow RowOf(int variant);
    // The variant's strike: type, power, along the direction, slope start.
    struct cStrike {
        std::int32_t type;
        std::int32_t power;
        bool directional;
        bool slopeStart;
    };
    static cStrike StrikeOf(int variant);

    cAtHit* Volume() const { return volume_.Get(*this, 0); }

    D3DXVECTOR4 direction{0.0f, 1.0f, 0.0f, 1.0f};
    float activeLength = 50.0f;
    float counter = 0.0f;
    std::int32_t idleDone = 0;
    // The sphere was set this frame (tests read it).
    std::int32_t volumeOn = 0;

private:
    cObjMemberCache<cAtHit, ObjMem::AtHit, 1> volume_;
};
