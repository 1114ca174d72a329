#pragma once
// The timed carrier (et0508): effect 10 of gm0508's bank on the object for
// 420 frames of its time scale, then it retires.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0508 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60508;
    static constexpr std::uint32_t kBank = 0x50508;
    static constexpr float kLife = 420.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    float elapsed = 0.0f;
};
