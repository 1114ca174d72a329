#pragma once
// Effect type 1: an invisible particle that, on its first update, starts
// another effect where it is (a part of its own effect, an effect of the
// core bank or of its own bank), optionally snapped down onto the ground
// and turned to its normal first, and then dies.

#include "esp/type/EspParticle.h"
#include "hit/cColck.h"

class EspEffectCaller : public EspParticle {
public:
    int Start(const Ef2::EmitterEntry& entry, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4& rotation,
              std::uint32_t seed) override;
    void Update() override;
    void Draw() override {}

    // The call's scale factor at distance r from the eye.
    float DistanceFactor(float r) const;

    std::int32_t category = 0;
    std::int32_t callOwner = 0;
    EspBank* callBank = nullptr;
    std::int32_t callEffect = 0;
    D3DXMATRIX spawnMatrix{};
    D3DXVECTOR4 callOffset{0, 0, 0, 1};
    std::int32_t callVariant = 0;
    std::int32_t callSeed = 0;
    std::int32_t groundType = 0;
    std::int32_t keepOnPassable = 0;
    cColck ground;
    float farScale = 0.0f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;

private:
    // 0 when the snap found no ground or a passable one that kills.
    int SnapToGround();
};
