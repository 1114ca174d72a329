#pragma once
// A particle that starts, moves, spins, scales and colours itself by the
// common instance steps and draws nothing. Every particle type is made as
// one until the type's own class exists, so effects run (and die) as their
// data says.

#include "esp/EspInstance.h"

class EspPlainParticle : public EspInstance {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // 1 once started: the following of the call's follow object waits for it.
    std::int32_t followReady = 0;
};
