#pragma once
// The inert placeholder et0082: the core pack's placeholder model,
// inactive, stepping its motion.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0082 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60082;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override {}
};
