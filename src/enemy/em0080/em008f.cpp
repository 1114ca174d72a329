#include "enemy/em0080/em008f.h"

namespace {

// No bank: the pack holds motions and sequences only.
const cBankHolderSpec kHolder{"em008f", 0x20080, nullptr, "em0080"};

} // namespace

const cBankHolderSpec& em008f::HolderSpec() const
{
    return kHolder;
}
