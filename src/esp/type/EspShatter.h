#pragma once
// Effect type 15: a model that shatters. Pieces released by the growing
// sphere (or one by one by the override) fly off, collide with the
// background every fourth frame, bounce with a random skid until their
// bounce score is used up, and may start follow-ups where they hit. The
// shatter can pause at a frame and resume at a later one or by override.

#include "esp/type/EspModelPieces.h"
#include "hit/cColck.h"

class EspShatter : public EspModelPieces {
public:
    static constexpr float kActiveFrames = 300.0f;
    static constexpr float kCommandFrames = 599940.0f;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // One piece's move; `test` when this frame tests collisions.
    void StepPiece(EspModelPiece& piece, bool test);
    // The velocity after a hit of normal n: reflected by the restitution,
    // the part along the surface scaled by a random skid.
    D3DXVECTOR4 Skid(const D3DXVECTOR4& v, const D3DXVECTOR3& n);
    // The world's up axis (or the gravity frame's) at the particle.
    D3DXVECTOR3 WorldUp() const;

    std::int32_t followUpMode = 0;
    std::int32_t hitCallId = 0;
    float speedSpread = 0.0f;
    float bounceLimit = 0.0f;
    float inheritVelocity = 0.0f;
    float restitution = 0.0f;
    float skidFactor = 0.0f;
    float holdTime = 0.0f;
    float resumeTime = 0.0f;
    bool byCommand = false;
    std::int32_t callSeed = 0;
    cColck query;
    float testCountdown = 0.0f;
    float activeTime = 0.0f;
    float baseRadius = 0.0f;
    float maxDistance = 0.0f;

private:
    void ReleasePiece(EspModelPiece& piece);
};
