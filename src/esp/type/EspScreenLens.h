#pragma once
// Effect type 28: a lens over the picture behind it. It draws a quad, or a
// soft-edged disc, textured with the frame-buffer copy over its own screen
// rectangle, scaled about the rectangle's centre by an animated zoom (a
// ramp, a decay and a wobble), with an optional sway of the texture
// coordinates. In screen mode (part 253) the lens is a rectangle around a
// screen offset; otherwise a unit quad in the particle's plane whose
// projected corners give the frame-buffer area.

#include "esp/type/EspParticle.h"

struct EspVertexSet;

class EspScreenLens : public EspParticle {
public:
    static constexpr int kDiscVertices = 14;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    bool ScreenMode() const { return partNo == kPartScreen; }
    bool Masked() const;
    // The zoom of one update.
    void StepZoom();
    // The vertices of this frame (the world matrix given): 4 of a quad
    // or 14 of a disc.
    void BuildVertices(const D3DXMATRIX& world, EspVertexSet* out) const;

    float centreU = 0.0f;
    float centreV = 0.0f;
    float fadeDistance = 0.0f;
    float fadeStart = 0.0f;
    float savedAlpha = 0.0f;
    float rimAlpha = 1.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float targetStrength = 0.0f;
    float strength = 0.0f;
    float wobbleAmplitude = 0.0f;
    float wobbleRate = 0.0f;
    float zoomWobble = 0.0f;
    float zoom = 1.0f;
    float rampFrames = 0.0f;
    std::int32_t decaying = 0;
    float keepRate = 1.0f;
    float swayAmplitudeU = 0.0f;
    float swayAmplitudeV = 0.0f;
    float swayRateU = 0.0f;
    float swayRateV = 0.0f;
};
