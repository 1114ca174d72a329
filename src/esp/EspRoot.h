#pragma once
// The effect root (type 100): one per effect call. It walks the effect's
// definition frame by frame and, when the start frame of an entry comes,
// creates an emitter for it (type 101, or 102 for the rotating kind) that
// hangs on the call's placement or on the followed one. It dies at its
// lifetime, two frames after the last start frame; emitters outlive it.

#include "esp/EspInstance.h"

class EspRoot : public EspInstance {
public:
    // Called once by the effect call with no entry.
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;

    // The parent object of an emitter made from the entry: the event's
    // object, the player or the camera object by the entry's selector, else
    // the root's own; with the time-scale reference the emitter follows.
    cObj* EmitterParent(const Ef2::EmitterEntry& entry, EspInstance& emitter) const;

    Ef2::EffectDef definition;
    D3DXMATRIX callMatrix{};
    D3DXMATRIX followMatrix{};
    std::uint32_t seedSum = 0;
    float rawFrame = 0.0f;
    float rawFramePrev = 0.0f;
    std::int32_t variant = 0;
    std::uint8_t subVariant = 0;
};
