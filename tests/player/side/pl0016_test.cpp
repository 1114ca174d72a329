// The outfit overlays on a player of our own packs: shown only in the two
// outfits, the costume part hidden with them, the mesh groups by the
// weapon codes, no player, and the weapon set given back once.

#include "demodata/DemoCostumeParts.h"
#include "demodata/DemoData.h"
#include "demodata/DemoWeapons.h"
#include "file/ObjPackTables.h"
#include "fixtures/DatWriter.h"
#include "hw/app/GameFlags.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "player/PlayerFixture.h"
#include "player/side/costume/cCostumePart.h"
#include "player/side/pl0016/pl0016.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

// The list ends at -1. SetUp puts it in place of the one in the table copy.
constexpr int kNoPackIds[] = {0x10016, 0x10019, 0x1001a, 0x10032, 0x10033, 0x30030, -1};

// An overlay pack: the player's 150 bones and 28 small meshes.
fixtures::Bytes OverlayPack(const std::string& model)
{
    // The highest mesh these tests look at is 24, so 28 meshes cover each index used.
    std::vector<demodata::cWeaponMesh> meshes;
    for (int n = 0; n < 28; ++n)
        meshes.push_back({n + 1, {}});
    return fixtures::BuildDat({{model + ".wmb", "wmb", demodata::WeaponPiecesModel(150, meshes, 0.05f)},
                               {model + ".wtb", "wtb", demodata::TextureImage()}});
}

