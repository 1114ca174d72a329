#pragma once
// The player's surface contact marker (et0014): an invisible holder of a
// player-bank effect at a contact point, its up axis along the surface
// normal. The player asks for it each frame it wants it (its view's marker
// request, placed at the marker's post-update); a frame without a
// placement takes the effect away (kinds 1 and 2 fade it, kind 0 kills it
// and plays the closing effect where it stood).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;

class et0014 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60014;
    static constexpr std::uint32_t kBank = 0x10000;
    static constexpr int kClosingEffect = 86;
    static constexpr float kFadeFrames = 30.0f;
    static constexpr float kSpin = 0.05235988f;

    // The effect of a kind: 1 -> 75, 2 -> 31, any other -> 82.
    static int EffectOf(int kind);

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    void Release() override;

    // At the point, up axis along the direction; a new kind restarts the
    // effect in the next PostUpdate.
    void Place(const D3DXVECTOR4& point, const D3DXVECTOR3& direction, int kind);
    // A placement of the kind (the display mode) with the direction made
    // unit; a zero direction keeps the rotation. The player's requests come
    // through here.
    void SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode);

    std::int32_t markerOn = 0;
    std::int32_t placedThisFrame = 0;
    std::int32_t markerKind = 0;

private:
    // The position, this frame's placement and the kind (a new one
    // restarts the effect).
    void PlacedAt(const D3DXVECTOR4& point, int kind);

    cColck* contactQuery = nullptr;
};

// The pole spin's launch marker is this marker placed as its kind 1.
using TargetMarker = et0014;
