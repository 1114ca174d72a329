#pragma once
// The wind boss em0200: least forms of the operations room 0x210 calls.
// Its words are the one record of Em0200Words (camera/Em0200Words.h); the
// stage word there stands for the progress record's boss stage word.

#include <cstdint>

class cGameObj;

class em0200 {
public:
    static constexpr std::uint32_t kId = 0x20200;
    static constexpr std::int32_t kRestartHealth = 60000;
    static constexpr std::int32_t kStageAAction = 35, kStageBAction = 37;
    static constexpr std::int32_t kPlayerStageA = 445, kPlayerStageB = 446;

    // Its parts reset and the parts-reset word raised; health and action kept.
    static void ResetParts(cGameObj* boss);
    // Health 60000, the player into action 445 (A) or 446 (B), the boss
    // into action 35 (A) or 37 with its parts reset first (B).
    static void RestartAtStageA(cGameObj* boss);
    static void RestartAtStageB(cGameObj* boss);
    static int EndWord(const cGameObj* boss);
    // The boss stage word: what it reports, and the report itself.
    static int StageWord();
    static void ReportStage(int stage);
};
