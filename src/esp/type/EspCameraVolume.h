#pragma once
// Effect type 7: a generic particle living in a box carried in front of
// the camera (rain, snow, dust). It moves freely; each update its drawn
// position is wrapped into the box, so what leaves one side comes back on
// the other, and it fades towards the box's limits.

#include "esp/type/EspParticle.h"

class EspCameraVolume : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // Position p wrapped into the half extent h around the centre c.
    static float Wrap(float p, float c, float h);
    // The fade of alpha a at offset n from the centre's distance.
    static float Fade(float a, float n, float half, float fadeStart);

    float frontDistance = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float fadeStart = 1.0f;
    D3DXVECTOR4 freePosition{0, 0, 0, 1};
    float freeAlpha = 0.0f;
    D3DXVECTOR4 centreOffset{0, 0, 0, 1};
};