// The world, the table copy and the pack bytes are members, so they last for the whole test. SetUp
// installs the tables and packs before an overlay is made; tests then change the player's words,
// the weapon sets or the flags, run a frame and read the overlay.
struct OverlayTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    // The names inside a pack need not match its file name: the pack registered as pl0019.dat
    // holds pl0030 files.
    fixtures::Bytes pl0019 = OverlayPack("pl0030"), pl0016Pack = OverlayPack("pl0016");
    fixtures::Bytes pl001a = demodata::CostumePack({"pl0031", "pl0031", 3, 3, 9, true});
    pl0000* p = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kNoPackIds;
        // The tables are installed by address, so TearDown has to take them out before this
        // fixture's copy is gone.
        ObjPackTables::Set(&tables);
        for (auto [bytes, name] : {std::pair{&pl0019, "pl0019.dat"}, std::pair{&pl0016Pack, "pl0016.dat"},
                                   std::pair{&pl001a, "pl001a.dat"}})
            ASSERT_EQ(FileRegistry::Add(bytes->data(), static_cast<std::uint32_t>(bytes->size()), name), 1);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        // The weapon sets are global progress, so a set forced by an earlier test has to be wiped
        // here.
        gGameProgress.weaponSets.Reset();
        GameFlags::ClearWords(2, 1);
    }
    void TearDown() override
    {
        GameFlags::ClearWords(2, 1);
        ObjPackTables::Set(nullptr);
    }
    pl0016* Overlay(std::uint32_t id)
    {
        // The check does not stop the test, so callers assert the pointer again before using it.
        pl0016* o = AsPl0016(ObjManager::Create(id, nullptr, ObjManager::kCategoryAsTable));
        EXPECT_NE(o, nullptr);
        return o;
    }
    // Only these two phases run. Update and SerialUpdate are left out, and the one test that needs
    // SerialUpdate calls it itself.
    static void Frame(pl0016& o)
    {
        o.PreUpdate();
        o.PostUpdate();
    }
    static bool Shown(const pl0016& o, int mesh) { return (o.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(OverlayTest, AnotherOutfitHidesTheOverlayAndItsPartInTheSameFrame)
{
    pl0016* o = Overlay(pl0016::kPl0019);
    ASSERT_NE(o, nullptr);
    // The overlay makes this part itself while it is being created, and attaches it to the player,
    // not to the overlay.
    cCostumePart* part = o->CostumePart();
    ASSERT_NE(part, nullptr) << "pl001a on the player's bone 6";
    EXPECT_EQ(part->GetAttachParent(), p);
    Frame(*o);
    EXPECT_EQ(o->IsActive(), 1);
    EXPECT_EQ(part->visibleFlag, 1);
    EXPECT_EQ(p->overlayWords.shown, 1);
    // The overlay reads the outfit from the player's id in each frame. The shown outfit comes
    // first, so the second pass sees a real change from on to off, and one frame has to be enough
    // for overlay and part alike.
    for (std::uint32_t outfit : {0x10020u, 0x10025u}) {
        p->objId = outfit;
        Frame(*o);
        const bool shown = outfit == 0x10020u;
        EXPECT_EQ(o->IsActive(), shown ? 1 : 0) << std::hex << outfit;
        EXPECT_EQ(part->visibleFlag, shown ? 1 : 0);
    }
    // The id is moved away from the hiding outfit 0x10025, which leaves the hidden word as the
    // cause of what follows.
    p->objId = 0x10000;
    p->overlayWords.hidden = 1;
    Frame(*o);
    EXPECT_EQ(o->IsActive(), 0) << "the hidden word";
    EXPECT_EQ(part->visibleFlag, 0);
}

TEST_F(OverlayTest, MeshGroupsFollowTheHandAndFootCodes)
{
    pl0016* o = Overlay(pl0016::kPl0019);
    ASSERT_NE(o, nullptr);
    WeaponSetState& sets = gGameProgress.weaponSets;
    struct cCase {
        int code, group;
    };
    // Controller 0: group 0 mesh 16, 1 mesh 18, 2 mesh 20, 3 mesh 22.
    for (const cCase& c : {cCase{2, 3}, cCase{3, 3}, cCase{16, 3}, cCase{10, 1}, cCase{11, 1}, cCase{0, 2},
                           cCase{17, 2}, cCase{5, 2}}) {
        SCOPED_TRACE(c.code);
        // Writing the code into all three sets makes the result independent of which set is active
        // when the frame reads it.
        for (int set = 0; set < 3; ++set) // the overlay forces the third set
            sets.SetWeapon(set, 0, c.code);
        Frame(*o);
        EXPECT_EQ(o->MeshGroup(0)->GetCurrent(), c.group);
        EXPECT_EQ(o->MeshGroup(1)->GetCurrent(), c.group);
        // The groups' meshes lie two apart from 16 on: code 2 selects group 3, so mesh 16 + 2 * 3
        // = 22 is shown.
        EXPECT_TRUE(Shown(*o, 16 + 2 * c.group));
    }
    // The override touches one controller only. Controller 0 goes to group 1, while controller 1
    // still follows the last code of the loop, 5, to group 2.
    p->overlayWords.groupOverride[0] = 1;
    Frame(*o);
    EXPECT_EQ(o->MeshGroup(0)->GetCurrent(), 1);
    EXPECT_EQ(o->MeshGroup(1)->GetCurrent(), 2);
    // Foot code 8 hides mesh 24; an event shows it again.
    for (int set = 0; set < 3; ++set)
        sets.SetWeapon(set, 1, 8);
    Frame(*o);
    EXPECT_FALSE(Shown(*o, 24));
    // This bit of word 2 marks a running event. It wins over the foot code and also over the
    // override, which is still 1 while controller 0 goes to group 0.
    GameFlags::SetBits(2, 0x40000000u);
    Frame(*o);
    EXPECT_TRUE(Shown(*o, 24));
    EXPECT_EQ(o->MeshGroup(0)->GetCurrent(), 0);
}

TEST_F(OverlayTest, WithoutAPlayerNothingIsMadeAndTheOverlayStaysOff)
{
    // The player is taken away before the overlay is made, so creation itself has to cope with
    // having nothing to attach to.
    gPlayer = nullptr;
    pl0016* o = Overlay(pl0016::kPl0019);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->CostumePart(), nullptr);
    EXPECT_EQ(o->GetAttachParent(), nullptr);
    // The overlay is switched on by hand so that the frame has something to turn off.
    o->Activate();
    Frame(*o);
    EXPECT_EQ(o->IsActive(), 0);
    gPlayer = p;
}

TEST_F(OverlayTest, ReleaseGivesTheWeaponSetBackOnceEvenWithThePlayerGone)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    for (bool playerGone : {false, true}) {
        SCOPED_TRACE(playerGone);
        // Set 1 is the value to be given back. It differs from the third set, which the overlay
        // forces, and from set 0, which is used further down.
        sets.SetBothSets(1);
        pl0016* o = Overlay(pl0016::kPl0019);
        ASSERT_NE(o, nullptr);
        Frame(*o);
        EXPECT_EQ(sets.GetActiveSet(), WeaponSetState::kThirdSet);
        EXPECT_EQ(o->weaponSetForced, 1);
        if (playerGone)
            gPlayer = nullptr;
        o->Release();
        // The mark is cleared in both cases, even when the missing player means that the third set
        // stays active.
        EXPECT_EQ(o->weaponSetForced, 0);
        EXPECT_EQ(sets.GetActiveSet(), playerGone ? WeaponSetState::kThirdSet : 1);
        // Given back once: a later frame without a player changes nothing.
        gPlayer = nullptr;
        // Set 0 is a fresh value: if the mark were still up, PreUpdate would give a set back again
        // and overwrite it.
        sets.SetBothSets(0);
        o->PreUpdate();
        EXPECT_EQ(sets.GetActiveSet(), 0);
        // The global player is put back for the second pass and for the end of the test.
        gPlayer = p;
    }
}

TEST_F(OverlayTest, PlainOverlaysOnlyCopyThePlayersBones)
{
    pl0016* o = Overlay(pl0016::kPl0016);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->CostumePart(), nullptr);
    EXPECT_EQ(o->weaponSetForced, 0);
    Frame(*o);
    // The frame is run before this second check because the forcing happens in a frame, not at
    // creation.
    EXPECT_EQ(o->weaponSetForced, 0) << "only pl0019 and pl001b force the set";
    // There is no costume part here, so SerialUpdate has to run without one.
    o->SerialUpdate();
}

} // namespace
