#pragma once
// A frame counter on a slowed clock: its own scale blends to 0.075 and
// channel 1 drives it; settled from its fifth frame on (IsSettled), which
// the gimmick that made it reads.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0620 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50620;
    static constexpr float kSlowScale = 0.075f, kSlowFrames = 216000.0f;
    static constexpr float kSettledFrames = 5.0f;

    int Init() override;
    void PreUpdate() override { ++frameCount; }
    void Update() override;
    void PostUpdate() override {}

    int IsSettled() const { return static_cast<float>(frameCount) >= kSettledFrames ? 1 : 0; }
    void ExecIdle();

    std::int32_t frameCount = 0;
    float timer = 0.0f;
};
