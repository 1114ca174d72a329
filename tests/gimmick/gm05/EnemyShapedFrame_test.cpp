// The shared tables of the enemy-shaped riders: the four classes' constants
// rows, the hurt cues of every attack-type row in all four columns with
// their slow-motion variants, the slow ramp's scale (no step for a slow channel at 0, NaN
// or infinity) and the fade.

#include "gimmick/gm05/EnemyShapedFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace {

using EnemyShaped::HurtCue;
constexpr int N = EnemyShaped::kNoCue;
// The hurt cue test walks this array by index and reads cue[c] and slow[c] with the same index, so
// the order here is the column order of its table. It must stay as it is and hold at least
// kClasses entries.
constexpr eEnemyShapedClass kAll[] = {kShapedGm0510, kShapedGm0511, kShapedGm0512, kShapedGm0513};

// Each id has to lead back to the class whose row holds it, so a row moved without its id fails
// here even when its numbers are right.
TEST(EnemyShapedRows, EachClassKeepsItsConstants)
{
    struct Case {
        eEnemyShapedClass c;
        std::uint32_t id;
        // The action numbers in the other fields must stay below this count: gm0510 has 5 actions
        // and uses 1 to 4, gm0512 has 3 and uses 1 and 2. An action past the count falls back to
        // action 0.
        int actions, hp, drop;
        float scale;
        std::uint32_t table, bank;
        // The death actions by cause. For gm0510 a kill while standing gives action 1, a kill on
        // the carrier 2 and a forced death 3. The finish count is the hit points at which a rider
        // counts as finished: 1 for gm0510, so 2 is still too many.
        int burst, quiet, forced, kill, carrierKill, finishHp;
    };
    // The rows are filled by position, so a field added to Case in the middle shifts every number
    // after it. The bank equals the id in three rows, while gm0510 has 0 there.
    const Case cases[] = {
        {kShapedGm0510, 0x50510, 5, 60, 60, 1.2f, 0x20000, 0, 3, 4, 3, 1, 2, 1},
        {kShapedGm0511, 0x50511, 5, 60, 400, 1.2f, 0x20080, 0x50511, 3, 4, 4, 3, 2, 1},
        {kShapedGm0512, 0x50512, 3, 600, 120, 0.7f, 0x20060, 0x50512, 1, 2, 1, 1, 1, 0},
        {kShapedGm0513, 0x50513, 3, 4000, 300, 1.0f, 0x200a0, 0x50513, 1, 2, 2, 1, 1, 1},
    };
    for (const Case& k : cases) {
        // The id prints in decimal when a check fails: 0x50510 shows as 328976.
        SCOPED_TRACE(k.id);
        const EnemyShapedRow& r = EnemyShaped::Row(k.c);
        EXPECT_EQ(r.id, k.id);
        EXPECT_EQ(EnemyShaped::ClassOf(k.id), static_cast<int>(k.c));
        EXPECT_EQ(r.actions, k.actions);
        EXPECT_EQ(r.hp, k.hp);
        EXPECT_EQ(r.drop, k.drop);
        EXPECT_FLOAT_EQ(r.scale, k.scale);
        EXPECT_EQ(r.soundTable, k.table);
        EXPECT_EQ(r.bank, k.bank);
        EXPECT_EQ(r.burstAction, k.burst);
        EXPECT_EQ(r.quietAction, k.quiet);
        EXPECT_EQ(r.forcedAction, k.forced);
        EXPECT_EQ(r.killAction, k.kill);
        EXPECT_EQ(r.carrierKillAction, k.carrierKill);
        EXPECT_EQ(r.finishHp, k.finishHp);
    }
    // One field serves opposite cases. A gm0510 starts at 1.2 and drops to 0.7 when it is attached
    // to a carrier, while gm0511 takes its other scale when it stands.
    EXPECT_FLOAT_EQ(EnemyShaped::Row(kShapedGm0510).otherScale, 0.7f) << "on the carrier";
    EXPECT_FLOAT_EQ(EnemyShaped::Row(kShapedGm0511).otherScale, 1.6f) << "standing";
    // The first id past the four must give -1, not a neighbour's class, so callers have to test
    // the result before using it as an index.
    EXPECT_EQ(EnemyShaped::ClassOf(0x50514), -1);
    // gm0513's rumble: flag 25 at 0.6, flag 26 at 0.3, two frames each.
    ASSERT_EQ(std::size(EnemyShaped::kGm0513SeqRumble), 2u);
    EXPECT_EQ(EnemyShaped::kGm0513SeqRumble[0].flag, 25);
    EXPECT_FLOAT_EQ(EnemyShaped::kGm0513SeqRumble[0].strength, 0.6f);
    EXPECT_EQ(EnemyShaped::kGm0513SeqRumble[1].flag, 26);
    EXPECT_FLOAT_EQ(EnemyShaped::kGm0513SeqRumble[1].strength, 0.3f);
    EXPECT_EQ(EnemyShaped::kGm0513SeqRumble[1].frames, 2);
}

