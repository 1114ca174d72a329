/*
 * Checks how one filter set is formed from others or from an old record. Merge starts from a base
 * and takes from the overlay the groups whose flags are set, with a separate flag on each fog
 * slot. Blend interpolates between two sets, switching the values that cannot be interpolated near
 * the middle and leaving some fields of the output alone. FromLegacy reads fields at fixed byte
 * offsets of a larger record and gives the rest defaults.
 */
#include "render/filter/cFilterParam.h"

#include "FilterFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using filtertest::Defaults;

namespace {

// Compares whole objects, reserved fields included, so it also notices a difference in a field
// that no test names.
bool SameBytes(const cFilterParam& a, const cFilterParam& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives a field in each mergeable group the same value, so 3 or 7 in a result tells which set the
// group came from. v should be a whole number, because the shadow index keeps only its integer
// part.
cFilterParam Marked(float v)
{
    cFilterParam p = Defaults();
    p.saido = {v, v, v, v};
    p.materialColor = {v, v, v, v};
    p.extraColor0 = {v, v, v, v};
    p.glareColor = {v, v, v, v};
    p.addColor = {v, v, v, v};
    p.glareThreshold = v;
    p.toneCurveCount = 5;
    p.exposureKey = v;
    p.shadowIndex = static_cast<int>(v);
    p.dofFar = v;
    p.dofMode = 2;
    p.fogSlots[4].fogEnd = v;
    p.reserved1[3] = 0xABCD;
    return p;
}

TEST(cFilterParam, DefaultsFollowTheRecordTable)
{
    const cFilterParam p = Defaults();
    EXPECT_EQ(p.toneCurveCount, 3u);
    EXPECT_EQ(p.toneCurve[2].input, 192);
    EXPECT_EQ(p.materialColor, Hw::cColor(1, 1, 1, 0.5f));
    EXPECT_EQ(p.fogSlots[0].fogEnd, 10000.0f);
    EXPECT_EQ(p.fogSlots[15].fogStart, 1000000.0f);
    EXPECT_EQ(p.fogSlots[6].fogStart, 0.0f);
    EXPECT_EQ(p.adaptMax, 150.0f);
    EXPECT_EQ(p.adaptRate, 0.1f);
    EXPECT_EQ(p.glareScale, 1.0f);
}

TEST(cFilterParam, MergeWithoutFlagsCopiesTheBase)
{
    const cFilterParam base = Marked(3);
    cFilterParam over = Marked(7);
    // All of over's marked groups differ from the base, so copying any one of them despite the
    // cleared flags would break the byte comparison.
    over.flags = 0;
    cFilterParam out = Defaults();
    out.Merge(base, over);
    EXPECT_TRUE(SameBytes(out, base));
}

TEST(cFilterParam, MergeTakesOnlyTheFlaggedGroups)
{
    // One flag per row and the groups expected to come from the overlay, so each row also proves
    // that the flag pulls in nothing else.
    struct Case {
        std::uint32_t flag;
        bool saido, add, glare, curve, shadow, dof, extra;
    };
    const Case cases[] = {
        {cFilterParam::kFlagColorFilter, true, false, false, false, false, false, false},
        {cFilterParam::kFlagAddColor, false, true, false, false, false, false, false},
        {cFilterParam::kFlagGlare, false, false, true, false, false, false, false},
        {cFilterParam::kFlagToneCurve, false, false, false, true, false, false, false},
        {cFilterParam::kFlagShadow, false, false, false, false, true, false, false},
        {cFilterParam::kFlagDof, false, false, false, false, false, true, false},
        {cFilterParam::kFlagExtraColor0, false, false, false, false, false, false, true},
    };
    const cFilterParam base = Marked(3);
    for (const Case& c : cases) {
        cFilterParam over = Marked(7);
        // The no-pitch bit is set in each case, but it qualifies the add colour and must reach the
        // output only together with it.
        over.flags = c.flag | cFilterParam::kFlagNoPitch;
        cFilterParam out;
        out.Merge(base, over);
        SCOPED_TRACE(c.flag);
        EXPECT_EQ(out.saido.r == 7, c.saido);
        // The material colour has no flag of its own here; it travels with saido under the colour
        // filter flag.
        EXPECT_EQ(out.materialColor.r == 7, c.saido);
        EXPECT_EQ(out.addColor.r == 7, c.add);
        EXPECT_EQ((out.flags & cFilterParam::kFlagNoPitch) != 0, c.add);
        EXPECT_EQ(out.glareColor.r == 7 && out.glareThreshold == 7, c.glare);
        EXPECT_EQ(out.toneCurveCount == 5 && out.exposureKey == 7, c.curve);
        EXPECT_EQ(out.shadowIndex == 7, c.shadow);
        EXPECT_EQ((out.flags & cFilterParam::kFlagShadow) != 0, c.shadow);
        EXPECT_EQ(out.dofFar == 7, c.dof);
        EXPECT_EQ(out.extraColor0.r == 7, c.extra);
        // Fog slots are outside these flags. Slot 4 holds 7 in the overlay, but without its own
        // override flag the base's 3 stays.
        EXPECT_EQ(out.fogSlots[4].fogEnd, 3.0f); // no slot flag
    }
}

TEST(cFilterParam, MergeTakesFlaggedFogSlots)
{
    const cFilterParam base = Marked(3);
    cFilterParam over = Marked(7);
    over.flags = 0;
    // The set's flags are 0, so the slot's own flag is all that brings in its 7.
    over.fogSlots[4].slotFlags = cFilterParam::kSlotOverride;
    cFilterParam out;
    out.Merge(base, over);
    EXPECT_EQ(out.fogSlots[4].fogEnd, 7.0f);
    EXPECT_EQ(out.fogSlots[5].fogEnd, base.fogSlots[5].fogEnd);
}

TEST(cFilterParam, BlendAtHalfTakesShadowFromTargetAndDofModeFromSource)
{
    cFilterParam from = Defaults();
    from.flags = 0;
    from.dofMode = 1;
    from.dofFar = 10;
    cFilterParam to = Defaults();
    to.flags = cFilterParam::kFlagShadow;
    to.shadowIndex = 4;
    to.dofMode = 2;
    to.dofFar = 20;
    to.glareThreshold = 1;
    cFilterParam out = Defaults();
    // At exactly 0.5 the two switches differ: the shadow already comes from the target, while the
    // mode still comes from the source. Plain numbers are interpolated, 10 and 20 to 15, 0 and 1
    // to 0.5.
    out.Blend(from, to, 0.5f);
    EXPECT_NE(out.flags & cFilterParam::kFlagShadow, 0u);
    EXPECT_EQ(out.shadowIndex, 4);
    EXPECT_EQ(out.dofMode, 1u);
    EXPECT_EQ(out.dofFar, 15.0f);
    EXPECT_EQ(out.glareThreshold, 0.5f);

    // Just below and just above the middle, each switch is seen on its other side: the shadow
    // needs t >= 0.5, the mode t > 0.5.
    out.Blend(from, to, 0.49f);
    EXPECT_EQ(out.flags & cFilterParam::kFlagShadow, 0u);
    out.Blend(from, to, 0.51f);
    EXPECT_EQ(out.dofMode, 2u);
}

TEST(cFilterParam, BlendLeavesUnsetPointsAndUnlistedFields)
{
    cFilterParam from = Defaults();
    // Unset on one side is enough: there is nothing to interpolate from, so the output's point 2
    // must keep the (1, 2) it is given below.
    from.toneCurve[2].input = cFilterParam::kUnsetPoint;
    cFilterParam to = Defaults();
    to.toneCurve[0] = {100, 200};
    to.toneCurve[2] = {10, 10};
    to.fogSlots[1].fogEnd = 0;
    to.fogSlots[1].slotFlags = 5;
    cFilterParam out = Defaults();
    out.toneCurve[2] = {1, 2};
    // A count of 8 matches neither input, and reserved0[1] is marked with 9, so a blend that wrote
    // either field would show.
    out.toneCurveCount = 8;
    out.reserved0[1] = 9;
    out.Blend(from, to, 0.5f);
    EXPECT_EQ(out.toneCurve[0].input, 82);  // trunc(64 * 0.5 + 100 * 0.5)
    // 64 * 0.5 + 200 * 0.5 = 132 for the output level.
    EXPECT_EQ(out.toneCurve[0].output, 132);
    EXPECT_EQ(out.toneCurve[2].input, 1);
    EXPECT_EQ(out.toneCurve[2].output, 2);
    EXPECT_EQ(out.toneCurveCount, 8u);
    EXPECT_EQ(out.reserved0[1], 9u);
    // Half way from 10000 to 0. The slot's flags are not interpolated, and the target's 5 does not
    // come across.
    EXPECT_EQ(out.fogSlots[1].fogEnd, 5000.0f);
    EXPECT_EQ(out.fogSlots[1].slotFlags, 0u);
}

TEST(cFilterParam, DofModeThreeAndAboveReadsOff)
{
    cFilterParam p = Defaults();
    // The largest value is included because it would turn negative in a signed comparison and pass
    // a check against 2.
    for (std::uint32_t mode : {3u, 7u, 0xFFFFFFFFu}) {
        p.dofMode = mode;
        EXPECT_EQ(p.DofMode(), 0u);
    }
    p.dofMode = 2;
    EXPECT_EQ(p.DofMode(), 2u);
}

// Builds a record of the old size, zeroed except for the fields written here, so anything else the
// conversion reads arrives as 0. The values are copied in bytewise, which needs no alignment of
// the byte buffer.
fixtures::Bytes LegacyRecord()
{
    fixtures::Bytes rec(cFilterParam::kLegacySize, 0);
    auto putF = [&](std::size_t at, float v) { std::memcpy(&rec[at], &v, 4); };
    for (int i = 0; i < 4; ++i) {
        putF(1024 + 4 * i, 0.25f); // saido
        putF(1172 + 4 * i, 0.75f); // addColor
    }
    putF(1072, 0.5f);  // fog slot 0 colour r
    putF(1088, 3.0f);  // fog slot 0 start
    putF(1092, 900.0f); // fog slot 0 end
    std::uint32_t count = 2;
    std::memcpy(&rec[1096], &count, 4);
    // The curve points follow the count as byte pairs, input then output, so point 0 is (50, 60).
    rec[1100] = 50;
    rec[1101] = 60;
    putF(1132, 1.5f);  // exposure key
    putF(1152, 0.2f);  // adapt rate
    return rec;
}

TEST(cFilterParam, FromLegacyConvertsTheReadFields)
{
    const fixtures::Bytes rec = LegacyRecord();
    cFilterParam p;
    ASSERT_TRUE(p.FromLegacy(rec.data(), rec.size()));
    EXPECT_EQ(p.saido, Hw::cColor(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(p.addColor, Hw::cColor(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(p.toneCurveCount, 2u);
    EXPECT_EQ(p.toneCurve[0].input, 50);
    EXPECT_EQ(p.exposureKey, 1.5f);
    EXPECT_EQ(p.adaptRate, 0.2f);
    EXPECT_EQ(p.flags, 0xF0000000u);
    EXPECT_EQ(p.fogSlots[0].fogColor.r, 0.5f);
    EXPECT_EQ(p.fogSlots[0].fogStart, 3.0f);
    EXPECT_EQ(p.fogSlots[0].fogEnd, 900.0f);
    // These five slots take their fog from the record and are marked as overrides; the others are
    // filled with constants.
    for (int slot : {0, 1, 2, 7, 8}) {
        EXPECT_EQ(p.fogSlots[slot].slotFlags, cFilterParam::kSlotOverride) << slot;
        EXPECT_EQ(p.fogSlots[slot].tint, Hw::cColor(1, 1, 1, 1)) << slot;
    }
    // Slots with end 0 in the record get the default end.
    for (int slot : {1, 2, 7, 8}) {
        EXPECT_EQ(p.fogSlots[slot].fogEnd, 10000.0f) << slot;
    }
    // An end of 1e17 with start 0 puts the fog so far out that it has practically no effect.
    for (int slot : {3, 4, 5, 6, 15}) {
        EXPECT_EQ(p.fogSlots[slot].fogEnd, 1.0e17f) << slot;
        EXPECT_EQ(p.fogSlots[slot].fogStart, 0.0f) << slot;
        EXPECT_EQ(p.fogSlots[slot].fogColor, Hw::cColor(1, 1, 1, 1)) << slot;
    }
    EXPECT_EQ(p.fogSlots[9].slotFlags, 0u);
}

TEST(cFilterParam, FromLegacyRefusesAShortRecord)
{
    const fixtures::Bytes rec = LegacyRecord();
    cFilterParam p;
    // One byte short is refused as a whole. The set then equals the defaults byte for byte, so no
    // field was taken over before the size was checked.
    EXPECT_FALSE(p.FromLegacy(rec.data(), rec.size() - 1));
    EXPECT_TRUE(SameBytes(p, Defaults()));
}

} // namespace
