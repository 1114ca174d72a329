#pragma once
// Effect type 38: a generic particle that draws nothing itself and instead
// requests a screen filter preset every frame it is drawn, weighted by its
// animated alpha.

#include "esp/type/EspParticle.h"

class EspFilterPreset : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // The weight of an alpha and gain: 0 up to 0.025, then stretched to 1.
    static float WeightOf(float alpha, float gain);

    std::int32_t presetId = 0;
    std::int32_t priority = 0;
};
