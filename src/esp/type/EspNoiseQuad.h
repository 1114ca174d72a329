#pragma once
// Effect type 22: a generic particle quad whose texture orientation jumps
// at random every few frames (plain, mirrored in u, v or both, or one of
// four turned streams), never the same twice in a row: film grain or
// static from one small picture.

#include "esp/type/EspParticle.h"

class alignas(32) EspNoiseDrawRecord : public EspParticleDrawRecord {
public:
    void Draw() override;
    // The turned stream (0-3) of a selector pair; any non-zero counts as 1.
    static int TurnedStream(std::int16_t s0, std::int16_t s1);

    std::int16_t selector[2] = {0, 0};
    std::int32_t alternative = 0;
};

class EspNoiseQuad : public EspParticle {
public:
    static constexpr int kVariants = 8;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override;

    // Shows variant v (0-7): its mirror flags, alternative and selector.
    void Show(int v);
    // A new variant different from the one shown.
    void PickVariant();

    std::int16_t interval = 0;
    std::int16_t count = 0;
    std::int16_t selector[2] = {0, 0};
    std::int32_t alternative = 0;
    std::uint16_t variant = 0;
};
