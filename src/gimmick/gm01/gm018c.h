#pragma once
// The flag-driven machine gm018c of room 0x120: it runs its looping motion
// while scene flag 9 or 10 of the room is set, with a room sound at frame
// 60 of every fourth cycle, and stops where it is when both clear.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm018c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5018c;
    enum eAction : int { kWait = 0, kRun = 1, kActionCount = 2 };
    static constexpr int kRoom = 0x120, kFlagA = 9, kFlagB = 10;
    static constexpr float kSoundFrame = 60.0f;
    static constexpr int kSoundCue = 582, kSoundEvery = 4;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    // The room's sound at the machine, unless the game's silence bits are
    // set.
    void PlayCycleSound();
    static int FlagsOn();

    // Counts 0-3, one a pass of frame 60.
    std::int32_t cycle = 0;
    // Room sounds played (tests read it).
    std::int32_t soundsPlayed = 0;

private:
    void ActWait();
    void ActRun();
};
