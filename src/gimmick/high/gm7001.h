#pragma once
// gm7001: gm00c0's companion. It holds the effect bank "gm7001.dat\gm00c0.eff"
// under the owner 0x500c0 (name "gm00c0") and the sound bank, hidden and
// inactive; its Release gives the bank back. gm00c0 reads its lift, hold
// and throw motions from the same pack.

#include "obj/cBankHolderObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm7001 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57001;
    static constexpr std::uint32_t kBankOwner = 0x500c0;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
