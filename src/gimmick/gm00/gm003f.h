#pragma once
// gm003f: room r500's passing anchor, an invisible point its effects stand
// on (the core pack's placeholder model). By its variant (the room's first
// placement parameter): 0 goes
// once it has counted 50 of its speed's steps; 1 starts room effect 0 once
// and runs along z, wrapping back 10000 each time it gets 10000 past its
// start; 2 starts room effect 6 and cue 860 once and runs along z, going
// once past z 50.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm003f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5003f;
    static constexpr std::uint32_t kRoomBank = 0xf500;
    static constexpr float kSpeed = 32.4f, kWrap = 10000.0f, kGone = 50.0f;
    enum eMode : int { kModeCount = 0, kModeLoop = 1, kModePass = 2 };

    // 0 without the placeholder model.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    D3DXVECTOR4 startPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float speed = kSpeed;
    float counted = 0.0f;
    std::int32_t effects = 0;
    std::int32_t wraps = 0;
};
