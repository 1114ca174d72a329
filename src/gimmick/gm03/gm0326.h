#pragma once
// gm0326, a gear of the crank: while the crank turns, its motion at the
// crank's smooth frame (of 1199).

#include "gimmick/gm03/cCrankGear.h"

class gm0326 : public cCrankGear {
public:
    using cCrankGear::cCrankGear;
    static constexpr std::uint32_t kId = 0x50326;
    static constexpr float kLength = 1199.0f;

    int Init() override { return InitGear(kId, "gm0326", false, true); }
    void Update() override;
};
