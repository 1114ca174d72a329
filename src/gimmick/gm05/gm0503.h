#pragma once
// gm0503, the second collapsing structure of room 0x5a0: stages 0-5 of its
// pack's motions, held while the room sets `holdMotion`; stage 1 runs on to
// 2, stage 3 (with its effect and cue) on to 4, and in stage 5 bone 1 turns
// toward the player, held or not. Actions above 5 run 0.

#include "gimmick/gm05/RocketStructures.h"

#include <cstdint>

class cCollider;

class gm0503 : public cCollapsingStructureObj {
public:
    using cCollapsingStructureObj::cCollapsingStructureObj;
    static constexpr std::uint32_t kId = 0x50503;
    enum eAction : int { kActionCount = 6 };
    static constexpr int kCueStage3 = 671;
    static constexpr float kCueDepth = 870.0f;
    static constexpr float kColliderDown = 856.5f, kColliderUp = 860.0f;

    int Init() override;
    void Update() override;

    void SetAction5() { SetAction(kModeNormal, 5, 0, 0); }

    // In (room): no stage advances its motion.
    std::int32_t holdMotion = 0;
    cCollider* colliders[2] = {};

private:
    void ExecStage0();
    void ExecStage1();
    void ExecStage2();
    void ExecStage3();
    void ExecStage4();
    void ExecStage5();
};

gm0503* AsGm0503(cObj* object);
