#pragma once
// Effect type 6: an edge trail over a run of the parent's bones, one
// spline band between each pair of neighbouring bones.

#include "esp/type/EspEdgeTrail.h"

class EspBoneTrail : public EspEdgeTrail {
public:
    static constexpr std::int64_t kMaxBoneSamples = 640;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // Edge i's head: the particle's point in bone firstPart + i (as it
    // stands without the bone).
    D3DXVECTOR3 BonePoint(std::int32_t i) const;

    std::int32_t firstPart = 0;
    std::int32_t secondPart = 0;
    float maxSegment = 0.0f;

protected:
    int FitRow(std::int32_t band, int side, EspSpline* spline) const override;
    float SampleParameter(float r, float l) const override { return r < l ? r / l : r + 1.0f - l; }
};
