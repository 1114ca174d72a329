#pragma once
// gm003c: an inert anchor of room r500 on the core pack's hidden
// placeholder model; inactive, it only keeps its matrices up.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm003c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x5003c;

    // 0 without the placeholder model.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override { UpdateMatrices(); }
};
