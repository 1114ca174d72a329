#pragma once
// The effect spot (et0202): seen when the current camera looks at it (a
// cosine above 0.9) or the player stands within 6.5; each new sighting
// starts effect 0 of its bank and cue 1 of its table. The effects stay
// when it stops being seen.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0202 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60202;
    static constexpr float kViewCosine = 0.9f, kNear = 6.5f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    // The camera looks at the spot.
    int IsInView();
    void SetSeen(int on);

    std::int32_t seen = 0;
    std::int32_t sightings = 0;
    std::int32_t bankRegistered = 0;
};
