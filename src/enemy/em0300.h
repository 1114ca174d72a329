#pragma once
// The airport boss em0300 and its ship companion em0304: least forms of
// what room 0x320 reads and commands. One record (tests set it); each
// command is logged.

#include <cstdint>

class cGameObj;

struct cEm0300State {
    std::int32_t playerHoldWord = 0;
    std::int32_t closeUpWord = 0;
    std::int32_t resumedCheckpoint = -1;
    std::int32_t eventPose = 0;
    std::int32_t left = 0;
};

class em0300 {
public:
    static constexpr std::uint32_t kId = 0x20300, kEm0304 = 0x20304;

    static cEm0300State& State();
    // The fight resumed at the stored checkpoint (1-6).
    static void ResumeCheckpoint(cGameObj* boss, int checkpoint);
    static void EnterEventPose(cGameObj* boss);
    static void Leave(cGameObj* boss);
};
