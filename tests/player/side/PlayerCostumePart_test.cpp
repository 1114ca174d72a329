// The player and its costume part: the part made by the outfit is set up
// on bone 6, takes the player's cloth mode (0 in events) and words each
// frame, and a part that cannot be made is told once; the parts update
// after their parents.

#include "demodata/DemoCostumeParts.h"
#include "file/ObjPackTables.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjFactoryTable.h"
#include "player/PlayerFixture.h"
#include "player/side/costume/cCostumePart.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPartsWithoutPacks[] = {0x10011, 0x10012, 0x10013, -1};

struct PlayerCostumePartTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    fixtures::Bytes ribbon = demodata::RibbonPartPack();
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kPartsWithoutPacks;
        ObjPackTables::Set(&tables);
        ASSERT_EQ(FileRegistry::Add(ribbon.data(), static_cast<std::uint32_t>(ribbon.size()), demodata::kRibbonPack),
                  1);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        gGameProgress.weaponSets.Reset();
    }
    void TearDown() override { ObjPackTables::Set(nullptr); }
};

TEST_F(PlayerCostumePartTest, TheOutfitsPartIsSetUpOnBoneSixAndTakesThePlayersWords)
{
    Hw::cDebugCapture log;
    p->AttachCostumePart(0, 1);
    cCostumePart* part = AsCostumePart(p->mCompanionPart);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->objId, 0x10012u);
    EXPECT_EQ(part->GetAttachParent(), p);
    EXPECT_EQ(part->clothsLoaded, 3) << "SetupCloth ran after the binding";
    EXPECT_EQ(p->GetAttachPoint(pl0000::kAttachCompanionFirst + 1), part->GetCloth(1));
    EXPECT_EQ(p->GetAttachPoint(pl0000::kAttachCompanionFirst + 6), nullptr);
    p->clothModeWord = 2;
    p->costumePartShown = 0;
    p->UpdateCostumePart();
    EXPECT_EQ(part->clothMode, 2);
    EXPECT_EQ(part->visibleFlag, 0);
    EXPECT_TRUE(log.Contains("[cCostumePart] pl0012 bone 6 cloths 3 mode 2"));
    p->mode = cObj::kModeEvent;
    p->UpdateCostumePart();
    EXPECT_EQ(part->clothMode, 0) << "events take mode 0";
}

TEST_F(PlayerCostumePartTest, APartThatCannotBeMadeIsToldOncePerId)
{
    Hw::cDebugCapture log;
    p->mCostumeId = 0x10000;
    // pl0011 (form 1) has no pack: its Init fails.
    for (int i = 0; i < 3; ++i) {
        p->AttachCostumePart(1, 1);
        EXPECT_EQ(p->mCompanionPart, nullptr);
    }
    const std::string& text = log.Text();
    const std::string line = "costume part pl0011 not made";
    ASSERT_NE(text.find(line), std::string::npos);
    EXPECT_EQ(text.find(line), text.rfind(line)) << "once";
}

TEST(CostumePartOrder, EveryPartUpdatesAfterItsParent)
{
    // The player runs in category 1, the overlays in 2; the catalogue puts
    // pl0011 and pl0012 in 3, the others in 4.
    for (std::uint32_t id : {0x10011u, 0x10012u, 0x10013u, 0x10031u, 0x1004cu, 0x10053u, 0x10054u})
        EXPECT_GT(ObjFactoryCategory(id), ObjFactoryCategory(0x10000)) << std::hex << id;
    EXPECT_GT(ObjFactoryCategory(0x1001a), ObjFactoryCategory(0x10019));
    EXPECT_GT(ObjFactoryCategory(0x10033), ObjFactoryCategory(0x10032));
    EXPECT_GT(ObjFactoryCategory(0x10019), ObjFactoryCategory(0x10000));
}

} // namespace
