#pragma once
// A disabled, inactive marker without a model (et00a3).

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et00a3 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x600a3;

    int Init() override
    {
        Disable();
        Deactivate();
        return 1;
    }
    void Release() override {}
};
