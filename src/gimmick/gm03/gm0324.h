#pragma once
// gm0324, a gear of the crank: while the crank turns, its turn motion at
// the crank's frame (of 299); while it settles its rest motion (of 19);
// else frame 0. Inactive from Init.

#include "gimmick/gm03/cCrankGear.h"

class gm0324 : public cCrankGear {
public:
    using cCrankGear::cCrankGear;
    static constexpr std::uint32_t kId = 0x50324;
    static constexpr float kTurnLength = 299.0f, kRestLength = 19.0f;

    int Init() override { return InitGear(kId, "gm0324", true, false); }
    void Update() override;
};
