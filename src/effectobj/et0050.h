#pragma once
// The wandering creature (et0050): it carries effect 92 of the player's
// bank, scatters from where it appears, drifts round its home point, flees
// when the player comes within 6 and fades out while the player is farther
// than 22. Time-scale channel 3; at a scale of 0.8 or less it moves at half
// its velocity.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cColck;

class et0050 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60050;
    static constexpr std::uint32_t kPlayerBank = 0x10000;
    static constexpr int kCarriedEffect = 92;
    static constexpr float kScatterFrames = 30.0f;
    static constexpr float kFleeReach = 6.0f, kFadeReach = 22.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Actions 0-4.
    void Scatter();
    void Wander();
    void Wait();
    void Flee();
    void Vanish();
    // The segment `length` along its local y tested; a hit pushes it by
    // `push` along that axis.
    void Probe(float length, float push);

    cColck* Query(int n) const;

    float timer = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    float timeLimit = 0.0f;
    float drift[3] = {};
    float fadeValue = 1.0f;
    float appliedFade = -1.0f;
    float brightness = 1.0f;

private:
    bool PlayerWithin(float reach);
    void Limit(float length);
};
