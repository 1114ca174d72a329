/*
 * Hands the base class the constant record naming its banks and owner.
 */
#include "gimmick/high/gm7000.h"

namespace {

const cBankHolderSpec kGm7000Holder{"gm7000", gm7000::kId, "gm7000.dat\\gm7000.eff", "gm7000"};

} // namespace

const cBankHolderSpec& gm7000::HolderSpec() const
{
    return kGm7000Holder;
}
