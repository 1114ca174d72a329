#pragma once
// The holder of the em0080's second pack ("em008f.dat": its motions and
// sequences): every em0080 creates one as a child so that the pack stays
// loaded while it lives. It shows the core pack's placeholder model,
// registers no effect bank and does nothing per frame.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class em008f : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2008f;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
