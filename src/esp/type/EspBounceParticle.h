#pragma once
// Effect type 10: a particle that bounces off the background with damping,
// may start a follow-up of its own effect at each bounce and may vanish
// when its bounces are used up. It draws as the generic particle.

#include "esp/type/EspBounce.h"
#include "esp/type/EspParticle.h"

class EspBounceParticle : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    EspBounce bounce;
};
