#pragma once
// gm0009: a motion played when the reference (the player, or for variant 1
// the reference point) comes strictly within 9 units; the object retires
// once the reference is more than 30 units off again. Variant 2 plays its
// cue once, more than 140 frames after it started. Without a player it
// waits.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0009 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50009;
    static constexpr float kTriggerDistance = 9.0f;
    static constexpr float kRetireDistance = 30.0f;
    static constexpr float kCueFrames = 140.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override { Watch(); }
    void PostUpdate() override { UpdateMatrices(); }

    void Watch();

    std::uint32_t triggered = 0;
    D3DXVECTOR4 referencePoint{0.0f, 0.0f, 0.0f, 1.0f};
    float cueTimer = 0.0f;
    std::uint32_t cueCount = 0;
    float triggerDistance = kTriggerDistance;
};
