// The attack object's data: the variant table (action, time-scale channel,
// parameter), the attack volume of each variant and the action table.

#include "effectobj/EffectActionRows.h"
#include "effectobj/et0003.h"

#include <array>

namespace {

using Row = et0003::cVariantRow;
using Vol = et0003::cVolumeRow;
using Shape = et0003::eShape;

// Sizes both tables below, which are indexed by variant and not by action. The builders run at
// compile time, so writing past this count stops the build.
constexpr int kVariants = et0003::kVariants;

// The action falls behind the variant because some variants share one. Variants 6 and 7 both run
// action 6, so 8 runs 7; 35 and 36 share 34, so 37 runs 35; 42 goes back to action 0, so 43 runs
// 40. Adding a shared action shifts each run after it.
constexpr std::array<Row, kVariants> MakeVariants()
{
    std::array<Row, kVariants> t{};
    // The casts narrow silently, so an action must fit 16 bits and a channel or parameter must lie
    // in -128 to 127.
    auto set = [&](int v, int action, int channel, int parameter) {
        t[v] = Row{static_cast<std::int16_t>(action), static_cast<std::int8_t>(channel),
                   static_cast<std::int8_t>(parameter)};
    };
    set(0, 0, 1, 0);
    set(1, 1, 2, 0);
    for (int v = 2; v <= 5; ++v)
        set(v, v, 2, 0);
    set(6, 6, 2, 0);
    set(7, 6, 2, 0);
    for (int v = 8; v <= 32; ++v)
        set(v, v - 1, 2, 0);
    set(33, 32, 1, 0);
    set(34, 33, 2, 0);
    set(35, 34, 1, 0);
    set(36, 34, 1, 1);
    for (int v = 37; v <= 41; ++v)
        set(v, v - 2, 2, 0);
    set(42, 0, 1, 0);
    for (int v = 43; v <= 50; ++v)
        set(v, v - 3, 2, 0);
    set(51, 48, 1, 0);
    set(52, 48, 1, 1);
    set(53, 48, 1, 2);
    set(54, 49, 1, 0);
    set(55, 49, 1, 1);
    // Three variants share action 48 and two share 49, so the gap is now 6: variant 56 runs action
    // 50 and 59 runs 53.
    for (int v = 56; v <= 59; ++v)
        set(v, v - 6, 1, 0);
    return t;
}

constexpr std::array<Row, kVariants> kVariantTable = MakeVariants();

// The player flag chooses the shape as well as being stored. Fields not set here keep the row's
// defaults.
constexpr Vol Sphere(int type, int power, float radius, int filter = 0, bool player = false)
{
    Vol v;
    v.shape = player ? Shape::PlayerSphere : Shape::Sphere;
    v.type = static_cast<std::int16_t>(type);
    v.power = power;
    v.radius = radius;
    v.filter = static_cast<std::int8_t>(filter);
    v.player = player;
    return v;
}

// The ends are heights on the object's own Y axis, so 100 and -100 make a capsule reaching both
// above and below its origin. Filter and player keep their defaults.
constexpr Vol Capsule(int type, int power, float third, float radius, float ay, float by)
{
    Vol v;
    v.shape = Shape::Capsule;
    v.type = static_cast<std::int16_t>(type);
    v.power = power;
    v.third = third;
    v.radius = radius;
    v.a = ay;
    v.b = by;
    return v;
}

// Sphere picks a shape from the player flag, so the wanted shape has to be written afterwards. The
// flag itself stays in the row.
constexpr Vol Special(Shape shape, int type, int power, float radius = 0.0f, int filter = 0, bool player = false)
{
    Vol v = Sphere(type, power, radius, filter, player);
    v.shape = shape;
    return v;
}

constexpr std::array<Vol, kVariants> MakeVolumes()
{
    std::array<Vol, kVariants> t{};
    // The fill must come first, as it would wipe out the special rows. Variants not named below,
    // such as 1 and 3, keep this row. It must also equal a default-made row, or the assertion on
    // variant 0 fails.
    t.fill(Sphere(357, 100, 2.0f));
    t[2] = Sphere(384, 0, 2.0f);
    t[4] = t[5] = Capsule(331, 300, 0.0f, 0.5f, 0.0f, 100.0f);
    t[6] = Capsule(388, 100, 0.0f, 3.0f, 100.0f, -100.0f);
    t[7] = Capsule(389, 100, 0.0f, 3.0f, 100.0f, -100.0f);
    t[8] = Sphere(357, 300, 2.5f);
    t[10] = t[12] = Sphere(357, 300, 1.0f);
    // From the position (the frame's origin) to (0, 10, 0).
    t[14] = Capsule(335, 300, 120.0f, 10.0f, 0.0f, 10.0f);
    t[15] = Sphere(335, 300, 2.0f);
    t[17] = t[24] = Sphere(357, 100, 1.0f);
    t[18] = t[25] = Sphere(406, 200, 1.0f);
    t[20] = t[27] = Sphere(406, 500, 3.0f);
    t[22] = Capsule(413, 100, 0.0f, 3.0f, 20.0f, 0.0f);
    t[29] = Sphere(377, 400, 1.0f);
    t[30] = t[31] = Sphere(378, 400, 1.0f);
    // Variant 32 runs action 31, the vortex; rows here are easily mistaken for action numbers.
    t[32] = Special(Shape::Pair, 390, 999999);
    t[34] = Capsule(357, 100, 0.0f, 3.0f, 10.0f, -10.0f);
    t[37] = t[38] = t[39] = Sphere(358, 100, 2.0f);
    t[43] = Capsule(400, 500, 120.0f, 0.3f, 100.0f, -0.5f);
    t[44] = Sphere(371, 100, 1.0f);
    t[45] = t[47] = Sphere(406, 200, 0.5f);
    t[48] = Special(Shape::PillarBoxes, 331, 100);
    t[49] = Special(Shape::BeamBox, 331, 100);
    // Both variants run the player's blast, action 49. Parameter 1 (variant 55) doubles the power
    // to 1000 and widens the radius from 3 to 5.
    t[54] = Sphere(325, 500, 3.0f, 1, true);
    t[55] = Sphere(325, 1000, 5.0f, 1, true);
    t[56] = Special(Shape::CapsuleDir, 227, 50, 0.3f, 1, true);
    t[57] = Special(Shape::CapsuleDir, 228, 100, 0.6f, 1, true);
    return t;
}

constexpr std::array<Vol, kVariants> kVolumeTable = MakeVolumes();

// Floats are compared exactly, which suits constants copied from the same literals. A field added
// to the volume row must be added here too, or the assertion below overlooks it.
constexpr bool SameRow(const Vol& x, const Vol& y)
{
    return x.shape == y.shape && x.type == y.type && x.power == y.power && x.third == y.third &&
           x.radius == y.radius && x.filter == y.filter && x.a == y.a && x.b == y.b && x.player == y.player;
}
// An object's volume row starts as the default row, kept as variant 0's.
static_assert(SameRow(kVolumeTable[0], Vol{}));

// Compared as signed: a negative variant is outside like one above 59.
constexpr bool InTable(std::int32_t variant)
{
    return variant >= 0 && variant < kVariants;
}

// Spot checks on the ends of the runs: a wrong offset in MakeVariants breaks the build here
// instead of starting the wrong handler.
static_assert(kVariantTable[42].action == 0 && kVariantTable[59].action == 53 && kVariantTable[41].action == 39);

using Actions = EffectActions<et0003, et0003::kId>;
static_assert(Actions::kCount == et0003::kActions);

// The position in this array is the action number. Where one handler serves several actions it may
// read action to tell them apart, as ActFallingRock does for 36 and 37. Too few entries would
// still compile and leave null handlers at the end.
constexpr Actions::Handler kExec[Actions::kCount] = {
    &et0003::ActBlast,         // 0
    &et0003::ActTimedHolder,   // 1
    &et0003::ActFireBomb, // 2
    &et0003::ActHolder,        // 3
    &et0003::ActGroundWave, // 4
    &et0003::ActGroundWave, // 5
    &et0003::ActWanderingPillar, // 6
    &et0003::ActMortar,        // 7
    &et0003::ActMarker,        // 8
    &et0003::ActFallingPillar, // 9
    &et0003::ActMarker,        // 10
    &et0003::ActFallingPillar, // 11
    &et0003::ActMarker,        // 12
    &et0003::ActLobbedRock, // 13
    &et0003::ActRisingMine, // 14
    &et0003::ActHolder,        // 15
    &et0003::ActBlast,         // 16
    &et0003::ActMeteor, // 17
    &et0003::ActMarker,        // 18
    &et0003::ActMeteor, // 19
    &et0003::ActMarker,        // 20
    &et0003::ActFadeHolder, // 21
    &et0003::ActFadeHolder, // 22
    &et0003::ActBlast,         // 23
    &et0003::ActMeteor, // 24
    &et0003::ActMarker,        // 25
    &et0003::ActMeteor, // 26
    &et0003::ActMarker,        // 27
    &et0003::ActStraightShot, // 28
    &et0003::ActBlast,         // 29
    &et0003::ActBlast,         // 30
    &et0003::ActVortex,        // 31
    &et0003::ActBlast,         // 32
    &et0003::ActTrap,          // 33
    &et0003::ActHum,           // 34
    &et0003::ActDelayedBurst, // 35
    &et0003::ActFallingRock, // 36
    &et0003::ActFallingRock, // 37
    &et0003::ActTimedHolder,   // 38
    &et0003::ActTimedHolder,   // 39
    &et0003::ActBlast,         // 40
    &et0003::ActBurstingBomb, // 41
    &et0003::ActFlyingShot, // 42
    &et0003::ActBlast,         // 43
    &et0003::ActFlyingShot, // 44
    &et0003::ActFirePillar, // 45
    &et0003::ActBeam, // 46
    &et0003::ActHolder,        // 47
    &et0003::ActReleaseHolder, // 48
    &et0003::ActPlayerBlast, // 49
    &et0003::ActGunBurst, // 50
    &et0003::ActGunBurst, // 51
    &et0003::ActMark,          // 52
    &et0003::ActMark,          // 53
    &et0003::ActEnd,           // 54
};

} // namespace

// A variant outside the table, such as -1 or 60, gets row 0: action 0, channel 1, parameter 0. The
// row is returned by value, so changing it leaves the table alone.
et0003::cVariantRow et0003::VariantRow(std::int32_t variant)
{
    return InTable(variant) ? kVariantTable[static_cast<std::size_t>(variant)] : kVariantTable[0];
}

// Gives the compile-time table a home as a class member; the rows must be edited in MakeVolumes.
const std::array<et0003::cVolumeRow, et0003::kVariants> et0003::kVolumes = kVolumeTable;

// Handlers keep their progress in step and the timers, so calling the same one again resumes where
// it left off.
void et0003::RunActions()
{
    Actions::Run(*this, kExec);
}
