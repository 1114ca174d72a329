#pragma once
// Effect type 17: a generic particle that draws nothing itself and instead
// tints a range of the screen filter's fog tint slots with its animated
// colour every frame it is drawn, and can set the gradient colour too.

#include "esp/type/EspParticle.h"

class EspFilterTint : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Draw() override;

    std::int32_t firstFilter = 0;
    std::int32_t lastFilter = 0;
    std::int32_t gradient = 0;
};
