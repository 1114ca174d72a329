#pragma once
// A still model of its own pack; its matrices are kept up before the
// update.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0427 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50427;

    int Init() override;
    void PreUpdate() override { UpdateMatrices(); }
    void Update() override {}
    void PostUpdate() override {}
};
