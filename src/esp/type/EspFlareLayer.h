#pragma once
// Effect type 9: a screen-covering layer tied to a point in the world. The
// point is projected to the screen and the layer shifted along the line
// from the screen centre through it by the particle's scale (flare ghosts
// and glows). It fades with the point's distance, ends quickly in slow
// motion unless told not to, and an exclusive layer shows only while no
// other flare layer lives; the manager counts the live layers.

#include "esp/type/EspParticle.h"

struct EspVertexSet;

class EspFlareLayer : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;

    // The point's screen position (x, y in 1280 x 720, depth); a point
    // behind the camera is mirrored through the eye and put below the
    // screen.
    static D3DXVECTOR3 Project(const D3DXVECTOR4& point);
    // The layer's corners for the scale and screen position.
    void Corners(EspVertexSet* v) const;

    float screenX = 0.0f;
    float screenY = 0.0f;
    float fadeDistance = 0.0f;
    float fadeStartDistance = 0.0f;
    float savedAlpha = 0.0f;
    std::int32_t keepInSlowMotion = 0;
    std::int32_t exclusive = 0;
    std::int32_t counted = 0;
    std::int32_t hidden = 0;
};
