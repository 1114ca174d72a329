// The element manager: creation by id with priority and layer, the frame
// pass with its layer filters, the sweep, the list's capacity and the lock.

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/thread/HwCriticalSection.h"
#include "state/GameProgress.h"
#include "ui/element/UiSlotLock.h"
#include "ui/element/HudId.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudBasicWork.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using element_test::kElement;

// A no-layout id: a basic element without a group.
constexpr std::uint32_t kNoLayout = 0x1400;

// Checks how the manager creates, finds, updates and sweeps elements, together with the id
// decoding and default layer rows it uses. Create makes an element by id, builds its group where
// the id has a layout, starts it and lists it, and a failure on the way leaves neither element nor
// group. Update runs the live elements that the solo layer and display mode let through. Close
// only marks an element dead, and it keeps its place, memory and group until KillDead. The first
// tests run before the manager is started, the others on a fixture.
TEST(HudLayerDefaultTable, RowsMatchByIdFileOrCategoryAndRoom)
{
    // With no room active, a row that names a room matches as well, which is why 0x49 gives 35 in
    // the first pass.
    GameFlags::ClearBits(2, GameFlags::kInRoom);
    struct Case {
        std::uint32_t id;
        int layer;
    };
    // 0x60500005 and 0x60500015 share file 0x0500 but give 35 and 37, so more than the file can
    // decide. 0x60500990 gets the file's 35, and 0x12345 matches no row and gives 0.
    for (const Case& c : {Case{0x49u, 35}, Case{0x60500005u, 35}, Case{0x60500015u, 37}, Case{0x70800003u, 64},
                          Case{0x70800022u, 65}, Case{0xA0200123u, 16}, Case{0x60300999u, 44}, Case{0x12345u, 0},
                          Case{0x60500990u, 35}})
        EXPECT_EQ(HudWorkManager::FindDefaultLayer(c.id), c.layer) << std::hex << c.id;

    // Row 9 names room 0xF00: it holds in that room and while no room is
    // active.
    GameFlags::SetBits(2, GameFlags::kInRoom);
    gGameProgress.checkpoint.areaRoom = 0xF00;
    EXPECT_EQ(HudWorkManager::FindDefaultLayer(0x49u), 35);
    // The same id now gives 0, because another room is active and the row for 0xF00 no longer
    // applies.
    gGameProgress.checkpoint.areaRoom = 0x100;
    EXPECT_EQ(HudWorkManager::FindDefaultLayer(0x49u), 0);
    EXPECT_EQ(HudWorkManager::FindDefaultLayer(0x60500005u), 35) << "rows of any room";
    // The flags and the progress record are global, so both are put back for the tests that
    // follow.
    GameFlags::ClearBits(2, GameFlags::kInRoom);
    gGameProgress.checkpoint.areaRoom = 0;
}

TEST(HudId, CategoriesGiveKindAndDefaultPriority)
{
    struct Case {
        std::uint32_t id;
        int kind, priority;
    };
    // The kind is not the top digit itself: 1 gives 3, 3 gives 1, and 0xE and 0xF both give 13.
    for (const Case& c : {Case{0x00000201u, 0, 0x40}, Case{0x10200000u, 3, 0x40}, Case{0x30000000u, 1, 0x40},
                          Case{0x20000000u, 2, 0x40}, Case{0x50800010u, 7, 0x96}, Case{0x60500005u, 6, 0x64},
                          Case{0x70800000u, 8, 0x5C}, Case{0x80100000u, 10, 0xC8}, Case{0x90000010u, 11, 0xC8},
                          Case{0xA0200000u, 9, 0x5C}, Case{0xB0000000u, 12, 0x5C}, Case{0xC0000000u, 14, 0x40},
                          Case{0xD0000000u, 0, 0x40}, Case{0xE0000000u, 13, 0x5C}, Case{0xF0000000u, 13, 0x5C}}) {
        EXPECT_EQ(HudId::GetDataKind(c.id), c.kind) << std::hex << c.id;
        EXPECT_EQ(HudId::GetDefaultPriority(c.id), c.priority) << std::hex << c.id;
    }
    // The file number is the four digits after the category: 0x6ABCD123 loses the leading 6 and
    // the last three digits, which leaves 0xABCD.
    EXPECT_EQ(HudId::GetFileNumber(0x6ABCD123u), 0xABCD);
    // The scene's hex digits are read as decimal ones, so 0x201 is scene 201 and not 513.
    EXPECT_EQ(HudId::DecodeScene(0x201u), 201);
    EXPECT_EQ(HudId::DecodeScene(0xA21u), 21) << "a hundreds digit of 0xa counts as 0";
    EXPECT_EQ(HudId::HasNoLayout(0x902u), 1);
    EXPECT_EQ(HudId::HasNoLayout(0x901u), 0);
}

