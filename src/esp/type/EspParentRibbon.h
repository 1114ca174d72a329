#pragma once
// Effect type 33: a ribbon recorded in the parent's space, so the whole
// trail moves rigidly with the parent (a trail that keeps to a swinging
// weapon rather than to the world).

#include "esp/type/EspTrailRibbon.h"

class EspParentRibbon : public EspTrailRibbon {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Release() override;

    D3DXVECTOR3* localHistory = nullptr; // index 0 newest
};
