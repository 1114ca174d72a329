/*
 * Ties the layout data's lifetime to the base holder's: requested only once the base set-up
 * succeeds, and given back before the base is released.
 */
#include "enemy/em002f.h"

namespace {

const cBankHolderSpec kHolder{"em002f", em002f::kBankOwner, "em002f.dat\\em0020.eff", "em0020"};

} // namespace

const cBankHolderSpec& em002f::HolderSpec() const
{
    return kHolder;
}

int em002f::Init()
{
    if (cCatalogueObj<cBankHolderObj>::Init() == 0)
        return 0;
    RequestObjectIdData(&idData, kBankOwner);
    return 1;
}

void em002f::Release()
{
    ReleaseObjectIdData(&idData);
    cCatalogueObj<cBankHolderObj>::Release();
}
