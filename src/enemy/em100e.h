#pragma once
// The em1000 family's pack holders: em100e holds "em100e.dat" (the
// player's motions of the double's struggles), em100f "em100f.dat" (the
// player's motions the double plays, its cues and the family's effect bank
// "em1000.eff" under owner 0x21000). Each em1000 makes one of each as a
// child; they do nothing per frame.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class em100e : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2100e;
    static constexpr std::uint32_t kBankOwner = 0x21000;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};

class em100f : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2100f;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
