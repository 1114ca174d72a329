#pragma once
// The boss figures of the model viewer: id060a, em0510 as its own Init and
// CreateChildren set it up, posed "em0510.dat\em0510_000.mot", under the
// reduced frame of its body steps (the frame state, its three part motion
// players, the ground) with no action, query or attack volume.

#include "enemy/em0510.h"
#include "event/figure/cFigureObj.h"

#include <cstdint>

class id060a : public cFigureObj<em0510> {
public:
    using cFigureObj<em0510>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa060a;
    static constexpr int kPosedTimeChannel = 2;
    void CreateChildren() override;
    void Update() override;
};
