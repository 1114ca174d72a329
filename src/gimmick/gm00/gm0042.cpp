#include "gimmick/gm00/gm0042.h"

namespace {

// Cues only: no effect bank.
const cBankHolderSpec kHolder{"gm0042", gm0042::kId, nullptr, "gm0042"};

} // namespace

const cBankHolderSpec& gm0042::HolderSpec() const
{
    return kHolder;
}
