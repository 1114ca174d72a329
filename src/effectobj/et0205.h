#pragma once
// Anchors on the placeholder model that room scripts and gimmicks move or
// look up: et0205 and et0605 (inactive, their time scale each frame) and
// et0f00 (active, nothing per frame). One class, the id picks.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0205 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60205, kEt0605 = 0x60605, kEt0f00 = 0x60f00;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
};
