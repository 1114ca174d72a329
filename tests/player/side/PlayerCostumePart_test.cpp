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

#include <cstdio>
#include <vector>

namespace {

constexpr int kPartsWithoutPacks[] = {0x10011, 0x10012, 0x10013, 0x10031, 0x1004c, 0x10053, 0x10054, -1};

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

// The reset after form 1: the form is 0 again, the part is form 0's, and
// the part it replaced is retired, not left on the player.
TEST_F(PlayerCostumePartTest, TheResetMakesFormZerosPartAndRetiresTheOldOne)
{
    fixtures::Bytes strands;
    const cCostumePart::cIdRow* row = cCostumePart::RowOf(0x10011);
    ASSERT_NE(row, nullptr);
    strands = demodata::CostumePack({row->model, row->cloth, 3, 1, 1, true});
    char name[16];
    std::snprintf(name, sizeof name, "%s.dat", row->pack);
    ASSERT_EQ(FileRegistry::Add(strands.data(), static_cast<std::uint32_t>(strands.size()), name), 1);
    p->AttachCostumePart(1, 1);
    cObj* old = p->mCompanionPart;
    ASSERT_NE(AsCostumePart(old), nullptr);
    ASSERT_EQ(old->objId, 0x10011u);
    p->ResetCostumePart();
    EXPECT_EQ(p->mCompanionMode, 0);
    ASSERT_NE(AsCostumePart(p->mCompanionPart), nullptr);
    EXPECT_EQ(p->mCompanionPart->objId, 0x10012u);
    EXPECT_NE(p->mCompanionPart, old);
    EXPECT_TRUE(old->IsRetired());
    p->AttachCostumePart(0, 1);
}

// Companion A's carrier meshes take bone 149 while it is out: the part's
// ribbon hide request is raised each frame of it and the part's own
// PreUpdate lowers it.
TEST_F(PlayerCostumePartTest, WhileCompanionAIsOutThePartsRibbonMeshesHideFrameByFrame)
{
    p->AttachCostumePart(0, 1);
    cCostumePart* part = AsCostumePart(p->mCompanionPart);
    ASSERT_NE(part, nullptr);
    cObj* companion = pl0000::MakeCostumePart(*p, p->mCostumeId, 0);
    ASSERT_NE(companion, nullptr);
    p->companionModelA.Set(companion);
    p->UpdateCostumePart();
    EXPECT_EQ(part->meshHideRequest, 1);
    part->PreUpdate();
    EXPECT_EQ(part->meshHideRequest, 0);
    p->UpdateCostumePart();
    EXPECT_EQ(part->meshHideRequest, 1) << "raised again the next frame";
    part->PreUpdate();
    p->companionModelA.Clear();
    p->UpdateCostumePart();
    EXPECT_EQ(part->meshHideRequest, 0) << "not without the companion";
    companion->Retire();
}

// A dressed double's reset: its part goes, form 0's is made on its own
// bone 6 (accessory 11 or not, never form 1's).
TEST_F(PlayerCostumePartTest, ADoublesResetRetiresItsPartAndMakesFormZerosOnItsBoneSix)
{
    cObj* first = pl0000::ResetCostumePart(*p, nullptr, 0x10000);
    ASSERT_NE(AsCostumePart(first), nullptr);
    EXPECT_EQ(first->objId, 0x10012u);
    cObj* second = pl0000::ResetCostumePart(*p, first, 0x10000);
    ASSERT_NE(AsCostumePart(second), nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsRetired());
    EXPECT_EQ(static_cast<cGameObj*>(AsCostumePart(second))->GetAttachParent(), p);
    EXPECT_EQ(static_cast<cGameObj*>(AsCostumePart(second))->attachBone, 6);
    second->Retire();
}

// The accessory layer's states 4 and 14 start motion 912: the part's glow
// request is raised as they start, and only then.
TEST_F(PlayerCostumePartTest, TheAccessoryMotion912RaisesTheRibbonsGlowRequest)
{
    p->AttachCostumePart(0, 1);
    cCostumePart* part = AsCostumePart(p->mCompanionPart);
    ASSERT_NE(part, nullptr);
    for (int state : {0, 2, 4, 6, 14}) {
        part->glowMeshD = 0;
        p->layerState[pl0000::kLayerA] = state;
        p->StepAccessoryLayer();
        EXPECT_EQ(part->glowMeshD, state == 4 || state == 14 ? 1 : 0) << "state " << state;
    }
}

TEST_F(PlayerCostumePartTest, APartThatCannotBeMadeIsToldOncePerId)
{
    pl0000::ResetCostumePartReports();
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

// Every outfit of the table with form 0 and 1, accessory 11 on and off,
// gets its listed part (made, on bone 6) or none.
TEST_F(PlayerCostumePartTest, EveryOutfitGetsItsListedPart)
{
    std::vector<fixtures::Bytes> packs;
    for (std::uint32_t id : {0x10011u, 0x10013u, 0x10031u, 0x1004cu, 0x10053u, 0x10054u}) {
        const cCostumePart::cIdRow* row = cCostumePart::RowOf(id);
        ASSERT_NE(row, nullptr);
        packs.push_back(demodata::CostumePack({row->model, row->cloth, 3, 1, 1, true}));
        char name[16];
        std::snprintf(name, sizeof name, "%s.dat", row->pack);
        ASSERT_EQ(FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), name), 1);
    }
    struct cRule {
        std::vector<std::uint32_t> outfits;
        std::uint32_t form1, accessory, plain;
    };
    const cRule rules[] = {
        {{0x10000}, 0x10011, 0x10013, 0x10012},
        {{0x10020, 0x10060, 0x10061, 0x10062, 0x10067, 0x10068, 0x10069, 0x1006a, 0x1006e, 0x10070, 0x10072,
          0x10075},
         0x10053, 0x10054, 0},
        {{0x10025, 0x10026, 0x10027, 0x1002a, 0x1002c, 0x1002d, 0x1002e, 0x1002f, 0x10083, 0x10085, 0x10087,
          0x1008a},
         0x10011, 0x10013, 0},
        {{0x1004b, 0x10052, 0x10064}, 0x10053, 0x10054, 0x1004c},
        {{0x10030}, 0x10031, 0x10031, 0x10031},
        {{0x10023, 0x10028, 0x10066, 0x10074, 0x10080}, 0, 0, 0},
    };
    for (const cRule& r : rules)
        for (std::uint32_t outfit : r.outfits)
            for (int form : {0, 1})
                for (bool accessory : {false, true}) {
                    SCOPED_TRACE(testing::Message() << std::hex << outfit << " form " << form << " acc " << accessory);
                    p->mCostumeId = static_cast<std::int32_t>(outfit);
                    gGameProgress.weaponSets.ClearAccessorySlot(0);
                    if (accessory)
                        gGameProgress.weaponSets.EquipAccessory(0, 11);
                    p->AttachCostumePart(form, 1);
                    const std::uint32_t want = form == 1 ? r.form1 : accessory ? r.accessory : r.plain;
                    cCostumePart* part = AsCostumePart(p->mCompanionPart);
                    ASSERT_EQ(part != nullptr ? part->objId : 0u, want);
                    if (part != nullptr) {
                        EXPECT_EQ(part->GetAttachParent(), p);
                    }
                }
    p->AttachCostumePart(0, 1); // the last part retired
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
