#include "player/side/pl0003/pl0010.h"

namespace {

const cBankHolderSpec kHolder{"pl0010", pl0010::kId, nullptr, "pl0010"};

} // namespace

const cBankHolderSpec& pl0010::HolderSpec() const
{
    return kHolder;
}
