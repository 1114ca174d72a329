#pragma once
// Effect type 34: an edge trail whose rows span a segment centred on the
// particle along its turned up axis, a blade of length 2 x scale y that
// turns with the particle and sweeps a surface as it moves.

#include "esp/type/EspEdgeTrail.h"

class EspPivotTrail : public EspEdgeTrail {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // Half the blade: the up axis turned by the particle (and its parent),
    // times scale y.
    D3DXVECTOR3 HalfBlade() const;

    std::int32_t recordLimit = 0;
};
