#pragma once
// The spinning wheel gm012b: it turns about its z axis at the speed a room
// gives it and, once a decay factor other than 1 is set, slows by that
// factor every frame until it stops below 0.005 degrees a frame.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cGameObj;

class gm012b : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5012b;
    static constexpr float kStopSpeed = 8.726646e-5f;
    static constexpr float kOneDegree = 0.017453292f;
    static constexpr float kRunDownFactor = 0.97f;
    static constexpr int kRotationOrder = 3;

    int Init() override;
    void PreUpdate() override;

    // The rooms' writes: spinning at `speed` radians a frame with no decay,
    // and the run-down. Nothing unless `wheel` is a live gm012b.
    static void StartSpin(cGameObj* wheel, float speed);
    static void RunDown(cGameObj* wheel, float factor = kRunDownFactor);

    float spinSpeed = 0.0f;
    float decay = 1.0f;
    std::int32_t stopped = 1;
};
