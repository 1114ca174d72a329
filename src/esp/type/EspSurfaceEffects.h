#pragma once
// The effect types of the height field: type 23 publishes its placement as
// the height-field matrix (and may start the core effect that renders the
// height picture), type 24 particles draw into the height picture, draw
// normally or act as a ring wave, and type 49 is the visible water surface
// model that follows the camera or a published anchor (texture number 4:
// the anchor model itself).

#include "esp/type/EspEffectModel.h"
#include "esp/type/EspParticle.h"

class EspSurfaceFrame : public EspParticle {
public:
    static constexpr int kPictureEffect = 255;
    static constexpr std::uint32_t kCoreOwner = 1;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    std::int32_t mode = 0;
};

class EspSurfaceElement : public EspParticle {
public:
    static constexpr int kPicturePart = 252;
    static constexpr float kEndlessRange = 99999.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // The ring wave of kind 2 (centre with the ring offset, wave); false
    // when the wave has no period.
    bool RingWave(D3DXVECTOR4* centre, D3DXVECTOR4* wave) const;

    D3DXVECTOR4 ownPosition{0, 0, 0, 0};
    std::int32_t above = 0;
    std::int32_t kind = 0;
};

class EspSurfaceModel : public EspEffectModel {
public:
    static constexpr int kAnchorModel = 4;
    static constexpr float kAheadDistance = 50.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;

    bool IsAnchor() const { return entry && entry.U16(Ef2::kEntryTexture) == kAnchorModel; }
    // Where the surface goes this frame: the anchor, or ahead of the camera.
    void Follow();

    D3DXVECTOR3 savedScale{1, 1, 1};
};
