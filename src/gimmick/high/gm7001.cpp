/*
 * Hands the base class a record whose bank owner differs from its own object id.
 */
#include "gimmick/high/gm7001.h"

namespace {

const cBankHolderSpec kHolder{"gm7001", gm7001::kBankOwner, "gm7001.dat\\gm00c0.eff", "gm00c0"};

} // namespace

const cBankHolderSpec& gm7001::HolderSpec() const
{
    return kHolder;
}
