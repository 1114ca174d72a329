#pragma once
// gm0506, a prop of the gm05 range that plays its motion with an effect
// and is drawn only within 200 of the player (mesh flag 8 from 200 on).
// One action (others run 0).

#include "gimmick/gm05/RocketStructures.h"

#include <cstdint>

class gm0506 : public cRocketStructureObj {
public:
    using cRocketStructureObj::cRocketStructureObj;
    static constexpr std::uint32_t kId = 0x50506;
    static constexpr float kDrawRange = 200.0f;
    enum eAction : int { kActionCount = 1 };

    int Init() override;
    void Update() override;

private:
    void ExecPlay();
};

gm0506* AsGm0506(cObj* object);
