#pragma once
// A model that plays its motion "gm055d_000.mot" on channel 3's clock.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm055d : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5055d;

    int Init() override;
    void Update() override { motion.Update(); }
    void PostUpdate() override { UpdateMatrices(); }
};
