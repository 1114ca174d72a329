#pragma once
// gm0034: room r500's tower. One large rotated hurt box; damage kills it
// (1 hit point), when it plays its effect and goes. Operated, it slides
// along world z at its speed (16 a frame) until past z 150, when it goes;
// killed while sliding, it slows to half and speeds back up over its last
// 120 frames before it goes.
//
// Actions: 0 wait for death, 1 slide.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class gm0034 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50034;
    enum eAction : int { kActionWait = 0, kActionSlide = 1, kActionCount = 2 };
    static constexpr float kSpeed = 16.0f;
    static constexpr float kSlideEnd = 150.0f;
    static constexpr float kDyingFrames = 120.0f;
    static constexpr int kVolumes = 5;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    cDmgWk* Volume(int n) const;

    std::uint32_t dead = 0;
    float speed = kSpeed;
    float stopwatch = 0.0f;
    float countdown = 0.0f;
    float speedFactor = 0.0f;
    std::int32_t effects = 0;

private:
    void ActWait();
    void ActSlide();
    void DeathEffect();
};
