#pragma once
// Effect type 16: a model whose pieces scatter without collision and,
// after a delay, glide back to where they came from or to the centre.

#include "esp/type/EspModelPieces.h"

class EspScatter : public EspModelPieces {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    float returnDelay = 0.0f;
    float returnRate = 0.0f;
    std::int32_t returnTarget = 0; // 0 the centre, 1 the piece's own start
};
