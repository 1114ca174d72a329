#pragma once
// gm0505, a prop of the gm05 range that plays its first motion: action 0
// plays it, action 1 also activates the object first; other actions stand.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0505 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50505;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
};

gm0505* AsGm0505(cObj* object);
