/*
 * Checks drop tables built in memory: attaching one from a pack, rolling outcomes by chance and
 * weight, choosing the entry for a variant and refusing damaged tables. DropTable, gRandom and the
 * game flags are global, so the fixture seeds the generator before each test, and afterwards
 * detaches the table and clears the flag bit that one test sets. Tally turns many rolls into
 * counts that the tests compare within a margin.
 */
#include "state/DropTable.h"

#include "fixtures/DatWriter.h"
#include "fixtures/DrpWriter.h"
#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

class DropTableTest : public ::testing::Test {
protected:
    void SetUp() override { gRandom.SetSeed(12345); }
    void TearDown() override
    {
        DropTable::Detach();
        GameFlags::ClearBits(10, 0x80000000u);
    }
    bool AttachEntries(const std::vector<DrpEntrySpec>& entries)
    {
        // Kept in the fixture rather than in a local, so the bytes outlive this call and last
        // through the test's rolls.
        table = BuildDrp(entries);
        return DropTable::AttachMember(table.data(), static_cast<std::uint32_t>(table.size())) == 1;
    }
    // How often each outcome of the key drops over many rolls.
    std::vector<int> Tally(int key, int rolls, int* nothing)
    {
        // Room for four outcomes; a key that is tallied must not have more.
        std::vector<int> counts(4, 0);
        *nothing = 0;
        for (int i = 0; i < rolls; ++i) {
            std::uint32_t id = 0;
            std::int32_t amount = 0;
            if (!DropTable::Roll(key, &id, &amount)) {
                ++*nothing;
                continue;
            }
            // Roll reports an id and an amount but no index, so the outcome is looked up again.
            // Outcomes of one key have to differ in one of the two to be counted apart.
            const int index = DropTable::IndexOf(key, id, amount, 0);
            EXPECT_GE(index, 0);
            if (index >= 0)
                ++counts[static_cast<std::size_t>(index)];
        }
        return counts;
    }
    Bytes table;
};

TEST_F(DropTableTest, AttachesTheFirstDrpMemberOfThePack)
{
    const Bytes pack = BuildDat({{"a.bin", "bin", Bytes(8, 1)}, {"drop.drp", "drp", BuildDrp(SampleDrpEntries())}});
    ASSERT_EQ(DropTable::Attach(cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()))), 1);
    cDropEntry e;
    ASSERT_TRUE(DropTable::Find(0x10, 0, &e));
    EXPECT_EQ(e.outcomeCount, 2);
    EXPECT_EQ(e.totalWeight, 100);
    EXPECT_TRUE(DropTable::Find(0x410 + 0x10000, 1, &e)); // the low 16 bits of the key
    EXPECT_FALSE(DropTable::Find(0x410, 2, &e));
    DropTable::Detach();
    EXPECT_FALSE(DropTable::Find(0x10, 0, &e));
    const Bytes none = BuildDat({{"a.bin", "bin", Bytes(8, 1)}});
    EXPECT_EQ(DropTable::Attach(cDatPack(none.data(), static_cast<std::uint32_t>(none.size()))), 0);
}

