#pragma once
// em0080's figure id0517: the twin as its own Init and CreateChildren set it
// up, posed "ra80.dat\pl0010_010.mot", under the reduced frame of its body
// steps (no action, no shot, no gauge); its own PostUpdate, then its two
// copies active and mesh 19 shown.

#include "enemy/em0080.h"
#include "event/figure/cFigureObj.h"

#include <cstdint>

class id0517 : public cFigureObj<em0080> {
public:
    using cFigureObj<em0080>::cFigureObj;
    static constexpr std::uint32_t kFigureId = 0xa0517;
    static constexpr int kShownMesh = 19;
    static constexpr std::int32_t kFallAction = 29;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override;
};
