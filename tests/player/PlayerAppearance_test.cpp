// The player's appearance: the companion costume part by costume, mode and
// accessory, and the accessory and overlay layers' state rules.

#include "PlayerFixture.h"
#include "file/ObjPackTables.h"
#include "obj/ObjFactoryTable.h"
#include "model/cModelMesh.h"
#include "prop/cPairedProp.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

const int kPartIds[] = {0x10011, 0x10012, 0x10013, 0x10031, 0x1004c, 0x10053, 0x10054, 0x60062, -1};

// A companion part that needs no files (the costume part's own class loads them).
class cTestPart : public cGameObj {
public:
    int Init() override { return 1; }
};
cObj* CreateTestPart(cObjHeap& heap)
{
    return ObjNew<cTestPart>(heap.GetHeap());
}
const ObjFactoryRow kPartRows[] = {{0x10011, CreateTestPart, 3}, {0x10012, CreateTestPart, 3},
                                   {0x10013, CreateTestPart, 4}, {0x10031, CreateTestPart, 4},
                                   {0x1004c, CreateTestPart, 4}, {0x10053, CreateTestPart, 4},
                                   {0x10054, CreateTestPart, 4}};

struct PlayerAppearanceTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kPartIds;
        ObjPackTables::Set(&tables);
        ObjFactorySetExtraRows(kPartRows, std::size(kPartRows));
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->timeScale = 1.0f;
        gGameProgress.weaponSets.Reset();
    }
    void TearDown() override
    {
        ObjFactorySetExtraRows(nullptr, 0);
        ObjPackTables::Set(nullptr);
    }
    std::uint32_t PartId() const { return p->mCompanionPart != nullptr ? p->mCompanionPart->objId : 0; }
};

TEST_F(PlayerAppearanceTest, CompanionPartByCostumeModeAndAccessory)
{
    struct Case {
        std::uint32_t costume;
        int mode;
        bool accessory;
        std::uint32_t part;
    };
    const Case cases[] = {
        {0x10000, 1, false, 0x10011}, {0x10000, 0, false, 0x10012}, {0x10000, 0, true, 0x10013},
        {0x10020, 1, false, 0x10053}, {0x10020, 0, true, 0x10054},  {0x10020, 0, false, 0},
        {0x10026, 1, false, 0x10011}, {0x1008a, 0, true, 0x10013},  {0x10085, 0, false, 0},
        {0x10030, 0, false, 0x10031}, {0x10064, 1, false, 0x10053}, {0x1004b, 0, true, 0x10054},
        {0x10052, 0, false, 0x1004c}, {0x10099, 1, true, 0},        {0x10023, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.costume << " mode " << c.mode);
        cObj* previous = p->mCompanionPart;
        p->mCostumeId = static_cast<std::int32_t>(c.costume);
        gGameProgress.weaponSets.ClearAccessorySlot(0);
        if (c.accessory)
            gGameProgress.weaponSets.EquipAccessory(0, 11);
        p->AttachCostumePart(c.mode, 1);
        EXPECT_EQ(PartId(), c.part);
        EXPECT_EQ(p->mCompanionMode, c.mode);
        if (previous != nullptr) {
            EXPECT_TRUE(previous->IsRetired()) << "the previous part goes first";
        }
        if (auto* part = dynamic_cast<cGameObj*>(p->mCompanionPart)) {
            EXPECT_EQ(part->GetAttachParent(), p);
        }
    }
}

TEST_F(PlayerAppearanceTest, ModeOneStaysUntilForcedOrChanged)
{
    p->mCostumeId = 0x10000;
    p->AttachCostumePart(1, 0);
    cObj* first = p->mCompanionPart;
    ASSERT_NE(first, nullptr);
    p->AttachCostumePart(0, 0);
    EXPECT_EQ(p->mCompanionPart, first);
    EXPECT_EQ(p->mCompanionMode, 1);
    p->AttachCostumePart(0, 1);
    EXPECT_EQ(PartId(), 0x10012u);
    EXPECT_TRUE(first->IsRetired());
}

TEST_F(PlayerAppearanceTest, CostumesOutsideTheListsGetNoPartAndNoTint)
{
    p->mCostumeId = 0x10099;
    p->mCostumeTint[0] = 0.25f;
    const std::uint32_t before = p->GetMesh(0)->GetColorPacked();
    p->AttachCostumePart(0, 1);
    p->TintCostumeMeshes();
    EXPECT_EQ(p->mCompanionPart, nullptr);
    EXPECT_EQ(p->GetMesh(0)->GetColorPacked(), before);
}

TEST_F(PlayerAppearanceTest, AccessoryLayerHoldsItsRaisedPose)
{
    p->layerState[pl0000::kLayerA] = 4;
    p->costumeRaise = 1;
    for (int i = 0; i < 40; ++i)
        p->StepAccessoryLayer();
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 5) << "the hold timer ran out, the flag is raised";
    p->costumeRaise = 0;
    p->StepAccessoryLayer();
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 6);

    // A busy paired prop raises the flag too.
    p->layerState[pl0000::kLayerA] = 1;
    p->CreateChildren();
    cPairedProp* paired = AsPairedProp(p->mPairedProp[0]);
    ASSERT_NE(paired, nullptr);
    paired->busyWord[2] = 1;
    p->StepAccessoryLayer();
    EXPECT_EQ(p->mAccessoryRaised, 1);
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 2);
    p->ResetAccessoryPose();
    EXPECT_EQ(paired->refreshes, 1);
    EXPECT_EQ(p->layerState[pl0000::kLayerA], 0);
}

TEST_F(PlayerAppearanceTest, OverlayRequestsWaitBelowStateSix)
{
    for (int state : {6, 7}) {
        p->layerState[pl0000::kLayerB] = state;
        p->StartOverlayA();
        EXPECT_EQ(p->layerState[pl0000::kLayerB], state);
        p->StartOverlayB();
        EXPECT_EQ(p->layerState[pl0000::kLayerB], state);
    }
    p->layerState[pl0000::kLayerB] = 1;
    p->StartOverlayB();
    EXPECT_EQ(p->layerState[pl0000::kLayerB], 4);
}

} // namespace
