#pragma once
// gm0042: the homing missile's sound companion (gm003d makes one): it holds
// the cues of its own pack's sound bank on the core pack's hidden
// placeholder model, inactive, and does nothing per frame.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0042 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50042;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