TEST(HudWorkManagerLock, IsLiveBeforeStartupAndIsTheElementSlotsLock)
{
    EXPECT_TRUE(HudWorkManager::GetLock().IsInitialised());
    // Equal addresses mean that the slot code and the manager guard their data with one and the
    // same lock, so deleting it from the slot side must not end it.
    EXPECT_EQ(&UiElementSlots::Lock(), &HudWorkManager::GetLock());
    EXPECT_EQ(UiSlotForward(), 0) << "a live lock is not initialised again";
    UiElementSlots::LockDelete();
    EXPECT_TRUE(HudWorkManager::GetLock().IsInitialised()) << "the object manager's end leaves it";
    EXPECT_EQ(HudWorkManager::Create(kNoLayout, 0, -1), nullptr) << "not started";
}

class HudWorkManagerTest : public element_test::cElements {
protected:
    void TearDown() override
    {
        // The creator is static and would stay in force for later tests, so it is removed before
        // the base fixture shuts down.
        HudWorkFactory::SetTestCreator(nullptr);
        element_test::cElements::TearDown();
    }
    // The layer is set after creation and so replaces the default one. Each update then takes one
    // from the counter, and 1000 is far more than these tests use, so the countdown never closes
    // the element.
    static cHudWorkSimple* Basic(std::uint32_t id, int layer = 0)
    {
        auto* w = dynamic_cast<cHudWorkSimple*>(HudWorkManager::Create(id, 0, -1));
        if (w != nullptr) {
            w->SetLayer(layer);
            // Counts its updates down from 1000.
            w->closeAfterFrames = 1;
            w->frameCounter = 1000;
        }
        return w;
    }
    // Holds only for elements made by Basic: after two updates the counter stands at 998, which
    // gives 2.
    static int Updates(const cHudWorkSimple* w) { return 1000 - w->frameCounter; }
};

TEST_F(HudWorkManagerTest, CreatesTheElementWithItsGroupDefaultPriorityAndLayer)
{
    // The layout has to be registered before Create, which builds the group from it: 4 here
    // becomes the group count below.
    AddLayout(4);
    cHudWork* w = HudWorkManager::Create(kElement, HudWorkManager::kPriorityDefault, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(dynamic_cast<cHudWorkSimple*>(w), nullptr);
    EXPECT_EQ(w->GetHudId(), kElement);
    ASSERT_NE(w->GetGroupHandle(), -1);
    EXPECT_EQ(IdWorkManager::GetGroupCount(w->GetGroupHandle()), 4);
    EXPECT_EQ(w->GetPriority(), 0x64) << "eSub's default";
    EXPECT_EQ(w->GetOffsetIndex(), 3);
    EXPECT_EQ(w->GetLayer(), 0);
    EXPECT_EQ(HudWorkManager::Find(kElement), w);

    cHudWork* second = HudWorkManager::Create(kElement, 30, -1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPriority(), 30);
    EXPECT_EQ(IdWorkManager::FindObject(second->GetGroupHandle(), 1)->node->priority, 30)
        << "a given priority goes to the group";
    // Both elements have the same id, so a lookup by id alone gives the first. The key is what
    // tells the second one apart.
    second->SetInstanceKey(7);
    EXPECT_EQ(HudWorkManager::Find(kElement), w) << "the first in list order";
    EXPECT_EQ(HudWorkManager::Find(kElement, 7), second);
    EXPECT_EQ(HudWorkManager::Find(kElement, 8), nullptr);
}

TEST_F(HudWorkManagerTest, AGroupThatCannotBeBuiltLeavesNothingBehind)
{
    AddLayout(2);
    // Scene 2 of the layout does not exist.
    EXPECT_EQ(HudWorkManager::Create(element_test::kElement + 1, 0, -1), nullptr);
    EXPECT_EQ(HudWorkManager::GetCount(), 0);
    // The manager's list alone would not show a half-built group, so the node records are counted
    // too.
    EXPECT_EQ(IdWorkManager::CountNodeRecords(), 0);
}

TEST_F(HudWorkManagerTest, AClosedElementIsFoundUntilTheSweepAndGetsNoMoreUpdates)
{
    AddLayout(2);
    cHudWorkSimple* a = Basic(kElement);
    cHudWorkSimple* b = Basic(kNoLayout);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Read now, because the sweep destroys the element and its pointer must not be used after it.
    const int group = a->GetGroupHandle();
    HudWorkManager::Update();
    a->Close();
    HudWorkManager::Update();
    // The first element ran in the first pass only, the second in both.
    EXPECT_EQ(Updates(a), 1);
    EXPECT_EQ(Updates(b), 2);
    EXPECT_EQ(HudWorkManager::Find(kElement), a);
    EXPECT_EQ(IdWorkManager::IsGroupInUse(group), 1) << "its group lives until the sweep";
    HudWorkManager::KillDead();
    EXPECT_EQ(HudWorkManager::Find(kElement), nullptr);
    EXPECT_EQ(IdWorkManager::IsGroupInUse(group), 0);
    // The sweep closes the gap, so the survivor moves from index 1 to 0.
    EXPECT_EQ(HudWorkManager::GetAt(0), b);
}

TEST_F(HudWorkManagerTest, The1025thElementIsRefusedUntilASweepFreesOne)
{
    std::vector<cHudWork*> made;
    for (int i = 0; i < HudWorkManager::kCapacity; ++i)
        made.push_back(HudWorkManager::Create(kNoLayout, 0, -1));
    EXPECT_EQ(std::count(made.begin(), made.end(), nullptr), 0);
    EXPECT_EQ(HudWorkManager::Create(kNoLayout, 0, -1), nullptr);
    // Closing does not free the place. Only the sweep does, so the next Create still fails and the
    // one after KillDead succeeds.
    made[500]->Close();
    EXPECT_EQ(HudWorkManager::Create(kNoLayout, 0, -1), nullptr) << "dead ones count until swept";
    HudWorkManager::KillDead();
    EXPECT_NE(HudWorkManager::Create(kNoLayout, 0, -1), nullptr);
    EXPECT_EQ(HudWorkManager::GetCount(), HudWorkManager::kCapacity);
}

// An element that makes another in its Update.
struct cSpawner final : cHudWorkSimple {
    // Static because the factory makes the object. The count also stops the chain, as only the
    // first update creates a child.
    static inline int updates = 0;
    void Update() override
    {
        ++updates;
        if (updates == 1)
            HudWorkManager::Create(kNoLayout, 0, -1);
    }
};

TEST_F(HudWorkManagerTest, AnElementMadeDuringThePassGetsItsFirstUpdateInIt)
{
    // The creator answers null for other ids, and the child made with kNoLayout then comes out as
    // a basic element from the ordinary rows.
    HudWorkFactory::SetTestCreator([](std::uint32_t id) -> cHudWork* {
        return id == 0x903u ? HudWorkFactory::Make<cSpawner>() : nullptr;
    });
    // The count outlives the element, so it is cleared here: with a value left over, no update
    // would be the first and no child would be made.
    cSpawner::updates = 0;
    ASSERT_NE(HudWorkManager::Create(0x903u, 0, -1), nullptr);
    HudWorkManager::Update();
    ASSERT_EQ(HudWorkManager::GetCount(), 2);
    auto* child = dynamic_cast<cHudWorkSimple*>(HudWorkManager::GetAt(1));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetHudId(), kNoLayout);
    // Its Start cleared the counter; the basic Update ran once in the pass.
    EXPECT_EQ(child->IsDead(), 0);
    // Set only after the first pass, so that pass leaves the child alive and the next one closes
    // it.
    child->closeWhenFinished = 1;
    HudWorkManager::Update();
    EXPECT_EQ(child->IsDead(), 1) << "a group-less element has finished";
}

