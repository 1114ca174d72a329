#pragma once
// A still model of its own pack (mesh flags 0x10 and 0x20 on) on channel
// 3's clock; the pack's expressions drive its bones after the matrices.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class gm1003 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x51003;

    int Init() override;
    void Update() override {}
    void PostUpdate() override
    {
        UpdateMatrices();
        expression.Update();
    }
};
