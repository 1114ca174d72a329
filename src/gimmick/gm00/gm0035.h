#pragma once
// gm0035: an inert piece of room r500 that stands with its own model and
// collision mesh; it only keeps its matrices up.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;

class gm0035 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50035;

    // 0 without its model.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }

    cHitScr* collisionMesh = nullptr;
    std::int32_t word = 0;
};
