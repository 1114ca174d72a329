#pragma once
// The em0000 family's effect-bank holder (em000e): every em0000 creates one
// as a child. It shows the shared placeholder model of the core pack, holds
// the family's cue table and registers the family's effect bank
// ("em000e.dat\em0000.eff") under owner 0x20000, named "em0000"; it does
// nothing per frame. The bank counts its holders: it stays while any lives.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class em000e : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2000e;
    static constexpr std::uint32_t kBankOwner = 0x20000;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
