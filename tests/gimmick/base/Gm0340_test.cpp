// The triggered scenery gm0340: variant 0 stands for ever, variant 27
// triggers below local z 700 and plays motion 7, room 0x300 waits for its
// progress flag (read each frame), gm0392 acts as variant 1, the three fall
// modes and their end, the type-410 box only for role 2 once shown.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/base/gm0340.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "state/ProgressFlags.h"

#include <string>

namespace {

constexpr std::uint32_t kGm0340 = 0x50340;
constexpr std::uint32_t kInRoom = 0x1000;

// Owns the player that gPlayer points to during a test, and builds scenery with a pack that has
// the mesh names and motions these tests look for.
struct Scenery : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        gPlayer = &player;
        // Starts beyond the 700 line that variant 27 triggers below, so that scenery stays waiting
        // until a test moves the player.
        PlacePlayer(0.0f, 900.0f);
        // The game flags and progress flags are global and outlive a test, so they are cleared
        // both before and after each one.
        GameFlags::ClearBits(2, kInRoom);
        ClearProgressFlag(gm0340::kHeldFlag);
    }
    void TearDown() override
    {
        // The player is a member of the fixture and dies with it, so the global pointer must not
        // outlast the test.
        gPlayer = nullptr;
        GameFlags::ClearBits(2, kInRoom);
        ClearProgressFlag(gm0340::kHeldFlag);
        GimmickFixture::TearDown();
    }
    void PlacePlayer(float x, float z)
    {
        player.Position() = D3DXVECTOR4(x, 0.0f, z, 1.0f);
        player.UpdateCenter();
    }
    // One curve holding 1.0 in each frame. The count is narrowed to 16 bits for the header while
    // the curve takes the full number, so frames must stay within 0 to 65535.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(frames, 1.0f)));
        return fixtures::WriteMot(mot);
    }
    // The three-bone model with the "_VOFF" sets and the intact and broken
    // sets; motions 0-9 of 10 frames.
    void GiveSceneryPack(cObj& o)
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(3);
        // A copy and not a reference: the push_back calls below may reallocate the mesh list,
        // which would leave a reference dangling.
        const fixtures::WmbMesh body = m.meshes[0];
        for (const char* name : {"a_VOFF00", "a_VOFF01", "a_VOFF03", "a_break00", "a_break01"}) {
            m.meshes.push_back(body);
            m.meshes.back().name = name;
        }
        std::vector<fixtures::DatMember> files = {{"m.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                                  {"m.wtb", "wtb", bank.bytes, false}};
        for (int n = 0; n < 10; ++n)
            files.push_back({"m" + std::to_string(n) + ".mot", "mot", Motion(10), false});
        // The pack is stored in the fixture because ownPack is handed a raw pointer to its bytes;
        // a local would be gone when this function returns.
        packs.push_back(fixtures::BuildDat(files));
        o.ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
    }
    // Gives a started object, or null when either the making or Init fails, so callers assert on
    // the result before using it. The role travels in spawnKey.
    gm0340* MakeScenery(int variant, std::uint32_t role = 0, std::uint32_t id = kGm0340)
    {
        auto* o = Make<gm0340>(id);
        if (o == nullptr)
            return nullptr;
        GiveSceneryPack(*o);
        // Variant and role go in before Init, which already acts on them: right after it variant 0
        // is still, variant 27 waits with motion 7, and gm0392 has replaced its variant.
        o->variant = variant;
        o->spawnKey = role;
        o->spawnWordA = 1;
        if (o->Init() != 1)
            return nullptr;
        o->UpdateMatrices();
        o->UpdateCenter();
        return o;
    }
    // A mesh that is not found counts as hidden, so only a true result also proves that the name
    // exists.
    static bool Shown(gm0340& o, const char* name)
    {
        const cModelMesh* m = o.FindMesh(name);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Scenery, VariantZeroStandsForEverWithItsSetsHidden)
{
    gm0340* o = MakeScenery(0);
    ASSERT_NE(o, nullptr);
    // Well inside the distance at which variant 27 triggers, so standing still here comes from the
    // variant and not from the player being far off.
    PlacePlayer(0.0f, 0.0f);
    for (int f = 0; f < 100; ++f)
        o->Update();
    EXPECT_EQ(o->action, gm0340::kActionStill);
    EXPECT_FALSE(Shown(*o, "a_VOFF00"));
    EXPECT_FALSE(Shown(*o, "a_VOFF01"));
    EXPECT_TRUE(Shown(*o, "a_break00"));
    EXPECT_FALSE(Shown(*o, "a_break01"));
    o->SetBroken();
    EXPECT_FALSE(Shown(*o, "a_break00"));
    EXPECT_TRUE(Shown(*o, "a_break01"));
    EXPECT_EQ(o->breakState, 1);
}

TEST_F(Scenery, VariantTwentySevenTriggersBelowSevenHundredAndPlaysMotionSeven)
{
    gm0340* o = MakeScenery(27);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->action, gm0340::kActionWait);
    EXPECT_EQ(o->motionNumber, 7);
    Hw::cDebugCapture log;
    // 700 itself must still wait: the bound is strict, and 699 below is the first tested value
    // that triggers.
    for (float z : {900.0f, 701.0f, 700.0f}) {
        PlacePlayer(0.0f, z);
        o->Update();
        EXPECT_EQ(o->action, gm0340::kActionWait) << z;
    }
    // Role 0 shows every "_VOFF" set once triggered scenery has a variant.
    EXPECT_TRUE(Shown(*o, "a_VOFF01"));
    EXPECT_TRUE(Shown(*o, "a_VOFF00"));
    PlacePlayer(0.0f, 699.0f);
    o->Update();
    EXPECT_EQ(o->action, gm0340::kActionPlay);
    // The trigger frame is only checked for the change of action; the motion number is read after
    // one more Update.
    o->Update();
    EXPECT_EQ(o->playedMotion, 7);
    EXPECT_NE(log.Text().find("[gm0340] trigger motion 7"), std::string::npos);
}

