#pragma once
// A stage object that creates an effect object and one other object and
// holds them on a bone of its own, with an offset; the progress flag is set
// when the held object is taken. Freshly built it holds nothing.

#include "obj/cRoomObj.h"

#include <cstdint>

class cHolderObj : public cRoomObj {
public:
    static constexpr std::int32_t kNoFlag = -1;
    static constexpr std::int32_t kNoBone = -1;

    cObj* effectObject = nullptr;
    cObj* heldObject = nullptr;
    std::int32_t progressFlag = kNoFlag;
    std::uint32_t holdState[2] = {};
    std::int32_t holdBone = kNoBone;
    D3DXVECTOR4 offsetPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 offsetRotation{0.0f, 0.0f, 0.0f, 1.0f};
};
