#pragma once
// Effect type 8: a generic particle that also offers the scene's one
// effect light its position, colour and range once drawn; the highest
// priority offered in a frame wins.

#include "esp/type/EspParticle.h"

class EspPointLight : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void DrawPost() override;

    std::int32_t lightPriority = 0; // compared as a signed 16-bit value
    std::int32_t lightType = 0;
};
