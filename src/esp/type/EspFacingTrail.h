#pragma once
// Effect type 21: an edge trail of one centre line, the particle's path,
// widened at each draw into two edges that face the camera, from the
// start width at the head to the end width at the tail. While every time
// step so far was 1 (or a hit-stop) its spline rows take the steady
// sample rule.

#include "esp/type/EspEdgeTrail.h"

class EspFacingTrail : public EspEdgeTrail {
public:
    static constexpr float kShortSide = 0.000125f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;

    // The counter of one update, with the steady step or the hold.
    void StepCounter();
    // Both edges from the centre line seen along `view`.
    void WidenEdges(const D3DXVECTOR3& view);

    D3DXVECTOR3* centreLine = nullptr; // index 0 newest
    float lastShift = -1.0f;
    std::int32_t steadyStep = 1;
    std::int32_t recordLimit = 0;

protected:
    float SampleParameter(float r, float l) const override
    {
        return steadyStep == 1 && r > l ? r - l : EspEdgeTrail::SampleParameter(r, l);
    }
};
