#pragma once
// Effect type 20: a generic particle that drives the camera shake while it
// lives, re-submitting a request every update scaled by its alpha, colour,
// distance to the camera and visibility. It draws nothing.

#include "esp/type/EspParticle.h"

class EspCameraShake : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}

    // The distance factor of reach r at distance d (1 without a reach).
    static float ReachFactor(float distance, float reach);

    std::uint8_t priority = 0;
    std::int32_t keepInSlowTime = 0;
    std::int32_t pauseInSlowTime = 0;
    std::uint8_t shakeKind = 0;
    float reach = 0.0f;
};