TEST_F(Scenery, RoomThreeHundredWaitsForItsFlagReadEachFrame)
{
    GameFlags::SetBits(2, kInRoom);
    // The room number is global, so the old value is kept here and put back at the end of the
    // test.
    const int room = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = gm0340::kHeldRoom;
    gm0340* o = MakeScenery(24);
    ASSERT_NE(o, nullptr);
    // Near enough to trigger, which leaves the progress flag as the only thing holding the scenery
    // back.
    PlacePlayer(0.0f, 0.0f);
    for (int f = 0; f < 20; ++f)
        o->Update();
    EXPECT_EQ(o->action, gm0340::kActionWait);
    EXPECT_EQ(o->shown, 0);
    EXPECT_FALSE(Shown(*o, "a_VOFF01"));
    SetProgressFlag(gm0340::kHeldFlag);
    // A single Update after the flag is set both shows the scenery and triggers it, with no new
    // Init.
    o->Update();
    EXPECT_EQ(o->shown, 1);
    EXPECT_EQ(o->action, gm0340::kActionPlay);
    gGameProgress.checkpoint.areaRoom = room;
}

// gm0384 and gm038a wait for the global switch as well: within the
// distance they trigger only once it is on; gm0340 itself never waits.
TEST_F(Scenery, Gm0384AndGm038aWaitForTheTriggerSwitch)
{
    for (std::uint32_t id : {gm0340::kIdGm0384, gm0340::kIdGm038a, kGm0340}) {
        SCOPED_TRACE(id);
        // The switch is static and the previous turn of the loop left it at 1, so each id starts
        // again from 0.
        gm0340::SetTriggerSwitch(0);
        gm0340* o = MakeScenery(27, 0, id);
        ASSERT_NE(o, nullptr);
        PlacePlayer(0.0f, 0.0f);
        for (int f = 0; f < 5; ++f)
            o->Update();
        const bool waits = id != kGm0340;
        EXPECT_EQ(o->action, waits ? gm0340::kActionWait : gm0340::kActionPlay);
        gm0340::SetTriggerSwitch(1);
        o->Update();
        EXPECT_EQ(o->action, gm0340::kActionPlay);
    }
    gm0340::SetTriggerSwitch(0);
}

