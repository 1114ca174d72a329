/*
 * Hands each of the two pack holders its fixed spec; both specs share one owner, and only em100f's
 * names an effect file.
 */
#include "enemy/em100e.h"

namespace {

const cBankHolderSpec kHolderE{"em100e", em100e::kBankOwner, nullptr, "em1000"};
const cBankHolderSpec kHolderF{"em100f", em100e::kBankOwner, "em100f.dat\\em1000.eff", "em1000"};

} // namespace

const cBankHolderSpec& em100e::HolderSpec() const
{
    return kHolderE;
}

const cBankHolderSpec& em100f::HolderSpec() const
{
    return kHolderF;
}
