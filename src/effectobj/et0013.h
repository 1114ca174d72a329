#pragma once
// The ground wave (et0013): an invisible object made in rings (em0040,
// em0042, et0003's bursting bomb, the player's weapon moves) that crawls
// forward along floors, slopes and walls, turns toward its goal or wanders
// every 10 to 20 frames, drops its trail effect every 2 frames, carries a
// small attack sphere and ends after 120 frames, on its first hit, or when
// the player's guard blocks it (kCommandBlocked through its queue).

#include "obj/EspHandle.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class et0013 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60013;
    static constexpr float kLifeFrames = 120.0f;
    static constexpr float kTrailFrames = 2.0f;
    static constexpr float kFirstHeadingFrames = 10.0f;
    static constexpr int kNoEffect = -1;
    static constexpr int kNoSound = -1;
    static constexpr int kStart = 0, kTravel = 1, kEnded = 10;
    // The loop sound of the enemy waves: this entry of 0x20040's table.
    static constexpr int kLoopSound = 115;
    static constexpr std::uint32_t kLoopSoundOwner = 0x20040;
    // The player's guard blocked the wave (its recoilRequest set).
    static constexpr std::int32_t kCommandBlocked = 0x7e91;
    // The probes' collision filter and the height of the wave's centre.
    static constexpr std::uint32_t kProbeFilter = 0x40006a;
    static constexpr float kLift = 0.3f;

    // What a spawn variant carries: 0 and every value above 4 (or below 0)
    // are em0040's.
    struct cVariant {
        std::uint32_t bank;
        int start, trail, end;
        int loopSound;
        int attackType, power;
        float radius;
        int filter;
        // The player's waves never hit the player and seek any target.
        bool playerSide;
        float speed;
        int channel;
    };
    static cVariant VariantOf(int variant, int room);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    float Lifetime() const { return lifetime; }
    float HeadingTimer() const { return headingTimer; }
    float Speed() const { return speed; }
    std::uint32_t LoopSound() const { return loopSound; }
    int Step() const { return step; }
    cAtHit* WaveHit() const { return waveHit; }
    const cVariant& Row() const { return row; }
    // The start effect's handle.
    const EspHandle& StartEffect() const { return effect; }

    std::int32_t recoilRequest = 0;
    // The trail effect's countdown.
    float actionTimer = 0.0f;

private:
    // The loop sound faded over the frames and forgotten.
    void StopLoop(float frames);
    // The ends of travel: true when the wave retired this frame.
    bool EndOnHit();
    bool EndOnExpiry();
    void Steer();
    void Move();
    // The three probes, first hit wins: ahead, below, below and behind.
    void FollowSurface();
    // Onto the hit's surface, 0.3 from the hit point toward the point.
    void SnapToward(const D3DXVECTOR4& point);
    void BuildAttack();

    cAtHit* waveHit = nullptr;
    cColck* groundProbe = nullptr;
    EspHandle effect;
    cVariant row{};
    float speed = 0.0f;
    float lifetime = 0.0f;
    float headingTimer = 0.0f;
    std::uint32_t loopSound = 0;
};

// The object as an et0013, or null when it is none.
et0013* AsEt0013(cObj* object);
