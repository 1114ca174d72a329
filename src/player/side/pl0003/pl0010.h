#pragma once
// pl0010: the hidden holder of the player's motion pack: the core pack's
// placeholder model and the pack's cue table 0x10010 (the bodies' turn cue
// plays from it). It registers no effect bank and does nothing per frame.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class pl0010 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x10010;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