TEST_F(Scenery, Gm0392ActsAsVariantOne)
{
    // Asks for variant 27, which would wait for the player, to show that Init replaces it with 1.
    gm0340* o = MakeScenery(27, 1, gm0340::kIdGm0392);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->variant, 1);
    EXPECT_EQ(o->action, gm0340::kActionStill);
    PlacePlayer(0.0f, 0.0f);
    o->Update();
    EXPECT_EQ(o->action, gm0340::kActionStill);
    EXPECT_EQ(o->shown, 1);
    EXPECT_TRUE(Shown(*o, "a_VOFF01"));
    EXPECT_FALSE(Shown(*o, "a_VOFF00"));
}

TEST_F(Scenery, TheThreeFallModesDropTurnAndEnd)
{
    const struct {
        int code;
        // Modes 1 and 2 differ only in the sign of the turn; mode 3 turns like mode 1 but drops
        // 1.4 in the first frame instead of 0.1.
        float firstDrop, turnSign;
    } cases[] = {{1, 0.1f, 1.0f}, {2, 0.1f, -1.0f}, {3, 1.4f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        gm0340* o = MakeScenery(0);
        ASSERT_NE(o, nullptr);
        const D3DXVECTOR4 start = o->Position();
        o->SetSwitch(c.code);
        EXPECT_EQ(o->action, gm0340::kActionFall);
        o->Update();
        EXPECT_NEAR(o->Position().y, start.y - c.firstDrop, 1e-5f);
        EXPECT_NEAR(o->Position().x, start.x + 0.1f, 1e-5f);
        // The turn in one frame is 0.2 degrees about x and 0.3 degrees about z, written in
        // radians.
        EXPECT_NEAR(o->Angles().x, c.turnSign * 0.0034906585f, 1e-6f);
        EXPECT_NEAR(o->Angles().z, c.turnSign * 0.0052359877f, 1e-6f);
        o->Update();
        // The drop grows by 0.05 a frame. Mode 1 falls 0.1 and then 0.15, 0.25 in all; mode 3
        // falls 1.4 and then 1.45, 2.85 in all.
        EXPECT_NEAR(o->Position().y, start.y - 2.0f * c.firstDrop - 0.05f, 1e-4f);
        // Starts at 2 for the two Updates already run, so the 360 expected below is the length of
        // the whole fall. The limit of 1000 ends the loop if the fall never does.
        int frames = 2;
        for (; frames < 1000 && o->action == gm0340::kActionFall; ++frames)
            o->Update();
        EXPECT_EQ(frames, 360);
        EXPECT_EQ(o->flags.load() & cObj::kFlagActive, 0u);
        // Back to the placement: still (variant 0).
        o->SetSwitch(0);
        EXPECT_EQ(o->action, gm0340::kActionStill);
    }
}

TEST_F(Scenery, OnlyRoleTwoBecomesATypeFourTenBoxOnceShown)
{
    for (std::uint32_t role : {0u, 1u, 2u}) {
        SCOPED_TRACE(role);
        gm0340* o = MakeScenery(25, role);
        ASSERT_NE(o, nullptr);
        // No Update has run yet, so the scenery is not shown and even role 2 must not have its
        // box.
        o->PostUpdate();
        EXPECT_NE(o->atHit.attackType, gm0340::kAttackType);
        o->Update();
        o->PostUpdate();
        // Compares two truth values, so it fails both when role 2 lacks the box and when role 0 or
        // 1 has one.
        EXPECT_EQ(o->atHit.attackType == gm0340::kAttackType, role == 2);
        if (role == 2) {
            EXPECT_EQ(o->atHit.kind, kAtHitBox);
            EXPECT_EQ(o->atHit.power, 0);
        }
    }
}

} // namespace
