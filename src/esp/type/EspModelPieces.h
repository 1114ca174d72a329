#pragma once
// The base of the model-piece types: an effect model whose bones are
// pieces, each kept in a piece record. A piece stays until a sphere growing
// from a centre reaches it, then flies off with its own speed and spin and
// falls along the world's up axis taken into the model's space. The bones
// are written from the pieces every frame; the model draws with the
// objects.

#include "esp/type/EspEffectModel.h"

#include <cmath>

struct EspModelPiece {
    D3DXVECTOR4 piecePosition;
    D3DXVECTOR4 pieceStart; // the next segment's start, or the return target
    D3DXVECTOR4 pieceVelocity;
    D3DXVECTOR3 pieceGravityAxis;
    D3DXVECTOR4 pieceRotation;
    D3DXVECTOR4 pieceSpin;
    std::uint8_t released;
    std::uint8_t bounceScore;
    std::int8_t followUpsLeft;
};

class EspModelPieces : public EspEffectModel {
public:
    static constexpr float kAtOnce = 100000000.0f;

    void Draw() override {}
    void Release() override;

    // The primitive check, the particle start and the model; 0 (reported)
    // on failure.
    int StartModel(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix,
                   const D3DXVECTOR4& rotation, std::uint32_t seed);
    // The words both types share (WK0-WK3, WK6, WK7) and the centre.
    void ReadCommonWords();
    // The pieces' records and the model placed with the particle's
    // rotation; 0 (reported) without memory.
    int AllocatePieces();
    // v (a direction) in the model's space through the transpose of the
    // model matrix times `then`; with `unit` normalised (zero stays zero).
    D3DXVECTOR3 IntoModel(const D3DXVECTOR3& v, const D3DXMATRIX& then, bool unit) const;
    // A release: speed away from the centre (none for a piece at it) plus
    // the base, and a random spin.
    void Launch(EspModelPiece& piece, const D3DXVECTOR4& base, float speed);
    // Velocity kept per frame: drag, or drag to the power t.
    float Drag(float t) const { return t == 1.0f ? drag : std::pow(drag, t); }
    // The model takes the particle's place, turn and scale (x, y, x).
    void PlaceModel();
    void WriteBone(std::uint32_t i);

    std::uint32_t boneCount = 0;
    EspModelPiece* pieces = nullptr;
    std::int32_t startCallId = 0;
    D3DXVECTOR4 releaseCentre{0, 0, 0, 1};
    float releaseGrowth = 0.0f;
    float launchSpeed = 0.0f;
    float gravity = 0.0f;
    float spinRange = 0.0f;
    float drag = 0.0f;
    float spinDamping = 0.0f;
    float releaseRadius = 0.0f;
    D3DXMATRIX callMatrix{};
};
