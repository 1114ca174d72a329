#pragma once
// The quadruped boss em0400: least forms of the operations room 0x420
// calls. Its state is one record (whatever was last stored; tests set it);
// each command is logged. Its stages and motions come with the family.

#include <cstdint>

class cGameObj;

struct cEm0400State {
    std::int32_t firstStageDone = 0;
    std::int32_t swimming = 0;
    std::int32_t finalForm = 0;
    std::int32_t fullHealth = 0;
    std::int32_t resumes = 0;
    std::int32_t finalForms = 0;
    std::int32_t diveFinished = 0;
    std::int32_t stateBits = 0;
};

class em0400 {
public:
    static constexpr std::uint32_t kId = 0x20400;
    static constexpr std::int32_t kResumeHp = 80000, kFinalHp = 20000, kFinalAction = 66;
    static constexpr std::uint32_t kFinalCheckpoint = 4;

    static cEm0400State& State();
    // The fight resumed at the progress record's checkpoint: hit points
    // 80000.
    static void ResumeCheckpoint(cGameObj* boss);
    // Into the final form (action 66; hit points 20000 with the flag or at
    // full health); the boss checkpoint becomes 4.
    static void EnterFinalForm(cGameObj* boss, int fullHealth);
    static int IsFirstStageDone(const cGameObj* boss);
    static int IsSwimming(const cGameObj* boss);
    // Soft event 1's codes: 0 the dive finished, 1 and 2 two state bits.
    static void OnDiveCode(cGameObj* boss, int value);
};
