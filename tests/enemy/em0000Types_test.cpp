// The em0000 type tables: which id and variant give which type, and the
// numbers of each weapon class and entry.

#include "enemy/em0000/em0000Types.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace em0000Types;

struct cTypeCase {
    std::uint32_t id;
    std::int32_t variant;
    int type;
};

TEST(Em0000Types, IdAndVariantGiveTheType)
{
    // The same variant means different things under different ids: variant 1 gives 17 under
    // 0x20001, 14 under 0x20004 and 20 under 0x20005. Under 0x20000, variants 4 and 12 are the
    // type itself, while 0, 13 and -1 fall back to type 1.
    const cTypeCase cases[] = {
        {0x20000, 0, 1},       {0x20000, 13, 1},     {0x20000, -1, 1},     {0x20000, 12, 12},    {0x20000, 4, 4},
        {0x20003, 5, 5},       {0x20003, 0, 1},      {0x20001, 1, 17},     {0x20001, 2, 18},     {0x20001, 0, 16},
        {0xa0504, 7, 16},      {0x20002, 9, 3},      {0xa0502, 1, 3},      {0x20004, 1, 14},     {0x20004, 2, 15},
        {0x20004, 3, 13},      {0xa0507, 2, 15},     {0x20005, 1, 20},     {0x20005, 2, 19},     {0x20006, 1, 22},
        {0x20006, 0, 21},      {0x20006, 2, 21},     {0x20007, 5, 23},     {0xa0527, 0, 23},     {0xa0500, 3, 3},
    };
    for (const cTypeCase& c : cases)
        EXPECT_EQ(ResolveType(c.id, c.variant), c.type) << std::hex << c.id << " variant " << std::dec << c.variant;
}

TEST(Em0000Types, TheRowsHoldTheLoadersWeaponClassesAndChildren)
{
    // The loader's weapon classes: 3 -> 3; 4, 5, 7, 12, 22 -> 1; 6 -> 2; 8 -> 4;
    // 13-16, 18, 19 -> 5; the others 0.
    const int classes[kLastType + 1] = {0, 0, 0, 3, 1, 1, 2, 1, 4, 0, 0, 0, 1, 5, 5, 5, 5, 0, 5, 5, 0, 0, 1, 0};
    for (int t = kFirstType; t <= kLastType; ++t)
        EXPECT_EQ(TypeRow(t).weaponClass, classes[t]) << "type " << t;
    EXPECT_EQ(TypeRow(12).arm, 0u) << "type 12 has no arm weapon";
    EXPECT_EQ(TypeRow(1).arm, kWp0101);
    EXPECT_EQ(TypeRow(22).secondary, 0x30125u);
    EXPECT_EQ(TypeRow(22).armour, kWp010e);
    EXPECT_EQ(TypeRow(21).arm, kWp010f);
    // A row may have no primary weapon and still name an effect for it: type 16 has weapon 0 and
    // effect 58.
    EXPECT_EQ(TypeRow(16).primary, 0u);
    EXPECT_EQ(TypeRow(16).primaryEffect, 58);
    EXPECT_EQ(TypeRow(19).primaryEffect, 69);
    // These six are exactly the types of weapon class 5 in the table above.
    for (int t : {13, 14, 15, 16, 18, 19})
        EXPECT_TRUE(TypeRow(t).shield) << "type " << t;
    for (int t : {1, 12, 17, 20, 23})
        EXPECT_FALSE(TypeRow(t).shield) << "type " << t;
    EXPECT_STREQ(PackName(TypeRow(3).pack), "em0002");
    EXPECT_STREQ(PackName(TypeRow(5).pack), "em0000") << "types 1-12 but 3 use the soldier's own model";
    // A type outside the table must give a usable row, so callers can read the result without a
    // range check.
    EXPECT_EQ(TypeRow(99).pack, TypeRow(1).pack) << "an unknown type reads type 1's row";
}

// Type and class are separate arguments and both count: class 5 pays 800 for type 16 but 400 for
// type 13.
TEST(Em0000Types, CurrencyDependsOnTheClassAndTheModel)
{
    EXPECT_EQ(CurrencyOf(16, 5), 800) << "a class-5 em0001";
    EXPECT_EQ(CurrencyOf(13, 5), 400) << "a class-5 em0004";
    EXPECT_EQ(CurrencyOf(19, 5), 400) << "a class-5 em0005";
    EXPECT_EQ(CurrencyOf(23, 0), 200) << "a class-0 em0007";
    EXPECT_EQ(CurrencyOf(1, 0), 100);
    EXPECT_EQ(CurrencyOf(3, 3), 200);
    EXPECT_EQ(CurrencyOf(8, 4), 150);
}

TEST(Em0000Types, StrongEntriesReplaceTheHitPointsAndTheSpecialModeTakesAFifth)
{
    // Both arrays are indexed by weapon class. Entry 6 stands for the ordinary entries, which keep
    // the plain numbers in either mode.
    const int plain[] = {2000, 4500, 3500, 5000, 500, 10000};
    const int strong[] = {5000, 10000, 8000, 10000, 10000, 12000};
    for (int c = 0; c < kWeaponClasses; ++c) {
        EXPECT_EQ(HitPointsOf(c, 6, false), plain[c]) << "class " << c;
        EXPECT_EQ(HitPointsOf(c, 6, true), plain[c]) << "only strong entries change in the special mode";
        for (std::uint32_t entry : {28u, 34u, 37u, 41u}) {
            EXPECT_EQ(HitPointsOf(c, entry, false), strong[c]) << "class " << c << " entry " << entry;
            // The multiplication comes first because these are integers: 8000 * 4 / 5 is 6400,
            // whereas 4 / 5 taken alone would be 0.
            EXPECT_EQ(HitPointsOf(c, entry, true), strong[c] * 4 / 5) << "class " << c << " entry " << entry;
        }
    }
    EXPECT_EQ(HitPointsOf(2, 28, true), 6400);
    // Neighbours of the strong entries, which are single numbers and not a range: 28 is strong, 27
    // and 29 are not.
    for (std::uint32_t entry : {27u, 29u, 33u, 42u})
        EXPECT_FALSE(IsStrongEntry(entry)) << entry;
}

TEST(Em0000Types, ArmWeaponsHaveTheirBonesAndBits)
{
    EXPECT_EQ(ArmRow(kWp0101)->bone, 17);
    EXPECT_EQ(ArmRow(kWp0101)->flagBit, 0x800000u);
    EXPECT_EQ(ArmRow(kWp0106)->bone, 24);
    EXPECT_TRUE(ArmRow(kWp0106)->readyWord);
    EXPECT_EQ(ArmRow(kWp0107)->bone, 3);
    EXPECT_EQ(ArmRow(kWp0129)->bone, 12);
    EXPECT_EQ(ArmRow(kWp010f)->flagBit, 0u);
    // An id without a row gives null, so a caller has to check before reading. The loop below
    // skips types whose arm is 0, such as type 12, for this reason.
    EXPECT_EQ(ArmRow(0), nullptr);
    for (int t = kFirstType; t <= kLastType; ++t)
        if (TypeRow(t).arm != 0) {
            EXPECT_NE(ArmRow(TypeRow(t).arm), nullptr) << "type " << t;
        }
}

} // namespace