TEST_F(HudWorkManagerTest, TheSoloLayerAndTheDisplayModeChooseWhoRuns)
{
    cHudWorkSimple* solo = Basic(kNoLayout, 5);
    cHudWorkSimple* other = Basic(kNoLayout, 6);
    // Layer 72 runs although the solo layer is 5, and mode 0 does not hide it either, so its count
    // reaches 2 while the solo element stays at 1.
    cHudWorkSimple* always = Basic(kNoLayout, 72);
    ASSERT_TRUE(solo && other && always);
    HudWorkManager::SetSoloLayer(5);
    HudWorkManager::Update();
    EXPECT_EQ(Updates(solo), 1);
    EXPECT_EQ(Updates(other), 0);
    EXPECT_EQ(Updates(always), 1);
    // Mode 0 (a sub-screen) hides layer 5 even as the solo layer.
    HudLayerFilter::SetMode(0);
    ASSERT_EQ(HudLayerFilter::IsHidden(5), 1);
    HudWorkManager::Update();
    EXPECT_EQ(Updates(solo), 1);
    EXPECT_EQ(Updates(always), 2);
    // The filter's mode is static, so it is put back here. With the solo layer cleared as well,
    // the element on layer 6 gets its first update.
    HudLayerFilter::SetMode(HudLayerFilter::kInitialMode);
    HudWorkManager::ClearSoloLayer();
    HudWorkManager::Update();
    EXPECT_EQ(Updates(other), 1);
}

// A Start that answers 0: the element is destroyed and nothing is listed.
struct cRefuser final : cHudWork {
    int Start() override { return 0; }
};

TEST_F(HudWorkManagerTest, AStartThatFailsLeavesNothingBehind)
{
    AddLayout(3);
    HudWorkFactory::SetTestCreator(
        [](std::uint32_t) -> cHudWork* { return HudWorkFactory::Make<cRefuser>(); });
    EXPECT_EQ(HudWorkManager::Create(kElement, 0, -1), nullptr);
    EXPECT_EQ(HudWorkManager::GetCount(), 0);
    // Create returned no element to ask for its group, so the group is looked up by handle 0.
    EXPECT_EQ(IdWorkManager::GetGroupCount(0), 0) << "its group released";
}

} // namespace
