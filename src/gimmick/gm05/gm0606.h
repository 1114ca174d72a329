#pragma once
// gm0606, the plain step blocks: every block triggers, a block shakes 90
// frames and drops straight down. Far from the player (200 or more) its
// meshes take draw flag 8.

#include "gimmick/gm05/cStepBlocksObj.h"

#include <cstdint>

class gm0606 : public cStepBlocksObj {
public:
    using cStepBlocksObj::cStepBlocksObj;
    static constexpr std::uint32_t kId = 0x50606;
    static constexpr float kShakeFrames = 90.0f;
    static constexpr float kFarDistance = 200.0f;

    void Update() override;

    void ExecRun();

protected:
    float PlayerHeight() const override;
    int ShakeDone(int i) override;
    void OnRelease(int i) override;
    void Fall(int i, cModelNode& bone) override;
};

gm0606* AsGm0606(cObj* object);
