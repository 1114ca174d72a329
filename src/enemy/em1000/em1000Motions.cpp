// em1000's rows of the player's motions, spelt as the packs store them.

#include "enemy/em1000/em1000Shared.h"

namespace {

constexpr cPlayerMotionRow kRows[] = {
    {"pl0010_000.mot", "em1000_000_0.seq", "em1000_000_1.seq"},
    {"pl0010_001.mot", "em1000_001_0.seq", "em1000_001_1.seq"},
    {"pl0010_15A.mot", "em1000_15a_0.seq", "em1000_15a_1.seq"},
    {"pl0010_1F2.mot", "em1000_1F2_0.seq", "em1000_1F2_1.seq"},
};

} // namespace

const PlayerMotionSet em1000Shared::kMotionSet{"em100f.dat", "em1000", kRows};
