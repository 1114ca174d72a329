#pragma once
// Effect type 32: an effect model that moves as a particle and bounces off
// the background with damping, may start follow-ups of its own effect at
// chosen bounces, is pushed away by the player's body and may vanish when
// its bounces are used up. At start it may run a variant of its own effect
// on the model.

#include "esp/type/EspBounce.h"
#include "esp/type/EspEffectModel.h"

class EspBounceModel : public EspEffectModel {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // The push of the player's bones 6 and 0 on a particle inside them.
    void PushByPlayer();
    // The push of one body sphere: out to its radius, with that overlap
    // times the push factor as speed and a random spin.
    void PushFrom(const D3DXVECTOR3& at, float radius);
    // Whether the hit with `left` bounces left starts a follow-up.
    bool FollowsUp(std::int32_t left) const;

    EspBounce bounce;
    std::int32_t firstBounces = 0; // WK3 as given
    float pushFactor = 0.0f;
    std::int32_t startCall = 0;
    std::int32_t startCallId = 0;
};