TEST_F(DropTableTest, ChanceAndWeightsDecide)
{
    // An entry lists its key, its chance in percent, its total weight and its outcomes. A total of
    // -1 stands for the sum of the weights, and an outcome that begins with -1 is currency, with
    // the amount in second place.
    ASSERT_TRUE(AttachEntries({
        {1, 100, -1, {{0, 0x90010, 30}, {0, 0x90011, 70}}},
        {2, 0, -1, {{0, 0x90010, 1}}},
        {3, 100, 200, {{0, 0x90010, 50}, {-1, 250, 50}}},
        {4, 50, -1, {{-1, 100, 1}}},
        {5, 100, -1, {}},
    }));
    int nothing = 0;
    const std::vector<int> always = Tally(1, 2000, &nothing);
    EXPECT_EQ(nothing, 0);
    // Weight 30 of 100 over 2,000 rolls gives 600, and weight 70 gives 1,400.
    EXPECT_NEAR(always[0], 600, 120);
    EXPECT_NEAR(always[1], 1400, 120);
    Tally(2, 500, &nothing);
    EXPECT_EQ(nothing, 500);
    // A total beyond the sum of the weights: half the rolls find nothing.
    const std::vector<int> beyond = Tally(3, 2000, &nothing);
    // The weights 50 and 50 fill only half of the total of 200: each outcome gets about 500 of the
    // 2,000 rolls and the other 1,000 give nothing.
    EXPECT_NEAR(nothing, 1000, 150);
    EXPECT_NEAR(beyond[1], 500, 120);
    Tally(4, 2000, &nothing);
    EXPECT_NEAR(nothing, 1000, 150);
    // A chance of 100 does not help an entry without outcomes.
    Tally(5, 10, &nothing);
    EXPECT_EQ(nothing, 10);
    std::uint32_t id = 0;
    std::int32_t amount = 0;
    // About one roll in four of this key gives currency, so the loop ends after a few turns.
    while (!DropTable::Roll(3, &id, &amount) || !IsCurrencyDrop(id)) {
    }
    EXPECT_EQ(amount, 250);
    EXPECT_EQ(DropTable::IndexOf(3, kCurrencyDropId, 250, 0), 1);
    EXPECT_EQ(DropTable::IndexOf(3, kCurrencyDropId, 251, 0), -1);
    EXPECT_EQ(DropTable::IndexOf(3, 0x90013, 0, 0), -1);
}

TEST_F(DropTableTest, BattleRollsTheSecondEntryOfTheVariantKey)
{
    ASSERT_TRUE(AttachEntries(SampleDrpEntries()));
    std::uint32_t id = 0;
    std::int32_t amount = 0;
    ASSERT_EQ(DropTable::RollVariant(0x10, &id, &amount), 1);
    EXPECT_EQ(id, 0x90012u);
    // The key stays the same; this bit alone moves the roll to the other entry.
    GameFlags::SetBits(10, 0x80000000u);
    ASSERT_EQ(DropTable::RollVariant(0x10, &id, &amount), 1);
    EXPECT_EQ(id, 0x90013u);
}

TEST_F(DropTableTest, BadTablesAreRefusedAndNothingDrops)
{
    const Bytes good = BuildDrp(SampleDrpEntries());
    struct cCase {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    const std::size_t firstEntry = kDrpHeaderSize;
    const cCase cases[] = {
        {"entry count past the end", kDrpCountField, 6, 4},
        {"huge entry count", kDrpCountField, 0xFFFFFFFFu, 4},
        {"entry array offset past the end", kDrpEntriesField, static_cast<std::uint32_t>(good.size()), 4},
        {"outcome count past the end", firstEntry + kDrpEntryCountByte, 200, 1},
        {"outcome offset past the end", firstEntry + kDrpEntryOutcomesField, static_cast<std::uint32_t>(good.size() - 4), 4},
        {"outcome offset wraps", firstEntry + kDrpEntryOutcomesField, 0xFFFFFFF8u, 4},
    };
    for (const cCase& c : cases) {
        // A good table is attached first, so the Roll at the end shows that a refused table also
        // takes away the one before it.
        ASSERT_TRUE(AttachEntries(SampleDrpEntries()));
        Bytes bad = good;
        SetLE(bad, c.at, c.value, c.width);
        Hw::cDebugCapture capture;
        EXPECT_EQ(DropTable::AttachMember(bad.data(), static_cast<std::uint32_t>(bad.size())), 0) << c.name;
        EXPECT_TRUE(capture.Contains("[DropTable]")) << c.name;
        std::uint32_t id = 0;
        std::int32_t amount = 0;
        EXPECT_EQ(DropTable::Roll(0x10, &id, &amount), 0) << c.name;
    }
    EXPECT_EQ(DropTable::AttachMember(good.data(), 11), 0);
    EXPECT_EQ(DropTable::AttachMember(nullptr, 0), 0);
}

} // namespace