// One attack type of each row, and every type a row spans by more than a
// type at its edges: the cue of each class, then its slow-motion cue.
TEST(EnemyShapedRows, HurtCuesFollowTheTableInAllFourColumnsWithTheirSlowVariants)
{
    struct Case {
        int type;
        int cue[4];
        // Kept beside the normal cue because it can't be derived from it: gm0512's cue 15 turns
        // into 18 for type 11 but stays 15 for type 266. The last column, gm0513, is the same at
        // both speeds.
        int slow[4];
    };
    // N marks a class that gets no cue: type 277 gives gm0511 cue 16, or 41 in slow motion, and
    // the other three none at either speed. Rows match exact types and not spans: 235 and 237
    // share a row, yet 236 between them takes the fallback. So do -1 and 5000, which means a type
    // must not index a table unchecked.
    const Case cases[] = {
        {0, {17, 25, 19, 14}, {17, 25, 19, 14}},      {2, {17, 25, 19, 14}, {17, 25, 19, 14}},
        {4, {17, 25, 19, 14}, {17, 25, 19, 14}},      {3, {113, 42, 28, 23}, {113, 42, 28, 23}},
        {5, {18, 26, 20, 15}, {18, 26, 20, 15}},      {7, {18, 26, 20, 15}, {18, 26, 20, 15}},
        {11, {14, 16, 15, 10}, {99, 41, 18, 10}},     {15, {14, 16, 15, 10}, {99, 41, 18, 10}},
        {27, {14, 16, 15, 10}, {99, 41, 18, 10}},     {12, {64, 17, 16, 12}, {99, 41, 16, 12}},
        {23, {64, 17, 16, 12}, {99, 41, 16, 12}},     {45, {64, 17, 16, 12}, {99, 41, 16, 12}},
        {13, {20, 28, 22, 17}, {99, 41, 18, 17}},     {25, {20, 28, 22, 17}, {99, 41, 18, 17}},
        {191, {20, 28, 22, 17}, {99, 41, 18, 17}},    {16, {64, 19, 16, 11}, {99, 41, 16, 11}},
        {30, {64, 19, 16, 11}, {99, 41, 16, 11}},     {34, {64, 19, 16, 11}, {99, 41, 16, 11}},
        {263, {64, 19, 16, 11}, {99, 41, 16, 11}},    {276, {64, 19, 16, 11}, {99, 41, 16, 11}},
        {18, {82, 17, 15, 12}, {82, 41, 15, 12}},     {19, {83, 17, 15, 12}, {83, 41, 15, 12}},
        {20, {15, 17, 17, 12}, {99, 41, 18, 12}},     {22, {64, 16, 15, 10}, {99, 41, 18, 10}},
        {31, {15, 17, 17, 12}, {99, 41, 18, 12}},     {33, {15, 17, 17, 12}, {99, 41, 18, 12}},
        {47, {19, 27, 21, 16}, {100, 45, 18, 16}},    {112, {19, 27, 21, 16}, {100, 45, 18, 16}},
        {123, {19, 27, 21, 16}, {100, 45, 18, 16}},   {268, {19, 27, 21, 16}, {100, 45, 18, 16}},
        {113, {54, 30, 24, 19}, {54, 30, 24, 19}},    {114, {54, 30, 24, 19}, {54, 30, 24, 19}},
        {229, {55, 31, 25, 20}, {55, 31, 25, 20}},    {235, {55, 31, 25, 20}, {55, 31, 25, 20}},
        {237, {55, 31, 25, 20}, {55, 31, 25, 20}},    {240, {64, 16, 25, 20}, {99, 41, 25, 20}},
        {243, {64, 16, 25, 20}, {99, 41, 25, 20}},    {257, {63, 32, 15, N}, {63, 32, 15, N}},
        {261, {19, 16, 15, 10}, {100, 41, 18, 10}},   {264, {38, 17, 15, 12}, {38, 41, 15, 12}},
        {265, {38, 17, 15, 12}, {38, 41, 15, 12}},    {266, {14, 16, 15, 10}, {99, 41, 15, 10}},
        {267, {14, 16, 15, 10}, {99, 41, 15, 10}},    {277, {N, 16, N, N}, {N, 41, N, N}},
        {279, {116, 16, 16, 10}, {116, 41, 16, 10}},  {285, {116, 16, 16, 10}, {116, 41, 16, 10}},
        {289, {116, 16, 16, 10}, {116, 41, 16, 10}},  {292, {116, 16, 16, 10}, {116, 41, 16, 10}},
        {408, {116, 16, 16, 10}, {116, 41, 16, 10}},
        // Types of no row: the fallback (and between the rows' spans).
        {8, {64, 16, 16, 10}, {99, 41, 16, 10}},      {231, {64, 16, 16, 10}, {99, 41, 16, 10}},
        {236, {64, 16, 16, 10}, {99, 41, 16, 10}},    {286, {64, 16, 16, 10}, {99, 41, 16, 10}},
        {-1, {64, 16, 16, 10}, {99, 41, 16, 10}},     {5000, {64, 16, 16, 10}, {99, 41, 16, 10}},
    };
    for (const Case& k : cases)
        for (int c = 0; c < EnemyShaped::kClasses; ++c) {
            // Both numbers are needed to find a failing entry, since one type is checked against
            // four classes.
            SCOPED_TRACE(testing::Message() << "type " << k.type << " class " << c);
            EXPECT_EQ(HurtCue(kAll[c], k.type, false), k.cue[c]);
            EXPECT_EQ(HurtCue(kAll[c], k.type, true), k.slow[c]);
        }
}

