#pragma once
// A motion stage object with two damage volumes and the swing tuning of
// its classes, and one operation of their own.

#include "gimmick/base/cGimmickObj.h"
#include "hit/cDmgWk.h"

#include <cstdint>

class cSwingDoorObj : public cGimmickObj {
public:
    virtual void MotionExOp() {}

    std::uint32_t exWords[3] = {};
    float swingStep = 0.0349066f; // 2 degrees
    cDmgWk dmgWk[2];
    float swingReach = 3.0f;
    float swingLimit = 1.0471976f; // 60 degrees
    float swingScale = 1.0f;
    std::uint32_t swingOn = 1;
    float swingDistance = 32.0f;
    std::uint32_t swingWord = 0;
};
