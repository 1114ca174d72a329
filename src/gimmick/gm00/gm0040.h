#pragma once
// gm0040: room r500's glowing set piece. It shows one mesh of its own
// model, the one its placement names (the variant), and carries effect 1
// of its own bank.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0040 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50040;
    static constexpr int kGlowEffect = 1;

    // 0 without its model.
    int Init() override;
    void PreUpdate() override {}
    void Update() override { UpdateMatrices(); }
    void PostUpdate() override {}
    void Release() override;

    cOwnEffectBank bank;
};
