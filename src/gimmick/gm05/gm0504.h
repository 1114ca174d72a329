#pragma once
// gm0504, the last collapsing structure of room 0x5a0: stages 0-5 of its
// pack's motions. Stage 5 stops itself at frame 1000 until the room sets
// `release`, runs faster before it while `boost` is set and from it asks
// the room for slow time (`slowScale` 0.1, else 1.0); at frame 1200 its
// collision mesh's group 0 comes on. SkipToEnd shows its last pose.
// Actions above 5 run 0.

#include "gimmick/gm05/RocketStructures.h"

#include <cstdint>

class cCollider;

class gm0504 : public cCollapsingStructureObj {
public:
    using cCollapsingStructureObj::cCollapsingStructureObj;
    static constexpr std::uint32_t kId = 0x50504;
    enum eAction : int { kActionFinal = 5, kActionCount = 6 };
    static constexpr int kStepSkipped = 10;
    static constexpr float kHoldFrame = 1000.0f, kGroundFrame = 1200.0f;
    static constexpr float kBoostExtra = 3.0f, kSlowScale = 0.1f;
    static constexpr float kColliderRadius = 60.0f, kColliderFrom = 319.0f, kColliderTo = 282.7f;

    int Init() override;
    void Update() override;

    void SetAction5() { SetAction(kModeNormal, kActionFinal, 0, 0); }
    // The last stage's last pose; its body then does nothing.
    void SkipToEnd();

    // Set by stage 5 at frame 1000 and cleared while `release` is set;
    // while set no stage advances its motion.
    std::int32_t holdMotion = 0;
    // In: stage 5 neither advances nor counts.
    std::int32_t freezeMotion = 0;
    // Out: stage 5 is past frame 1000 while `boost` is set (cleared each
    // frame).
    std::int32_t boostSignal = 0;
    // In: before frame 1000 stage 5 runs three faster.
    std::int32_t boost = 0;
    std::int32_t past1000 = 0;
    // In: stage 5 runs on past frame 1000.
    std::int32_t release = 0;
    // Out: the room's slow-time scale, 1.0 or 0.1 (never 0).
    float slowScale = 1.0f;
    cCollider* collider = nullptr;

private:
    void ExecStage0();
    void ExecStage1();
    void ExecStage2();
    void ExecStage3();
    void ExecStage4();
    void ExecFinal();
};

gm0504* AsGm0504(cObj* object);
