// em1000's rows of the player's motions, spelt as the packs store them
// (the strong "_1" sequence only where the string has one): "em100f.dat"'s,
// "em100e.dat"'s of the linked actions and "gm0026.dat"'s of the ride.

#include "enemy/em1000/em1000Shared.h"

namespace {

constexpr cPlayerMotionRow kRows[] = {
    // stance and movement
    {"pl0010_000.mot", "em1000_000_0.seq", "em1000_000_1.seq"},
    {"pl0010_001.mot", "pl0010_001_4.seq", nullptr},
    {"pl0010_008.mot", "em1000_008_0.seq", nullptr},
    {"pl0010_006.mot", nullptr, nullptr},
    {"pl0010_007.mot", nullptr, nullptr},
    {"pl0010_020.mot", "pl0010_020_0.seq", nullptr},
    // dodges, back flip, counter, deflections
    {"pl0010_01b.mot", "em1000_01b_0.seq", nullptr},
    {"pl0010_052.mot", "em1000_052_0.seq", nullptr},
    {"pl0010_053.mot", "em1000_053_0.seq", nullptr},
    {"pl0010_018.mot", "em1000_018_0.seq", nullptr},
    {"pl0010_004.mot", "em1000_004_0.seq", nullptr},
    {"pl0010_011.mot", "em1000_011_0.seq", nullptr},
    {"pl0010_050.mot", nullptr, nullptr},
    {"pl0010_051.mot", nullptr, nullptr},
    // the companion form
    {"pl0010_704.mot", "em1000_704_0.seq", nullptr},
    {"pl0010_705.mot", "em1000_705_0.seq", nullptr},
    {"pl0010_708.mot", "em1000_708_0.seq", nullptr},
    // the hand string and its finisher
    {"pl0010_1e3.mot", "em1000_1e3_0.seq", nullptr},
    {"pl0010_1c0.mot", "em1000_1c0_0.seq", nullptr},
    {"pl0010_1c1.mot", "em1000_1c1_0.seq", nullptr},
    {"pl0010_10d.mot", "em1000_10d_0.seq", nullptr},
    {"pl0010_107.mot", "em1000_107_0.seq", nullptr},
    // the kick strings
    {"pl0010_110.mot", "em1000_110_0.seq", "em1000_110_1.seq"},
    {"pl0010_111.mot", "em1000_111_0.seq", nullptr},
    {"pl0010_112.mot", "em1000_112_0.seq", "em1000_112_1.seq"},
    {"pl0010_113.mot", "em1000_113_0.seq", nullptr},
    {"pl0010_114.mot", "em1000_114_0.seq", "em1000_114_1.seq"},
    {"pl0010_115.mot", "em1000_115_0.seq", nullptr},
    {"pl0010_116.mot", "em1000_116_0.seq", "em1000_116_1.seq"},
    {"pl0010_117.mot", "em1000_117_0.seq", nullptr},
    // the dashing hand, the held kick, the rising hand, the three kicks
    {"pl0010_14a.mot", "em1000_14a_0.seq", "em1000_14a_1.seq"},
    {"pl0010_14b.mot", "em1000_14b_0.seq", nullptr},
    {"pl0010_14c.mot", "em1000_14c_0.seq", "em1000_14c_1.seq"},
    {"pl0010_239.mot", "em1000_239_0.seq", nullptr},
    {"pl0010_14d.mot", "em1000_14d_0.seq", nullptr},
    {"pl0010_108.mot", "em1000_108_0.seq", nullptr},
    {"pl0010_109.mot", "em1000_109_0.seq", nullptr},
    {"pl0010_158.mot", "em1000_158_0.seq", nullptr},
    {"pl0010_159.mot", "em1000_159_0.seq", nullptr},
    {"pl0010_15A.mot", "em1000_15a_0.seq", nullptr},
    // the launcher, the air string, the dives
    {"pl0010_1c2.mot", "em1000_1c2_0.seq", nullptr},
    {"pl0010_1c3.mot", "em1000_1c3_0.seq", nullptr},
    {"pl0010_248.mot", "em1000_248_0.seq", nullptr},
    {"pl0010_1ca.mot", "em1000_1ca_0.seq", nullptr},
    {"pl0010_15b.mot", "em1000_15b_0.seq", nullptr},
    {"pl0010_15c.mot", "em1000_15c_0.seq", nullptr},
    {"pl0010_1cb.mot", "em1000_1cb_0.seq", nullptr},
    {"pl0010_13a.mot", "em1000_13a_0.seq", nullptr},
    {"pl0010_13b.mot", "em1000_13b_0.seq", nullptr},
    {"pl0010_138.mot", "em1000_138_0.seq", nullptr},
    {"pl0010_03a.mot", "em1000_03a_0.seq", nullptr},
    // the summoned strikes and the specials (em1003's strikes play "_2")
    {"pl0010_47d.mot", "em1000_47d_0.seq", "em1000_47d_1.seq"},
    {"pl0010_119.mot", "em1000_119_0.seq", "em1000_119_1.seq"},
    {"pl0010_470.mot", "em1000_470_0.seq", nullptr},
    // the recoil and the flinches
    {"pl0010_404.mot", nullptr, nullptr},
    {"pl0010_400.mot", nullptr, nullptr},
    {"pl0010_401.mot", nullptr, nullptr},
    {"pl0010_405.mot", nullptr, nullptr},
    {"pl0010_406.mot", nullptr, nullptr},
    {"pl0010_407.mot", nullptr, nullptr},
    {"pl0010_434.mot", nullptr, nullptr},
    {"pl0010_43c.mot", nullptr, nullptr},
    {"pl0010_43d.mot", nullptr, nullptr},
    {"pl0010_433.mot", "em1000_433_0.seq", nullptr},
    {"pl0010_431.mot", "em1000_431_0.seq", nullptr},
    {"pl0010_432.mot", "em1000_432_0.seq", nullptr},
    // blown away, the fall, getting up
    {"pl0010_408.mot", nullptr, nullptr},
    {"pl0010_40b.mot", nullptr, nullptr},
    {"pl0010_409.mot", nullptr, nullptr},
    {"pl0010_410.mot", nullptr, nullptr},
    // the barrages
    {"pl0010_100.mot", "em1000_100_0.seq", nullptr},
    {"pl0010_200.mot", nullptr, nullptr},
    {"pl0010_101.mot", nullptr, nullptr},
    {"pl0010_04a.mot", "em1000_04a_0.seq", nullptr},
    {"pl0010_049.mot", nullptr, nullptr},
    // the sword strings and finishers
    {"pl0010_160.mot", "em1000_160_0.seq", nullptr},
    {"pl0010_288.mot", "em1000_288_0.seq", nullptr},
    {"pl0010_162.mot", "em1000_162_0.seq", nullptr},
    {"pl0010_276.mot", "em1000_276_0.seq", nullptr},
    {"pl0010_277.mot", "em1000_277_0.seq", nullptr},
    {"pl0010_278.mot", "em1000_278_0.seq", nullptr},
    {"pl0010_1F2.mot", "em1000_1F2_0.seq", nullptr},
    {"pl0010_1F3.mot", "em1000_1F3_0.seq", nullptr},
    {"pl0010_27F.mot", "em1000_27F_0.seq", nullptr},
    {"pl0010_28B.mot", "em1000_28B_0.seq", nullptr},
    {"pl0010_168.mot", "pl0010_168_0.seq", nullptr},
    {"pl0010_16a.mot", "em1000_16a_0.seq", nullptr},
};

// The grab and its struggle, the exchanges linked to the player's actions
// 348 and 350.
constexpr cPlayerMotionRow kLinkedRows[] = {
    {"pl0010_477.mot", "em1000_477_0.seq", nullptr}, {"pl0010_3ec.mot", "em1000_3ec_0.seq", nullptr},
    {"pl0010_478.mot", "em1000_478_0.seq", nullptr}, {"pl0010_47c.mot", "em1000_47c_0.seq", nullptr},
    {"pl0010_479.mot", "em1000_479_0.seq", nullptr}, {"pl0010_47a.mot", "em1000_47a_0.seq", nullptr},
    {"pl0010_47b.mot", "em1000_47b_0.seq", nullptr},
    {"pl0010_471.mot", "em1000_471_0.seq", nullptr}, {"pl0010_476.mot", "em1000_476_0.seq", nullptr},
    {"pl0010_473.mot", nullptr, nullptr},            {"pl0010_475.mot", "em1000_475_0.seq", nullptr},
    {"pl0010_7a7.mot", nullptr, nullptr},            {"pl0010_7a9.mot", "em1000_7a9_0.seq", nullptr},
    {"pl0010_7aa.mot", nullptr, nullptr},
};

// The rider's motions in the bike's pack "gm0026.dat" (the lean layers
// without sequences; the saddle string's "_1" sequences are named by the
// body).
constexpr cPlayerMotionRow kRideRows[] = {
    {"pl0010_0b0.mot", nullptr, nullptr},            {"pl0010_0b1.mot", nullptr, nullptr},
    {"pl0010_0b3.mot", "em1000_0b3_0.seq", nullptr}, {"pl0010_0b4.mot", "em1000_0b4_1.seq", nullptr},
    {"pl0010_0b5.mot", "em1000_0b5_0.seq", nullptr}, {"pl0010_0b6.mot", "em1000_0b6_0.seq", nullptr},
    {"pl0010_0a3.mot", "em1000_0a3_0.seq", nullptr}, {"pl0010_0a4.mot", "em1000_0a4_0.seq", nullptr},
    {"pl0010_0a5.mot", "em1000_0a5_0.seq", nullptr}, {"pl0010_0a6.mot", "em1000_0a6_0.seq", nullptr},
    {"pl0010_0a8.mot", "em1000_0a8_0.seq", nullptr}, {"pl0010_0a9.mot", "em1000_0a9_0.seq", nullptr},
    {"pl0010_0ab.mot", nullptr, nullptr},            {"pl0010_0aa.mot", nullptr, nullptr},
    {"pl0010_0ac.mot", nullptr, nullptr},
};

} // namespace

const PlayerMotionSet em1000Shared::kMotionSet{"em100f.dat", "em1000", kRows};
const PlayerMotionSet em1000Shared::kLinkedMotionSet{"em100e.dat", "em1000", kLinkedRows};
const PlayerMotionSet em1000Shared::kRideMotionSet{"gm0026.dat", "em1000", kRideRows};
