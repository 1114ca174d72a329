#pragma once
// gm7000: the cars' companion. It holds the effect bank
// "gm7000.dat\gm7000.eff" under the owner 0x57000 (name "gm7000") and the
// sound bank, hidden and inactive; its Release gives the bank back. The
// cars read their motions from the same pack.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm7000 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57000;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
