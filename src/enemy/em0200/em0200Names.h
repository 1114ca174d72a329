#pragma once
// The names room 0x210 calls em0200 by. A room script hands a placed object
// of the id (an em0200, or in the room's tests a bare game object); on an
// em0200 they are its own skips: RestartAtStageA is SkipToArmsGone,
// RestartAtStageB is SkipToCorePhase, ResetParts is ApplyCorePhaseState.
// The stage words the boss room reads are one record of the stage state
// (Words): the boss stage reported, the end word of a bare object, the
// restart and parts-reset words.

#include <cstdint>

class cGameObj;

struct em0200Names {
    struct cStageWords {
        // The boss stage it reports (1 at its collapse, 4 as the core
        // opens), the end word a bare object of the id answers with, the
        // restart word its room raises and the parts-reset word.
        std::int32_t stage = 0;
        std::int32_t endWord = 0;
        std::int32_t restartWord = 0;
        std::int32_t partsReset = 0;
    };
    static cStageWords& Words();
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
