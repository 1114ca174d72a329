#pragma once
// What the code-18 holder's pack ("wp0034.dat") carries beside its model
// and motions: the further effects of its display banks that the set's
// moves start, the look of the first string hit's effect (effect 1 of
// "wp0049", started on the player: a billboard beside the hand bone the
// string's display hangs on), the looks of the shots' and the ground rings'
// own effects and the holder's cue table "wp0034".

#include "demodata/DemoEffectLooks.h"
#include "fixtures/ByteWriter.h"

#include <span>
#include <vector>

namespace demodata {

// A deep blue no other demo model shows.
inline constexpr std::uint32_t kCode18HitRgb = 0x2040ff;
// The player's bone the string's display object hangs on.
inline constexpr int kCode18HandBone = 12;
inline constexpr cEffectLook kCode18StringLooks[] = {
    {1, 0, kCode18HandBone, {-0.9f, 0.3f, 0.0f}, kCode18HitRgb, 60},
};

// The shots' launch effects, started on the shot (et0004): 221's effect
// 20 of "wp004c", 222's and 223's effects 0 and 3 of "wp004a"; the ground
// rings' start effect 14 of "wp0051", started on the ring (et0013). Both
// objects have no bones: the billboards stand on their root.
inline constexpr std::uint32_t kCode18ShotRgb = 0xff2020;
inline constexpr std::uint32_t kCode18RingRgb = 0xffe020;
inline constexpr int kCode18LookRoot = 255;
inline constexpr cEffectLook kCode18ShotLooksA[] = {
    {0, 0, kCode18LookRoot, {0.0f, 0.0f, 0.0f}, kCode18ShotRgb, 90},
    {3, 0, kCode18LookRoot, {0.0f, 0.0f, 0.0f}, kCode18ShotRgb, 90},
};
inline constexpr cEffectLook kCode18ShotLooksC[] = {
    {20, 0, kCode18LookRoot, {0.0f, 0.0f, 0.0f}, kCode18ShotRgb, 90},
};
inline constexpr cEffectLook kCode18RingLooks[] = {
    {14, 0, kCode18LookRoot, {0.0f, 0.0f, 0.0f}, kCode18RingRgb, 90},
};

// The effects of the bank (by its name, "wp0049" ...) beyond the ones
// every full-body bank holds.
std::vector<int> Code18BankEffects(const char* bank);
// The looks of the bank's effects (none for most banks).
std::span<const cEffectLook> Code18BankLooks(const char* bank);
// The cue table "wp0034": the shots' 21 and 22, the barrage's 42 and 43
// and the holder's 4.
fixtures::Bytes Code18CueTable();

} // namespace demodata
