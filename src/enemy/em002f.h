#pragma once
// The em0020 family's effect-bank holder (em002f): every em0020 creates one
// as a child. It shows the core pack's placeholder model, holds the
// family's cue table, registers the family's effect bank
// ("em002f.dat\em0020.eff") under owner 0x20020, named "em0020", and asks
// for the family's object-id layout data; it does nothing per frame.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "ui/ObjectIdData.h"

class em002f : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2002f;
    static constexpr std::uint32_t kBankOwner = 0x20020;

    // The holder's set-up, then the family's layout data asked for; 0
    // without the placeholder model.
    int Init() override;
    // The layout data given back, then the holder's release.
    void Release() override;

    cObjectIdData idData;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
