#pragma once
// gm0310, an emitter of one looping effect (effect 0 of its bank): started
// once enabled, ended over 30 frames once stopped.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm0310 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50310;
    static constexpr float kEndFrames = 30.0f;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // (cObj::Enable is the object system's own.)
    void EnableEffect() { enabled = 1; }
    void Stop() { stopped = 1; }
    void UpdateEffect();

    std::int32_t effectRunning = 0;
    std::int32_t enabled = 0;
    std::int32_t stopped = 0;
};
