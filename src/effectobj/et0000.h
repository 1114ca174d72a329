#pragma once
// The inert placeholder object (et0000, under two ids): the core pack's
// placeholder model, hidden, and nothing each frame but its matrices.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0000 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60000;
    static constexpr std::uint32_t kSecondId = 0x600e0;

    // The placeholder model (0 without it), its matrices, hidden.
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
};
