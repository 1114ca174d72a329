#pragma once
// Room 0x5b0, the last chapter's transit: the boss step ends when the
// player touches the marker gm0025, the planet set is let spawn, the player
// is sent along the line to its far end, then room 0x5c0 takes over. Each
// step starts once, guarded by the flag it sets first.

#include "scene/cRoom.h"

#include <cstdint>

class cR5b0 : public cRoom {
public:
    static constexpr int kRoom = 0x5b0;
    static constexpr int ePhaseChapter10Start = 0, ePhaseChapter10PlanetSeries = 1;
    static constexpr int kFlagStart = 3072, kFlagBossStart = 3073, kFlagBossEnd = 3074;
    static constexpr int kFlagPlanetStart = 3075, kFlagPlanetEnd = 3076, kFlagAtmosphere = 3077;
    static constexpr std::uint32_t kPlanetFirst = 0x50560, kPlanetLast = 0x50569, kPlanetBase = 0x50505;
    static constexpr float kNear = 0.5f, kFar = 74880.0f;
    static constexpr float kPlanetEndZ = 2990.0f;
    static constexpr int kNextRoom = 0x5c0;

    static void RegisterSceneFlags();

    const char* ClassName() const override { return "cR5b0"; }
    void BeginLoad() override;
    void Start() override;
    void Update() override;
    void Release() override;

    void BossTask(int);
    void PlanetTask(int);
    void AtmosphereTask(int);
    // The planet set's spawn hold released.
    void ReleasePlanetSet() const;

    std::int32_t roomWords[2];
};