// The returned scale is multiplied by the slow scale s1 to give the effective one. The third
// argument runs from 1, where the result is s1, down to 0, where it is s2.
TEST(EnemyShapedRows, TheRampSlidesFromTheSlowScaleAndTakesNoStepWithoutOne)
{
    EXPECT_FLOAT_EQ(EnemyShaped::RampScale(0.25f, 1.0f, 1.0f), 1.0f) << "the effective scale is s1";
    // Reaching 1.0 from a slow scale of 0.25 takes a factor of 1.0 / 0.25 = 4.
    EXPECT_FLOAT_EQ(EnemyShaped::RampScale(0.25f, 1.0f, 0.0f), 4.0f) << "the effective scale is s2";
    // Halfway, the effective scale is 0.25 + 0.75 * 0.5 = 0.625, so the factor itself is 2.5. The
    // slide is linear in the effective scale.
    EXPECT_FLOAT_EQ(EnemyShaped::RampScale(0.25f, 1.0f, 0.5f) * 0.25f, 0.625f);
    // The factor comes from a division by s1, so zero would give infinity and a NaN would spread
    // into the channel's time. A negative or infinite scale is turned away as well, and all four
    // give the neutral 1.
    for (float s1 : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const float own = EnemyShaped::RampScale(s1, 1.0f, 0.5f);
        EXPECT_TRUE(std::isfinite(own)) << s1;
        EXPECT_FLOAT_EQ(own, 1.0f) << s1;
    }
}

// FadeStep keeps nothing between calls: the caller feeds the returned alpha into the next step. A
// third argument of -1 stands for no crowding player, and the last one asks for the far branch.
TEST(EnemyShapedRows, TheFadeKeepsItsFloorsAndTheFarBranchDeactivates)
{
    // These two are picked because their rows differ: the rifleman has the far branch and the
    // halved blue, the gunner has neither.
    const EnemyShapedRow& rifleman = EnemyShaped::Row(kShapedGm0510);
    const EnemyShapedRow& gunner = EnemyShaped::Row(kShapedGm0511);
    // A camera inside 2 units: down to 0.3, not lower.
    float alpha = 1.0f;
    // Twenty steps are more than the fade needs, so the surplus ones show that the floor holds.
    // Getting from 1 to 0.3 in that time takes at least 0.035 a step on average.
    for (int f = 0; f < 20; ++f)
        alpha = EnemyShaped::FadeStep(gunner, {alpha, 1.0f, -1.0f, false}).alpha;
    EXPECT_FLOAT_EQ(alpha, 0.3f);
    // A crowding player within 5 units: down to 0.
    alpha = 1.0f;
    for (int f = 0; f < 20; ++f)
        alpha = EnemyShaped::FadeStep(gunner, {alpha, 100.0f, 0.0f, false}).alpha;
    // Compared with a fixed tolerance, because a float comparison relative to the value's size
    // allows almost nothing around zero.
    EXPECT_NEAR(alpha, 0.0f, 1e-6f);
    // Far away it comes back, never above 1.
    alpha = 0.5f;
    for (int f = 0; f < 20; ++f)
        alpha = EnemyShaped::FadeStep(gunner, {alpha, 100.0f, -1.0f, false}).alpha;
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    // The far branch of the rifleman: past 40 units it fades out and
    // deactivates; the gunner has none.
    EnemyShaped::FadeOut out{1.0f, false};
    int frames = 0;
    // The cap of 30 frames turns a fade that never deactivates into a failed check instead of an
    // endless loop.
    while (!out.deactivate && frames < 30) {
        out = EnemyShaped::FadeStep(rifleman, {out.alpha, 2000.0f, -1.0f, true});
        ++frames;
    }
    EXPECT_TRUE(out.deactivate);
    // An exact comparison: the object must be fully transparent on the frame it deactivates, with
    // no remainder left by the steps.
    EXPECT_EQ(out.alpha, 0.0f);
    // Starting at 0.05 puts the gunner next to zero, where a far fade would finish almost at once,
    // so a false here means that the class has no such branch.
    EXPECT_FALSE(EnemyShaped::FadeStep(gunner, {0.05f, 2000.0f, -1.0f, true}).deactivate);
    // The glow's blue: halved above 1 where the class says so.
    EXPECT_FLOAT_EQ(EnemyShaped::BlueOf(rifleman, 10.0f), 5.5f);
    // Only the part above 1 is halved: the rifleman's 10 became 1 + 9 * 0.5 = 5.5. The gunner's
    // value passes through, and a blue of 0.5 has nothing above 1 to halve.
    EXPECT_FLOAT_EQ(EnemyShaped::BlueOf(gunner, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(EnemyShaped::BlueOf(rifleman, 0.5f), 0.5f);
}

} // namespace
