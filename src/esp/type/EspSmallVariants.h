#pragma once
// Five small variants of the generic particle: type 19 a screen sprite
// over a world point, type 30 a tile wrapped into a 10 x 10 square and
// drawn with its neighbours, type 35 a rider along a run of the parent's
// bones, type 36 the raiser of effect flag 0, type 80 the user clip plane
// of what its ordering list draws after it.

#include "esp/type/EspParticle.h"

class EspScreenAnchor : public EspParticle {
public:
    static constexpr float kHalfWidth = 640.0f;
    static constexpr float kHalfHeight = 360.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    D3DXVECTOR4 worldPoint{0, 0, 0, 1};
};

// The wrapped tile's record: drawn once, then again moved onto the
// neighbouring cells its position leans to.
class alignas(32) EspWrapTileRecord : public EspParticleDrawRecord {
public:
    void Draw() override;
    // The moves of the copies for a position (x, y); the count (0-3).
    static int CopyMoves(float x, float y, D3DXVECTOR2* moves);

    D3DXVECTOR4 tilePosition{0, 0, 0, 0};
};

class EspWrapTile : public EspParticle {
public:
    static constexpr float kHalfCell = 5.0f;
    static constexpr float kCell = 10.0f;
    static constexpr float kWholeFrom = 16777216.0f;

    void Update() override;
    void Draw() override;
    // v brought into [-5, 5].
    static float Wrap(float v);
};

class EspBoneRider : public EspParticle {
public:
    ~EspBoneRider() override;
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    // The blended placement at run position `run`; false when a bone of
    // the pair is missing.
    bool Placement(float run, D3DXMATRIX* out) const;

    std::int32_t lastPart = 0;
    std::int32_t span = 0;
    float runPosition = 0.0f;
    float runSpeed = 0.0f;
    float runAccel = 0.0f;
    D3DXVECTOR4 basePosition{0, 0, 0, 0};
    cObjRef rider;
};

class EspAreaFlag : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}

    std::int32_t flagNumber = 0;
};

class alignas(32) EspClipPlaneRecord : public EspParticleDrawRecord {
public:
    void Draw() override;
    // The device plane of (normal, point) under the view-projection.
    static void DevicePlane(const D3DXVECTOR4& normal, const D3DXVECTOR4& point, const D3DXMATRIX& viewProjection,
                            float out[4]);

    D3DXVECTOR4 normal{0, 0, 1, 0};
    D3DXVECTOR4 point{0, 0, 0, 1};
    std::int32_t mode = 0;
};

class EspClipPlane : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Draw() override;

    std::int32_t mode = 0;
};
