#pragma once
// The child each et0100 keeps (et0105): the placeholder model, inactive,
// nothing per frame.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0105 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60105;

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
};

