#pragma once
// The looks of the blade wp0009 in the set of hand codes 2 and 16: the
// effect numbers of its bank (the strikes' 10-13, the early release 17-19,
// the hold's glows 34-36) and its cue table "wp0009" (the level chimes 8
// and 9, the hold loops 10-12, the top level's 28).

#include "fixtures/ByteWriter.h"

#include <vector>

namespace demodata {

// The glows of hold levels 1 and 2 (on the player and on the blade).
inline constexpr int kWp0009GlowEffects[] = {35, 36};

// Every effect number of the blade's bank.
std::vector<int> Wp0009BankEffects();
// "wp0009.sdx"; empty when the codec library has no ADX encoder.
fixtures::Bytes Wp0009CueTable();

} // namespace demodata
