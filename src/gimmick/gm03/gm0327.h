#pragma once
// gm0327, a gear of the crank: while the crank turns, its turn motion at
// the crank's frame (of 299, play flag 0x20000); while it settles its rest
// motion (of 18); otherwise as it was.

#include "gimmick/gm03/cCrankGear.h"

class gm0327 : public cCrankGear {
public:
    using cCrankGear::cCrankGear;
    static constexpr std::uint32_t kId = 0x50327;
    static constexpr float kTurnLength = 299.0f, kRestLength = 18.0f;
    static constexpr std::uint32_t kTurnFlags = 0x20000;

    int Init() override { return InitGear(kId, "gm0327", false, true); }
    void Update() override;
};
