#pragma once
// Effect type 18: a lens flare. The instance is an invisible light point;
// each frame an occlusion query measures how much of a small test sprite at
// the point survives the depth test, the point is projected onto the
// screen, and the entries of a second effect (the element effect) are drawn
// as screen-space sprites along the line from the light through the screen
// centre. The flare fades with the occlusion, near the screen edges, with
// the angle between its facing and the camera and with distance.
//
// The element entries are only read: each element's pivot is kept in the
// instance (and so in its record), never written back into bank data.

#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/type/EspParticle.h"

class EspBank;

// The test sprite's record: the particle record drawn between the begin
// and end of its query (none for slot -1).
class alignas(32) EspOcclusionDrawRecord : public EspParticleDrawRecord {
public:
    void Draw() override;
    std::int32_t querySlot = -1;
};

class EspLensFlare : public EspParticle {
public:
    static constexpr std::uint32_t kTestTexture = 249;
    static constexpr float kFrontDepth = -5000.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;
    void Release() override;
    int UsesBank(std::uint32_t owner) const override;

    // The alpha a after the screen-edge, angle and distance fades.
    float EdgeFade(float a) const;
    float AngleFade(float a) const;
    float DistanceFade(float a) const;
    // The walk of the element entries with the flare alpha a; the number
    // of elements drawn (or, outside the draw-list building, built).
    int DrawElements(float a);

    std::uint32_t sourceOwner = 0;
    EspBank* sourceBank = nullptr;
    std::int32_t elementEffect = 0;
    std::int32_t sourceMode = 0;
    std::int32_t callId = 0;
    std::int32_t angleRange = 0;
    std::int32_t noFadeAngle = 0;
    float outerX = 0.0f;
    float outerY = 0.0f;
    float innerX = 0.0f;
    float innerY = 0.0f;
    float fadeDistance = 0.0f;
    float fadeStartDistance = 0.0f;
    std::uint8_t rollWithCamera = 0;
    float savedAlpha = 0.0f;
    D3DXVECTOR4 lightPos{0, 0, 0, 1};
    D3DXVECTOR4 facingTilt{0, 0, 0, 0};
    D3DXVECTOR4 savedRotation{0, 0, 0, 0};
    D3DXVECTOR4 screenPos{0, 0, 0, 1};
    std::int32_t querySlot = -1;
    std::int32_t visiblePixels = 0;
    float spacingScale = 1.0f;
    // Elements built by the last draw.
    std::int32_t elementsDrawn = 0;
    // The pivot of the element being drawn (the flare's own between
    // elements).
    float elementPivot[2] = {};

private:
    // A record of the current state with the element pivot; 0 when none
    // was entered.
    int ElementRecord();
};
