/*
 * Supplies the constants from which the shared holder registers this family's bank.
 */
#include "enemy/em000e.h"

namespace {

const cBankHolderSpec kHolder{"em000e", em000e::kBankOwner, "em000e.dat\\em0000.eff", "em0000"};

} // namespace

const cBankHolderSpec& em000e::HolderSpec() const
{
    return kHolder;
}
