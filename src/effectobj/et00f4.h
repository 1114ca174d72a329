#pragma once
// A plain model from the core pack (et00f4).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00f4 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600f4;

    // "core.dat\et00f4.wmb" and its textures; 0 without them.
    int Init() override;
};
