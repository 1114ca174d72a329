// The one-set key of the developer settings: "[DEV_ENEMY_SET] n" loads the
// room's other sets disabled, so only set n can arm ("1 3" or "1,3" keeps
// several); a bad number or no key leaves every set free, also after a run
// that picked one.

#include "app/DevEnemySet.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/DevSettings.h"
#include "scene/EnemySetTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DevEnemySetTest : ::testing::Test {
    // The sets come from the default heap.
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(1u << 20));
        previous = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(&heap);
    }
    void TearDown() override
    {
        EnemySetTable::Release(kRoom);
        EnemySetTable::ArmOnly(-1);
        DevSettings::Clear();
        Hw::SetDefaultHeap(previous);
    }
    Hw::cHeapSystem heap;
    Hw::cHeap* previous = nullptr;
    static constexpr int kRoom = 0x191;
};

TEST_F(DevEnemySetTest, OnlyTheNamedSetStaysEnabledAndABadNumberFreesThemAll)
{
    std::vector<fixtures::EtbSetSpec> sets = fixtures::SampleEtbSets();
    for (const int number : {2, 3}) {
        fixtures::EtbSetSpec s = sets[0];
        s.number = s.group = static_cast<std::uint16_t>(number);
        sets.push_back(s);
    }
    const fixtures::Bytes pack = fixtures::BuildDat({{"r191.etb", "etb", fixtures::BuildEtb(sets)}});
    const struct {
        const char* text;
        int enabled[3]; // sets 1, 2, 3
    } cases[] = {
        {"[DEV_ENEMY_SET] 3\n", {0, 0, 1}}, {"[DEV_ENEMY_SET] 1\n", {1, 0, 0}},
        {"[DEV_ENEMY_SET] -2\n", {1, 1, 1}}, {"[DEV_ENEMY_SET] x\n", {1, 1, 1}}, {"", {1, 1, 1}},
        {"[DEV_ENEMY_SET] 1 3\n", {1, 0, 1}}, {"[DEV_ENEMY_SET] 3,2\n", {0, 1, 1}},
        {"[DEV_ENEMY_SET] 1 x\n", {1, 1, 1}}, {"[DEV_ENEMY_SET] 2 70000\n", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A run before picked set 2: each start sets the choice again.
        EnemySetTable::ArmOnly(2);
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
        DevEnemySet::Configure();
        EnemySetTable::Load(kRoom, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
        ASSERT_EQ(EnemySetTable::Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(EnemySetTable::Get(i)->number, i + 1);
            EXPECT_EQ((EnemySetTable::Get(i)->flags & EnemySet::kDisabled) == 0 ? 1 : 0, c.enabled[i]) << "set " << i + 1;
        }
        EnemySetTable::Release(kRoom);
    }
}

} // namespace

namespace {

// "[DEV_PRELOAD] room id ...": the room waits for those objects' packs, as
// for the game's own preload rows; a bad line or no key leaves the game's
// rows alone, also after a run that set one.
TEST(DevPreloadTest, TheRoomWaitsForTheNamedPacksAndABadLineLeavesTheGamesRows)
{
    const struct {
        const char* text;
        bool waits; // room 0x191 waits for a pack not loaded
    } cases[] = {
        {"[DEV_PRELOAD] 191 5004f\n", true},     {"", false},
        {"[DEV_PRELOAD] 191 5004f,20000\n", true}, {"[DEV_PRELOAD] 191\n", false},
        {"[DEV_PRELOAD] 191 x\n", false},          {"[DEV_PRELOAD] 191 1 2 3 4 5\n", false},
        {"[DEV_PRELOAD] 192 5004f\n", false},     {"[DEV_PRELOAD] ffffffff 5004f\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        DevSettings::SetText(text.c_str(), text.size());
        DevSettings::Parse();
        DevEnemySet::Configure();
        EXPECT_EQ(RoomObjectPreload::IsReady(0x191), c.waits ? 0 : 1);
        EXPECT_EQ(RoomObjectPreload::IsReady(0x100), 1) << "the game's row stays";
    }
    DevSettings::Clear();
    DevEnemySet::Configure();
    EnemySetTable::ArmOnly(-1);
    EXPECT_EQ(RoomObjectPreload::IsReady(0x191), 1);
}

} // namespace
