/*
 * Checks the lookup of attack powers in tables built in memory: what an object id and attack
 * number give, and that a damaged table is refused without losing the loaded one. Load wraps the
 * bytes of a pack for AttackPowerTable, whose table is shared by the whole program, so TearDown
 * clears it after each test.
 */
#include "state/AttackPowerTable.h"

#include "file/cDatPack.h"
#include "fixtures/AtkWriter.h"
#include "fixtures/DatWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace fixtures;

class AttackPowerTableTest : public ::testing::Test {
protected:
    void TearDown() override { AttackPowerTable::Clear(); }
    static int Load(const Bytes& pack)
    {
        return AttackPowerTable::Load(cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    }
};

TEST_F(AttackPowerTableTest, PowersByObjectAndAttack)
{
    EXPECT_EQ(AttackPowerTable::GetPower(0x20000, 17), 100) << "no table";
    const Bytes pack = BuildDat({{"a.bin", "bin", Bytes(8, 1)}, {"power.atk", "atk", BuildAtk(SampleAtkObjects())}});
    ASSERT_EQ(Load(pack), 1);
    // 0x10011 keeps only its low 16 bits, 0x0011 = 17, and finds 250; 0xFFFD read as a signed
    // 16-bit number is -3 and finds 40.
    const struct {
        std::uint32_t id;
        int attack;
        int power;
    } cases[] = {
        {0x20000, 17, 250}, {0x20000, 0, 100}, {0x20000, -3, 40}, {0x20010, 17, 300},
        // The attack number is 16 bits wide.
        {0x20000, 0x10011, 250}, {0x20000, 0xFFFD, 40},
        {0x20000, 5, 100}, {0x20020, 17, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttackPowerTable::GetPower(c.id, c.attack), c.power) << std::hex << c.id << " " << c.attack;

    // A pack without a table keeps the one there is.
    EXPECT_EQ(Load(BuildDat({{"a.bin", "bin", Bytes(8, 1)}})), 0);
    EXPECT_EQ(AttackPowerTable::GetPower(0x20010, 1), 80);
    AttackPowerTable::Clear();
    EXPECT_EQ(AttackPowerTable::GetPower(0x20010, 1), 100);
}

TEST_F(AttackPowerTableTest, RefusesTablesThatLeaveTheirMember)
{
    const Bytes good = BuildAtk(SampleAtkObjects());
    const Bytes goodPack = BuildDat({{"power.atk", "atk", good}});
    struct Case {
        const char* name;
        std::function<void(Bytes&)> corrupt;
    };
    // The huge offsets catch a check that adds in 32 bits: 0xFFFFFFF0 + 0x20 wraps to 0x10, which
    // would look like a place inside the table.
    const Case cases[] = {
        {"no header", [](Bytes& b) { b.resize(kAtkHeaderSize - 1); }},
        {"objects past the end", [](Bytes& b) { SetLE32(b, kAtkCountField, 1000); }},
        {"object offset past the end", [](Bytes& b) { SetLE32(b, kAtkObjectsField, 0xFFFFFFF0u); }},
        {"attack count past the end", [](Bytes& b) { SetLE(b, kAtkHeaderSize + kAtkObjectCountField, 0xFFFF, 2); }},
        {"attack offset past the end",
         [](Bytes& b) { SetLE32(b, kAtkHeaderSize + kAtkObjectSize + kAtkObjectAttacksField, 0xFFFFFFFFu); }},
        {"last attack cut short", [](Bytes& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so the 250 at the end must come from a table that was there
        // before the bad one.
        ASSERT_EQ(Load(goodPack), 1);
        Bytes bad = good;
        c.corrupt(bad);
        EXPECT_FALSE(AttackPowerTable::Check(bad.data(), static_cast<std::uint32_t>(bad.size())));
        EXPECT_EQ(Load(BuildDat({{"power.atk", "atk", bad}})), 0);
        EXPECT_EQ(AttackPowerTable::GetPower(0x20000, 17), 250) << "the previous table stays";
    }
}

} // namespace
