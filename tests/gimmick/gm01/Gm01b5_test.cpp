// The cracked floors on small named packs: gm01b5's test of the player on
// it, its actions (the clamp, the crumble and rebuild, the rise, the float)
// and room 0x110's operations on it; gm01b8's tile search, one tile a
// frame, its sink and recovery, its collision held off by state bit 4 and
// its glow fade; the crack colour of a mesh set.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/base/cBrPartsObj.h"
#include "gimmick/gm01/gm015b.h"
#include "gimmick/gm01/gm01b5.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "room/cR110.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Packs are registered under their file names, and OwnPack also hands a pack to the object itself
// before Init. Each test adds only the packs it needs, so an object made without one meets the
// missing-model path.
struct Gm01b5Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;
    std::size_t platformPack = 0, tilesPack = 0;

    // Bone 0 still for the given frames.
    static fixtures::Bytes Motion(int frames)
    {
        fixtures::MotSpec mot;
        mot.frameCount = static_cast<std::uint16_t>(frames);
        mot.curves.push_back(fixtures::MotFloatCurve(1, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
        return fixtures::WriteMot(mot);
    }
    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        // The player waits 50 units off with no ground under it, so no platform or tile reacts
        // until a test moves it there.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
        player.groundObject = nullptr;
        player.groundMesh = nullptr;
        StationGimmicks::Reset();
    }
    void TearDown() override
    {
        // The ground pointers may refer to an object the test made, so they are cleared before the
        // packs stop and the base fixture tears down. The rest undoes SetUp in reverse order.
        player.groundObject = nullptr;
        player.groundMesh = nullptr;
        StationGimmicks::Reset();
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    // The platform's pack: its model and collision, motions 000-004.
    void AddPlatformPack()
    {
        std::vector<fixtures::DatMember> members = {
            {"gm01b5.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(2)).bytes, false},
            {"gm01b5.wtb", "wtb", bank.bytes, false},
            {"c0", "col", collision, false}};
        // The five names run from gm01b5_000.mot to gm01b5_004.mot, each with five still frames,
        // so bone 0 does not move by itself.
        for (int n = 0; n <= 4; ++n) {
            char name[24];
            std::snprintf(name, sizeof name, "gm01b5_%03d.mot", n);
            members.push_back({name, "mot", Motion(5), false});
        }
        // The size before Add is the index the new pack will take in named.registered; OwnPack
        // looks it up by that index, so this line must come before the Add.
        platformPack = named.registered.size();
        named.Add("gm01b5.dat", members);
    }
    // The pack registered under the name is also the object's own.
    void OwnPack(cObj& g, std::size_t pack)
    {
        const fixtures::Bytes& b = named.registered[pack];
        g.ownPack.Set(b.data(), static_cast<std::uint32_t>(b.size()));
    }
    gm01b5* MakePlatform(int variant, const D3DXVECTOR4& at)
    {
        auto* g = Make<gm01b5>(gm01b5::kId);
        if (g == nullptr)
            return nullptr;
        // The pack, variant and position must all be in place before Init. The tests expect the
        // variant to pick the first action, and the position given here to be the one the platform
        // later returns to.
        OwnPack(*g, platformPack);
        g->variant = variant;
        g->Position() = at;
        return g->Init() == 1 ? g : nullptr;
    }
    // The tiles' pack: 40 bones (bone i at x = i along the chain) and the
    // meshes "BR00_001", "BR01_001" and "other".
    void AddTilesPack()
    {
        // The model gets one bone per tile. The first mesh is copied twice and the three are then
        // renamed: one for set 0 (BR00_), one for set 1 (BR01_) and one that belongs to neither.
        fixtures::WmbModel m = fixtures::MotionTestModel(gm01b8::kTiles);
        m.meshes.push_back(m.meshes[0]);
        m.meshes.push_back(m.meshes[0]);
        m.meshes[0].name = "BR00_001";
        m.meshes[1].name = "BR01_001";
        m.meshes[2].name = "other";
        tilesPack = named.registered.size();
        named.Add("gm01b8.dat", {{"gm01b8.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                 {"gm01b8.wtb", "wtb", bank.bytes, false},
                                 {"c0", "col", collision, false}});
    }
    gm01b8* MakeTiles()
    {
        auto* g = Make<gm01b8>(gm01b8::kId);
        if (g == nullptr)
            return nullptr;
        OwnPack(*g, tilesPack);
        return g->Init() == 1 ? g : nullptr;
    }
    // A mesh counts as solid when none of the kNotSolid flags is reported on it.
    static bool Solid(const cHitScr* m) { return !m->TestFlags(gm01b8::kNotSolid); }
    static bool Shown(cModel& m, int i) { return (m.GetMesh(i)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(Gm01b5Test, MissingModelsGiveInitZero)
{
    // No pack was added in this test, so both classes can be made but have no model to find, and
    // Init must answer 0.
    auto* p = Make<gm01b5>(gm01b5::kId);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Init(), 0);
    auto* t = Make<gm01b8>(gm01b8::kId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Init(), 0);
}

TEST_F(Gm01b5Test, ThePlayerIsOnItOnAnyPlatformWithinReachOnlyInActionTwo)
{
    AddPlatformPack();
    gm01b5* a = MakePlatform(1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    gm01b5* b = MakePlatform(1, D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->action, gm01b5::kRebuilt) << "variant 1 starts rebuilt";
    auto* other = Make<gm0159>(gm0159::kId);
    ASSERT_NE(other, nullptr);
    // The ground object only has to be some gm01b5, while the distance is measured to the platform
    // asked. With the player at x = 1, standing on b (at x = 5) still counts for a. A distance of
    // 1.69 is within reach and 1.7 is not.
    const struct {
        D3DXVECTOR4 at;
        cObj* ground;
        int on;
    } cases[] = {
        {D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), a, 1},
        {D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), b, 1},     // standing on the other one
        {D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), other, 0}, // not a gm01b5
        {D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f), nullptr, 0},
        {D3DXVECTOR4(1.7f, 0.0f, 0.0f, 1.0f), a, 0},
        {D3DXVECTOR4(0.0f, 1.69f, 0.0f, 1.0f), a, 1},
    };
    for (const auto& c : cases) {
        player.Position() = c.at;
        player.groundObject = c.ground;
        EXPECT_EQ(a->IsPlayerOnIt(), c.on) << c.at.x << " " << c.at.y;
        EXPECT_EQ(StationGimmicks::IsDeviceReady(a), c.on) << "room 0x110's word";
    }
    // Position and ground are set to values that passed above, so in the loop only the action can
    // turn the answer to 0.
    player.Position() = D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f);
    player.groundObject = a;
    for (int act : {0, 1, 3, 4}) {
        a->action = act;
        EXPECT_EQ(a->IsPlayerOnIt(), 0) << act;
    }
    gPlayer = nullptr;
    // The action goes back to the one that passes, so the 0 below can come only from the missing
    // player.
    a->action = gm01b5::kRebuilt;
    EXPECT_EQ(a->IsPlayerOnIt(), 0) << "no player";
}

TEST_F(Gm01b5Test, AnActionAboveFourRunsActionZeroNotSolid)
{
    AddPlatformPack();
    gm01b5* p = MakePlatform(1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    Frame(*p);
    ASSERT_NE(p->GetHitMesh(), nullptr);
    EXPECT_TRUE(Solid(p->GetHitMesh()));
    EXPECT_EQ(p->IsActive(), 1);
    // Action 7 is out of range. After one frame the field itself reads kIdle, so the fallback
    // rewrites the action as well as running action 0's code.
    p->SetAction(cObj::kModeNormal, 7, 0, 0);
    Frame(*p);
    EXPECT_EQ(p->action, gm01b5::kIdle);
    EXPECT_FALSE(Solid(p->GetHitMesh()));
    EXPECT_EQ(p->IsActive(), 0);
}

TEST_F(Gm01b5Test, TheCrumbleRebuildsItSolidAndTheRoomsOperationsResetIt)
{
    AddPlatformPack();
    const D3DXVECTOR4 start(2.0f, 3.0f, 4.0f, 1.0f);
    gm01b5* p = MakePlatform(0, start);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    p->SetAction(cObj::kModeNormal, gm01b5::kCrumble, 0, 0);
    Frame(*p);
    EXPECT_FALSE(Solid(p->GetHitMesh())) << "crumbling";
    EXPECT_EQ(p->IsActive(), 1);
    EXPECT_EQ(p->uvScrollOn, 1);
    int frames = 0;
    bool wasSolid = false;
    // The count leaves out the first crumble frame, which ran above. The cap of 200 ends the loop
    // if the action never changes, and the checks on the action and on the frame count below then
    // fail.
    while (p->action == gm01b5::kCrumble && frames < 200) {
        Frame(*p);
        wasSolid = wasSolid || (p->step == 3 && Solid(p->GetHitMesh()));
        ++frames;
    }
    EXPECT_TRUE(wasSolid) << "solid from the rebuild";
    EXPECT_EQ(p->action, gm01b5::kRebuilt);
    EXPECT_GT(frames, 60) << "the 60-frame wait";
    EXPECT_LT(frames, 90);

    // Room 0x110: entry 0 returns it to its start, entry 1 reassembles it.
    p->Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    // The action and parameter change at once inside the call, but the position is checked only
    // after the next Frame. The platform is first moved to (9, 9, 9) so that a return to the start
    // can be seen.
    StationGimmicks::SetTransformed(p, 0);
    EXPECT_EQ(p->action, gm01b5::kRebuilt);
    EXPECT_EQ(p->parameter, 1);
    Frame(*p);
    EXPECT_FLOAT_EQ(p->Position().x, start.x);
    EXPECT_FLOAT_EQ(p->Position().y, start.y);
    p->Position() = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    StationGimmicks::SetTransformed(p, 1);
    EXPECT_EQ(p->action, gm01b5::kCrumble);
    // Reassembly enters the crumble at step 4, past step 3 where the loop above saw it turn solid,
    // so it does not go through the whole crumble again.
    EXPECT_EQ(p->step, 4);
    Frame(*p);
    EXPECT_FLOAT_EQ(p->Position().z, start.z);
}

TEST_F(Gm01b5Test, SignalOneRaisesItFromTenBelowAndSignalZeroFloatsItAway)
{
    AddPlatformPack();
    gm01b5* p = MakePlatform(0, D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f));
    ASSERT_NE(p, nullptr);
    p->OnSignal(2);
    Frame(*p);
    EXPECT_EQ(p->action, gm01b5::kIdle) << "other codes nothing";
    // The platform stands at y = 5, so the rise starts at 5 - 10 = -5, and the first frame already
    // adds 0.1, giving -4.9.
    p->OnSignal(1);
    Frame(*p);
    EXPECT_NEAR(p->Position().y, -5.0f + 0.1f, 1e-5f) << "from 10 below at the top step";
    int frames = 0;
    while (p->action == gm01b5::kRise && frames < 1000) {
        Frame(*p);
        ++frames;
    }
    EXPECT_EQ(p->action, gm01b5::kRebuilt);
    // The rise ends once the height has reached the start, so the last step may carry it past 5 by
    // up to 0.1.
    EXPECT_GE(p->Position().y, 5.0f);
    EXPECT_LE(p->Position().y, 5.0f + 0.1f);
    p->OnSignal(0);
    float last = p->Position().y, speed = 0.0f;
    for (int f = 0; f < 60; ++f) {
        Frame(*p);
        // The speed is the height gained in one frame; after the loop it holds that of the 60th
        // frame, when the rise has grown to its full 0.1.
        speed = p->Position().y - last;
        last = p->Position().y;
    }
    EXPECT_NEAR(speed, 0.1f, 1e-4f) << "its rise grows to 0.1 a frame";
    EXPECT_EQ(p->action, gm01b5::kFloatAway);
}

TEST_F(Gm01b5Test, TheCrackColourOfLevelXIsSevenXPlusOneAndSoOn)
{
    AddTilesPack();
    gm01b8* t = MakeTiles();
    ASSERT_NE(t, nullptr);
    for (float x : {0.0f, 0.5f, 1.0f}) {
        // The return value is the number of meshes coloured. Level 0 gives (1, 1, 1), level 0.5
        // gives (4.5, 2.9, 2) and level 1 gives (8, 4.8, 3).
        EXPECT_EQ(ColorMeshSet(*t, 0, x), 1) << "only the BR00_ mesh";
        const float* c = t->GetMesh(0)->DrawState()->colour;
        EXPECT_NEAR(c[0], 7.0f * x + 1.0f, 1e-5f);
        EXPECT_NEAR(c[1], 3.8f * x + 1.0f, 1e-5f);
        EXPECT_NEAR(c[2], 2.0f * x + 1.0f, 1e-5f);
    }
    EXPECT_EQ(ColorMeshSet(*t, 1, 0.5f), 1);
    EXPECT_NEAR(t->GetMesh(2)->DrawState()->colour[0], 1.0f, 1e-6f) << "other meshes unchanged";
}

TEST_F(Gm01b5Test, OneTileSinksAFrameRecoveringAndNettingMinusTwoHundredthsWhileStoodOn)
{
    AddTilesPack();
    gm01b8* t = MakeTiles();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->intactMeshes[0], t->GetMesh(0));
    EXPECT_EQ(t->glowMeshes[0], t->GetMesh(1));
    EXPECT_TRUE(Shown(*t, 0));
    EXPECT_FALSE(Shown(*t, 1)) << "all hidden but the BR00_ set";
    EXPECT_FALSE(Shown(*t, 2));
    t->SetAction(cObj::kModeNormal, gm01b8::kTilesLive, 0, 0);
    Frame(*t);
    EXPECT_EQ(t->stoodTile, -1) << "the player on none";
    // Tile i spans x in [i - 1.45, i + 1.45], z in [1.1, 4.1], about y 1.4.
    const struct {
        // At x = -1 only tile 0 is in range, so the other rows test one limit at a time: y = 0.61
        // is 0.79 below 1.4 and counts, y = 2.2 is 0.8 above and does not, z = 4.2 is past 4.1,
        // and x = -1.5 is past -1.45.
        D3DXVECTOR4 at;
        int tile;
    } cases[] = {{D3DXVECTOR4(-1.0f, 1.4f, 2.0f, 1.0f), 0},
                 {D3DXVECTOR4(5.0f, 1.4f, 2.0f, 1.0f), 4}, // in 4, 5 and 6: the first
                 {D3DXVECTOR4(-1.0f, 2.2f, 2.0f, 1.0f), -1},
                 {D3DXVECTOR4(-1.0f, 0.61f, 2.0f, 1.0f), 0},
                 {D3DXVECTOR4(-1.0f, 1.4f, 4.2f, 1.0f), -1},
                 {D3DXVECTOR4(-1.5f, 1.4f, 2.0f, 1.0f), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(t->FindTile(c.at), c.tile) << c.at.x << " " << c.at.y << " " << c.at.z;

    // This point lies on tiles 4, 5 and 6 at once; only the first found may sink, so the offsets
    // of 5 and 6 must stay exactly 0.
    player.Position() = D3DXVECTOR4(5.0f, 1.4f, 2.0f, 1.0f);
    const float rest = t->restPosition[4].y;
    for (int f = 1; f <= 5; ++f) {
        Frame(*t);
        // The offset is a net value: the tile under the player sinks and also recovers 0.01 in the
        // same frame, leaving -0.02. After five frames it is -0.1, and the bone sits that far
        // below its rest height.
        EXPECT_NEAR(t->sinkOffset[4], -0.02f * static_cast<float>(f), 1e-5f);
        EXPECT_NEAR(t->GetBone(4)->translation.y, rest - 0.02f * static_cast<float>(f), 1e-5f);
        EXPECT_EQ(t->sinkOffset[5], 0.0f) << "one tile a frame";
        EXPECT_EQ(t->sinkOffset[6], 0.0f);
    }
    for (int f = 0; f < 30; ++f)
        Frame(*t);
    // Without a floor, 35 frames would give -0.7. The sink stops at -0.3 and the recovery then
    // adds 0.01, so a tile stood on settles at -0.29. The first frame after the player leaves
    // brings it to -0.28.
    EXPECT_NEAR(t->sinkOffset[4], gm01b8::kDeepest + gm01b8::kRecoverStep, 1e-5f) << "not below -0.3";
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    Frame(*t);
    EXPECT_NEAR(t->sinkOffset[4], -0.28f, 1e-5f) << "recovering 0.01";
    // From -0.28 the recovery needs 28 frames; the other 12 show that it stops at exactly 0.
    for (int f = 0; f < 40; ++f)
        Frame(*t);
    EXPECT_EQ(t->sinkOffset[4], 0.0f) << "not above 0";
}

TEST_F(Gm01b5Test, TheTilesStayNotSolidUntilStateBitFourClearsAndTheGlowFadesInto3)
{
    AddTilesPack();
    gm01b8* t = MakeTiles();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->collisionMesh, nullptr);
    for (int f = 0; f < 10; ++f)
        Frame(*t);
    EXPECT_FALSE(Solid(t->collisionMesh));
    t->SetAction(cObj::kModeNormal, gm01b8::kGlowFade, 0, 0);
    Frame(*t);
    EXPECT_FALSE(Solid(t->collisionMesh)) << "the action does not change it";
    // Full glow is level 1 of the crack colour, so red is 7 * 1 + 1 = 8. The fade takes about 200
    // frames down to level 0, where red is 1, and then moves on to kTilesLive by itself.
    EXPECT_NEAR(t->GetMesh(0)->DrawState()->colour[0], 8.0f, 1e-5f) << "full glow";
    int frames = 0;
    while (t->action == gm01b8::kGlowFade && frames < 400) {
        Frame(*t);
        ++frames;
    }
    EXPECT_EQ(t->action, gm01b8::kTilesLive);
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_NEAR(t->GetMesh(0)->DrawState()->colour[0], 1.0f, 1e-4f);
    // Solidity follows this state bit and not the action: the mesh stayed off through the whole
    // fade and comes on in the first frame after the bit is cleared.
    t->ClearStateBits(gm01b8::kStateNotSolid);
    Frame(*t);
    EXPECT_TRUE(Solid(t->collisionMesh));
    t->SetStateBits(gm01b8::kStateOff);
    Frame(*t);
    EXPECT_EQ(t->IsActive(), 0);
    t->ClearStateBits(gm01b8::kStateOff);
    Frame(*t);
    EXPECT_EQ(t->IsActive(), 1);
    // The landing cue: only in the frame the player lands on the mesh, not
    // when it walks onto it, nor when it lands elsewhere.
    player.groundMesh = t->collisionMesh;
    // The cue needs both the tiles' mesh as ground and the landing mark in the same frame. The
    // mark is set for one Frame and then cleared, as a landing lasts one frame, so the count stops
    // at 1.
    player.groundFlag = 1;
    Frame(*t);
    EXPECT_EQ(t->landingCues, 0) << "walked onto it";
    player.landedThisFrame = 1;
    Frame(*t);
    player.landedThisFrame = 0;
    Frame(*t);
    EXPECT_EQ(t->landingCues, 1);
    player.groundMesh = nullptr;
    player.landedThisFrame = 1;
    Frame(*t);
    player.landedThisFrame = 0;
    EXPECT_EQ(t->landingCues, 1) << "landed elsewhere";
    // TearDown resets the ground object and mesh but not this flag, so the test puts it back
    // itself.
    player.groundFlag = 0;
}

TEST_F(Gm01b5Test, RoomOneOneZerosDeviceHooksSendItToItsStartRebuiltOrReassemble)
{
    AddPlatformPack();
    const D3DXVECTOR4 start(1.0f, 2.0f, 3.0f, 1.0f);
    gm01b5* p = MakePlatform(0, start);
    ASSERT_NE(p, nullptr);
    Frame(*p);
    // The hook acts only while this progress flag is set; with it cleared the platform must keep
    // its idle action.
    ClearProgressFlag(cR110::kTransformTrans);
    cR110::TransformDeviceHook0(p);
    EXPECT_EQ(p->action, gm01b5::kIdle) << "not before the room's flag";
    SetProgressFlag(cR110::kTransformTrans);
    p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The capture starts before the hook so that it covers both the call and the frame after it;
    // the action line must appear exactly once across the two.
    Hw::cDebugCapture log;
    cR110::TransformDeviceHook0(p);
    Frame(*p);
    EXPECT_EQ(p->action, gm01b5::kRebuilt);
    EXPECT_FLOAT_EQ(p->Position().y, start.y);
    EXPECT_EQ(small_gimmick::CountOf(log.Text(), "[gm01b5] action 2\n"), 1);
    cR110::TransformDeviceHook1(p);
    EXPECT_EQ(p->action, gm01b5::kCrumble);
    EXPECT_EQ(p->step, 4);
    // The flag is set outside the fixture and TearDown does not touch it, so it is cleared here to
    // keep it from reaching later tests.
    ClearProgressFlag(cR110::kTransformTrans);
}

} // namespace
