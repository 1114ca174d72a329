#pragma once
// Effect type 5: an edge trail of one band between the particle's point
// and a point in a second bone of the parent model, the surface a blade
// sweeps between its hilt and its tip.

#include "esp/type/EspEdgeTrail.h"

class EspBladeTrail : public EspEdgeTrail {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // The far edge point of this update in the world.
    D3DXVECTOR3 FarPoint() const;
    // The second bone's matrix, refreshed from the parent while it lives.
    void RefreshSecondBone();

    D3DXVECTOR4 edgeOffset{0, 0, 0, 1};
    D3DXVECTOR4 startPosition{0, 0, 0, 0};
    D3DXMATRIX secondBone{};
    std::int32_t secondPart = 0;
    std::int32_t followStart = 0;
};

// The parent checks the bone trails share: 0 (reported) without a parent
// or a part it has.
int EspCheckSecondPart(const EspInstance& instance, std::int32_t part);
// The world matrix of a part of the parent (255: its root); false when
// the parent or the bone is missing.
bool EspPartMatrix(const EspInstance& instance, std::int32_t part, D3DXMATRIX* out);
