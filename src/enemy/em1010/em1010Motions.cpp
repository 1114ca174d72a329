// em1010's rows of the player's motions in its pack, spelt as the pack
// stores them ("pl0010_15A" so).

#include "enemy/em1010/em1010Shared.h"

namespace {

// Ties the motions em1010 plays to the files in its pack: a row names a .mot and, where the motion
// has one, the .seq that runs beside it. kMotionSet is built from these rows, and em1010::Play
// hands that set the name an action asks for. A name that can't be played comes back as 0, and
// Advance then reports the motion as ended in each frame, so a wrong spelling cuts an action short
// instead of stopping it. ActString and ActDash read flags from motion.seq during pl0010_1c1 and
// pl0010_14b to chain into further attacks, so those rows need their second name.
constexpr cPlayerMotionRow kRows[] = {
    // stance, movement, falls
    {"pl0010_000.mot", nullptr, nullptr},
    {"pl0010_001.mot", "em1010_001_0.seq", nullptr},
    {"pl0010_004.mot", "em1010_004_0.seq", nullptr},
    {"pl0010_006.mot", nullptr, nullptr},
    {"pl0010_007.mot", nullptr, nullptr},
    {"pl0010_008.mot", nullptr, nullptr},
    {"pl0010_011.mot", nullptr, nullptr},
    {"pl0010_020.mot", nullptr, nullptr},
    // dodges and deflections
    {"pl0010_018.mot", "em1010_018_0.seq", nullptr},
    {"pl0010_019.mot", "em1010_019_0.seq", nullptr},
    {"pl0010_01a.mot", "em1010_01a_0.seq", nullptr},
    {"pl0010_01b.mot", "em1010_01b_0.seq", nullptr},
    {"pl0010_050.mot", nullptr, nullptr},
    {"pl0010_051.mot", nullptr, nullptr},
    // the string, the dash, the spin, the gun sweep
    {"pl0010_1c0.mot", "em1010_1c0_0.seq", nullptr},
    {"pl0010_1c1.mot", "em1010_1c1_0.seq", nullptr},
    {"pl0010_14f.mot", "em1010_14f_0.seq", nullptr},
    {"pl0010_150.mot", nullptr, nullptr},
    {"pl0010_14a.mot", "em1010_14a_0.seq", nullptr},
    {"pl0010_14b.mot", "em1010_14b_0.seq", nullptr},
    {"pl0010_158.mot", "em1010_158_0.seq", nullptr},
    {"pl0010_159.mot", "em1010_159_0.seq", nullptr},
    {"pl0010_15A.mot", "em1010_15A_0.seq", nullptr},
    {"pl0010_100.mot", nullptr, nullptr},
    {"pl0010_200.mot", nullptr, nullptr},
    {"pl0010_101.mot", nullptr, nullptr},
    // reactions
    {"pl0010_400.mot", nullptr, nullptr},
    {"pl0010_401.mot", nullptr, nullptr},
    {"pl0010_404.mot", nullptr, nullptr},
    {"pl0010_405.mot", nullptr, nullptr},
    {"pl0010_406.mot", nullptr, nullptr},
    {"pl0010_407.mot", nullptr, nullptr},
    {"pl0010_408.mot", nullptr, nullptr},
    {"pl0010_409.mot", nullptr, nullptr},
    {"pl0010_40b.mot", nullptr, nullptr},
    {"pl0010_410.mot", nullptr, nullptr},
    {"pl0010_411.mot", "em1010_411_0.seq", nullptr},
    {"pl0010_412.mot", "em1010_412_0.seq", nullptr},
    {"pl0010_421.mot", nullptr, nullptr},
    {"pl0010_42c.mot", nullptr, nullptr},
    {"pl0010_431.mot", "em1010_431_0.seq", nullptr},
    {"pl0010_432.mot", "em1010_432_0.seq", nullptr},
    {"pl0010_433.mot", "em1010_433_0.seq", nullptr},
    {"pl0010_434.mot", nullptr, nullptr},
    {"pl0010_43c.mot", nullptr, nullptr},
    {"pl0010_43d.mot", nullptr, nullptr},
    // the flight
    {"pl0010_7c0.mot", nullptr, nullptr},
    {"pl0010_7c1.mot", nullptr, nullptr},
    {"pl0010_7c2.mot", "em1010_7c2_0.seq", nullptr},
    {"pl0010_7c3.mot", "em1010_7c3_0.seq", nullptr},
    {"pl0010_7c4.mot", "em1010_7c4_0.seq", nullptr},
    {"pl0010_7c5.mot", nullptr, nullptr},
    {"pl0010_7c6.mot", nullptr, nullptr},
    {"pl0010_7c7.mot", nullptr, nullptr},
    {"pl0010_7c8.mot", nullptr, nullptr},
    {"pl0010_7c9.mot", "em1010_7c9_0.seq", nullptr},
    // the partial layer
    {"pl0010_910.mot", nullptr, nullptr},
};

} // namespace

// One const set serves every em1010; what differs between them, the motion object and the time
// scale, is passed in at each Play. kRows is constexpr with static storage, so its strings are
// ready before this constructor runs and stay valid for the whole program.
const PlayerMotionSet em1010Shared::kMotionSet("em1010.dat", "em1010", kRows);
