#pragma once
// Effect type 14: a thin line strip through the last positions of its
// particle, each point coloured from the particle's colour towards an end
// colour along the line. Drawn as lines, one pixel wide; the distance rule
// keeps the width and fades the line far from the camera. The points are
// world positions, so every line draws with the identity world matrix.

#include "esp/type/EspParticle.h"

class EspPointLine : public EspParticle {
public:
    static constexpr std::int32_t kMaxPoints = 22;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // The point store of one update (a new point, or the newest following
    // the particle).
    void StorePoints();
    // The segment limit and the colour gradient.
    void LimitSegments();
    void ShadePoints();
    // The distance rule: the width, and the alpha factor of the next
    // update.
    float LineWidth();

    std::int32_t capacity = 0;
    std::int32_t storedPoints = 0;
    D3DXVECTOR4 endColour{0, 0, 0, 0};
    D3DXVECTOR3 points[kMaxPoints]{};
    D3DXVECTOR4 pointColours[kMaxPoints]{};
    float stepCounter = 0.0f;
    float previousStepCounter = 0.0f;
    std::int32_t firstStep = 0;
    float alphaFactor = 0.0f;
    std::int32_t widthMode = 0;
    float maxSegment = 0.0f;
};
