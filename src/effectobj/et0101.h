#pragma once
// The ground animal (et0101): it idles 300-600 frames, then walks to a
// point within 2 units of its home and idles again. Variants 1 and 2 wear
// the pack's other texture sets.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class et0101 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60101;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void Idle();
    void Walk();

    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 walkTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t counter = 0;
};
