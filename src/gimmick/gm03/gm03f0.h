#pragma once
// A set piece moved by its own motion (gm03f0-gm03ff): StartPlay plays its
// pack's second motion (not when placed with parameter 0), on channel 1's
// clock at a tenth of its speed, the root tracks carrying it from where it
// was placed; while an event runs it stands at its placed pose.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm03f0 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x503f0;
    static constexpr std::uint32_t kLastId = 0x503ff;
    static constexpr float kSpeed = 0.1f;
    enum eAction : std::int32_t { kIdle, kPlay, kActionCount };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void StartPlay() { SetAction(kModeNormal, kPlay, 0, 0); }
    int IsPlaying() const { return action == kPlay ? 1 : 0; }

    void ExecIdle();
    void ExecPlay();

    D3DXVECTOR4 placedPosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 placedRotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t counter = 0;
};
