#pragma once
// Effect type 25: a generic particle that plays one cue at its first
// update, at its position or on its parent object. A one-shot cue ends the
// instance at once; a looping one lives as long as the effect and is
// stopped when the instance is released. It draws nothing.

#include "esp/type/EspParticle.h"

class EspSoundCue : public EspParticle {
public:
    static constexpr int kBankRoom = 0;
    static constexpr int kBankCore = 1;
    static constexpr int kBankOwner = 2;
    static constexpr int kBankNone = 3;

    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}
    void Release() override;

    std::int32_t cue = 0;
    std::int32_t bankKind = 0;
    std::int32_t loopType = 0;
    std::int32_t played = 0;
    std::int32_t soundId = 0;
};
