#pragma once
// What the code-18 holder's pack ("wp0034.dat") carries beside its model
// and motions: the further effects of its display banks that the set's
// moves start, the look of the first string hit's effect (effect 1 of
// "wp0049", started on the player: a billboard beside the hand bone the
// string's display hangs on) and the holder's cue table "wp0034".

#include "demodata/DemoEffectLooks.h"
#include "fixtures/ByteWriter.h"

#include <vector>

namespace demodata {

// A deep blue no other demo model shows.
inline constexpr std::uint32_t kCode18HitRgb = 0x2040ff;
// The player's bone the string's display object hangs on.
inline constexpr int kCode18HandBone = 12;
inline constexpr cEffectLook kCode18StringLooks[] = {
    {1, 0, kCode18HandBone, {-0.9f, 0.3f, 0.0f}, kCode18HitRgb, 60},
};

// The effects of the bank (by its name, "wp0049" ...) beyond the ones
// every full-body bank holds.
std::vector<int> Code18BankEffects(const char* bank);
// The cue table "wp0034": the shots' 21 and 22, the barrage's 42 and 43
// and the holder's 4.
fixtures::Bytes Code18CueTable();

} // namespace demodata
