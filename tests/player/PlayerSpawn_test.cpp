// The player's start point by source, the costume selection, the two
// costumes with their own rules (0x10023's own motion, 0x10052's borrowed
// model without banks) from written packs, and the default spawn over a
// player that is already there, at a phase's start point or a resumed
// game's saved point.

#include "player/PlayerSpawn.h"

#include "PlayerFixture.h"
#include "camera/CameraManager.h"
#include "fixtures/PosWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/cModelMesh.h"
#include "obj/ObjSpawnInfo.h"
#include "player/PosJumpTable.h"
#include "scene/CheckpointPoint.h"
#include "scene/RoomPhases.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The scene's current room is the checkpoint's area room while in a room.
void EnterRoom(int room)
{
    GameFlags::SetBits(2, 0x1000);
    gGameProgress.checkpoint.areaRoom = room;
}

struct StartPointTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        gPosJumpTable.Clear();
    }
    void TearDown() override
    {
        GameFlags::ClearBits(2, 0x1000);
        gPosJumpTable.Clear();
        cGameProgress::Clear();
    }
};

TEST_F(StartPointTest, TheTableThenSpotZeroThenTheOrigin)
{
    struct cCase {
        int room;
        bool spots;
        D3DXVECTOR4 position;
        float yaw;
    };
    const fixtures::Bytes file = fixtures::PosFile({{5, {3.0f, 4.0f, 5.0f}, {0.0f, 0.5f, 0.0f}, 0, "first"}});
    const cCase cases[] = {
        {0x10, true, {-88.5f, 0.0f, -16.0f, 1.0f}, 1.798f},
        {0x101, false, {36.1f, 0.0f, -1.26f, 1.0f}, -1.134f},
        {0x42, true, {3.0f, 4.0f, 5.0f, 1.0f}, 0.5f},
        {0x42, false, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
    };
    for (const cCase& c : cases) {
        EnterRoom(c.room);
        gPosJumpTable.Clear();
        if (c.spots) {
            ASSERT_TRUE(gPosJumpTable.Set(file.data(), file.size()));
        }
        D3DXVECTOR4 p, a;
        D3DXMATRIX tilt;
        GetPlayerStartPoint(&p, &a, &tilt);
        EXPECT_EQ(p.x, c.position.x) << std::hex << c.room;
        EXPECT_EQ(p.y, c.position.y) << std::hex << c.room;
        EXPECT_EQ(p.z, c.position.z) << std::hex << c.room;
        EXPECT_EQ(a.y, c.yaw) << std::hex << c.room;
    }
}

// A chapter entered at a phase starts at that phase's start point, before
// the start-point table; a phase without a row, or no entry point, falls
// back to the table.
TEST_F(StartPointTest, AnEntryPointStartsAtItsPhasesStartPointBeforeTheTable)
{
    static const cEntryPlacementRow kPlacements[] = {
        {0, 0x10, 0x11, {38.0f, -42.0f, -149.0f}, {0.0f, 3.14f, 0.0f}, 0},
        {8, 0x10, 0x13, {-147.87f, -9.99f, 27.93f}, {0.0f, -0.44f, 0.0f}, 0},
        {-1, 0, 0, {}, {}, 0},
    };
    static const cRoomPhaseRow kRows[] = {{0x10, nullptr, kPlacements, nullptr}, {-1, nullptr, nullptr, nullptr}};
    RoomPhases::SetTable(kRows);
    struct cCase {
        int entry;
        D3DXVECTOR4 position;
        float yaw;
    };
    const cCase cases[] = {
        {0, {38.0f, -42.0f, -149.0f, 1.0f}, 3.14f},
        {8, {-147.87f, -9.99f, 27.93f, 1.0f}, -0.44f},
        {3, {-88.5f, 0.0f, -16.0f, 1.0f}, 1.798f},
        {-1, {-88.5f, 0.0f, -16.0f, 1.0f}, 1.798f},
    };
    EnterRoom(0x10);
    for (const cCase& c : cases) {
        SceneManager::SetEntryForTest(c.entry);
        D3DXVECTOR4 p, a;
        D3DXMATRIX tilt;
        GetPlayerStartPoint(&p, &a, &tilt);
        EXPECT_FLOAT_EQ(p.x, c.position.x) << c.entry;
        EXPECT_FLOAT_EQ(p.y, c.position.y) << c.entry;
        EXPECT_FLOAT_EQ(p.z, c.position.z) << c.entry;
        EXPECT_FLOAT_EQ(a.y, c.yaw) << c.entry;
    }
    SceneManager::SetEntryForTest(-1);
    RoomPhases::SetTable(nullptr);
}

TEST_F(StartPointTest, TheTiltGoesIntoTheMatrixAndTheYawStays)
{
    const fixtures::Bytes file = fixtures::PosFile({{0, {0.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.1f}, 0, ""}});
    EnterRoom(0x42);
    ASSERT_TRUE(gPosJumpTable.Set(file.data(), file.size()));
    D3DXVECTOR4 p, a;
    D3DXMATRIX tilt;
    GetPlayerStartPoint(&p, &a, &tilt);
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 1.0f);
    EXPECT_EQ(a.z, 0.0f);
    D3DXMATRIX expected;
    MatrixRotationEuler(&expected, D3DXVECTOR3(0.2f, 0.0f, 0.1f), EULER_ZYX);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(tilt.m[r][k], expected.m[r][k]) << r << k;
    EXPECT_NE(tilt.m[1][2], 0.0f);
}

TEST(PlayerBody, CostumeSelectionsPickTheirBodies)
{
    const std::pair<int, std::uint32_t> cases[] = {
        {0, 0x10000}, {1, 0x10025}, {15, 0x10020}, {20, 0x1004b}, {31, 0x10023}, {32, 0x10000}, {-1, 0x10000}};
    for (const auto& [selection, body] : cases)
        EXPECT_EQ(PlayerBodyId(selection), body) << selection;
}

struct CostumeTest : ::testing::Test {
    player_test::cPlayerWorld world;
    fixtures::Bytes own, borrowed;
    pl0000* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x10000);
        auto* p = dynamic_cast<pl0000*>(o);
        if (p == nullptr)
            return nullptr;
        made.push_back(p);
        p->objId = id;
        p->buildContext = &ObjManager::BuildContext();
        return p;
    }
    void TearDown() override
    {
        for (pl0000* p : made)
            p->Destroy(true);
    }
    std::vector<pl0000*> made;
};

TEST_F(CostumeTest, TheOwnMotionCostumeAndTheBorrowedModel)
{
    ASSERT_TRUE(world.ready);
    const fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(4));
    const fixtures::WtbWriter wtb = model_test::TextureBank({0});
    own = fixtures::BuildDat({{"pl0023.wmb", "wmb", wmb.bytes}, {"pl0023.wtb", "wtb", wtb.bytes}});
    borrowed = fixtures::BuildDat({{"pl004b.wmb", "wmb", wmb.bytes}, {"pl004b.wtb", "wtb", wtb.bytes}});
    ASSERT_EQ(FileRegistry::Add(own.data(), static_cast<std::uint32_t>(own.size()), "pl0023.dat"), 1);
    ASSERT_EQ(FileRegistry::Add(borrowed.data(), static_cast<std::uint32_t>(borrowed.size()), "pl0052.dat"), 1);

    pl0000* a = Make(0x10023);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->LoadCostume(0x10023), 1);
    EXPECT_EQ(a->mCostumeId, 0x10023);
    EXPECT_EQ(a->mBaseEffectId[0], 0x10000u);
    if (cModelMesh* m = a->GetMesh(1)) {
        EXPECT_EQ(m->GetFlags() & 0x2000000u, 0u);
    }

    pl0000* b = Make(0x10052);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->LoadCostume(0x10052), 1);
    for (std::uint32_t id : b->mBaseEffectId)
        EXPECT_EQ(id, pl0000::kNoEffectBank);
    cGameObj orb;
    EXPECT_EQ(b->LoadOrbModel(&orb), 0);
    EXPECT_EQ(b->LoadEchoModel(&orb), 0);
    // Without its own pack the costume does not load.
    pl0000* c = Make(0x1004b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->LoadCostume(0x1004b), 0);
}

// Costume 0x10023 plays its own motion from set-up on and steps it with the
// main motion's speed; other costumes leave that motion player alone.
TEST_F(CostumeTest, TheOwnMotionCostumeStepsItsMotionWithTheMainOne)
{
    ASSERT_TRUE(world.ready);
    const fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(4));
    const fixtures::WtbWriter wtb = model_test::TextureBank({0});
    own = fixtures::BuildDat({{"pl0023.wmb", "wmb", wmb.bytes}, {"pl0023.wtb", "wtb", wtb.bytes}});
    ASSERT_EQ(FileRegistry::Add(own.data(), static_cast<std::uint32_t>(own.size()), "pl0023.dat"), 1);
    borrowed = fixtures::BuildDat({{"pl0010_000.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
                                   {"pl0023_000.mot", "mot", fixtures::WriteMot(fixtures::SampleMotion(30, 0))}});
    FileRegistry::Remove(world.packs.motions.data());
    ASSERT_EQ(FileRegistry::Add(borrowed.data(), static_cast<std::uint32_t>(borrowed.size()), "pl0010.dat"), 1);

    pl0000* a = Make(0x10023);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->LoadCostume(0x10023), 1);
    a->BindMotionLayers();
    EXPECT_EQ(a->mCostumeMotion.GetMotion().FrameCount(), 30);
    a->motion.SetSpeed(0.5f);
    a->StepCostumeMotion();
    a->StepCostumeMotion();
    EXPECT_FLOAT_EQ(a->mCostumeMotion.GetFrame(), 1.0f);

    pl0000* b = Make(0x10000);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->LoadCostume(0x10000), 1);
    b->BindMotionLayers();
    b->StepCostumeMotion();
    EXPECT_FALSE(b->mCostumeMotion.GetMotion());
    EXPECT_FLOAT_EQ(b->mCostumeMotion.GetFrame(), 0.0f);
}

// A scene entry whose body reload made the player already: the default
// spawn takes that player (marked spawned, followed by the game camera)
// and makes no second one.
TEST(DefaultSpawn, TakesThePlayerAlreadyThere)
{
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    pl0000* p = world.MakePlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(MainPlayer(), p);
    ASSERT_EQ(p->spawned, 0);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetControlMode(cCamera::kModeScript);
    Hw::cDebugCapture log;
    SpawnPlayerDefault();
    EXPECT_EQ(MainPlayer(), p);
    EXPECT_EQ(p->spawned, 1);
    EXPECT_EQ(camera.controlMode, cCamera::kModeFollow);
    EXPECT_FALSE(log.Contains("spawned at")) << log.Text();
}

// A chapter entered at a phase spawns the player at the phase's start
// point; without an entry point, or with a valid checkpoint (the restart
// places the player), the record keeps the origin.
TEST_F(StartPointTest, TheDefaultSpawnOfAChapterEnteredAtAPhaseIsAtItsStartPoint)
{
    static const cEntryPlacementRow kPlacements[] = {
        {8, 0x10, 0x13, {-147.87f, -9.99f, 27.93f}, {0.0f, -0.44f, 0.0f}, 0},
        {-1, 0, 0, {}, {}, 0},
    };
    static const cRoomPhaseRow kRows[] = {{0x10, nullptr, kPlacements, nullptr}, {-1, nullptr, nullptr, nullptr}};
    RoomPhases::SetTable(kRows);
    EnterRoom(0x10);
    // A resumed game's restored point.
    const D3DXVECTOR4 saved(12.5f, 0.0f, -7.25f, 1.0f), savedAngles(0.0f, 1.25f, 0.0f, 1.0f);
    cCheckpointPoint::Make(&saved, &savedAngles, nullptr).Store();
    enum eAt { kOrigin, kStart, kSaved };
    struct cCase {
        int entry;
        bool checkpoint;
        eAt at;
    } cases[] = {{8, false, kStart}, {-1, false, kOrigin}, {3, false, kOrigin}, {8, true, kSaved}, {-1, true, kSaved}};
    for (const cCase& c : cases) {
        SceneManager::SetEntryForTest(c.entry);
        gGameProgress.checkpointValid = c.checkpoint ? 1u : 0u;
        const ObjSpawnInfo spawn = DefaultSpawnRecord();
        EXPECT_EQ(spawn.variant, 2);
        const float x[] = {0.0f, -147.87f, 12.5f}, z[] = {0.0f, 27.93f, -7.25f}, yaw[] = {0.0f, -0.44f, 1.25f};
        EXPECT_FLOAT_EQ(spawn.position.x, x[c.at]) << c.entry << c.checkpoint;
        EXPECT_FLOAT_EQ(spawn.position.z, z[c.at]) << c.entry << c.checkpoint;
        EXPECT_FLOAT_EQ(spawn.angles[1], yaw[c.at]) << c.entry << c.checkpoint;
    }
    gGameProgress.checkpointValid = 0;
    SceneManager::SetEntryForTest(-1);
    RoomPhases::SetTable(nullptr);
}


// The default spawn in room 0x5a0 with the progress switch word set starts
// the player in weapon set 2; elsewhere, or without the word, the set stays.
TEST(DefaultSpawn, RoomFiveA0WithTheSwitchWordEntersWeaponSetTwo)
{
    struct cCase {
        int room;
        int word;
        int set;
    };
    for (const cCase& c : {cCase{0x5a0, 1, 2}, cCase{0x5a0, 0, 0}, cCase{0x10, 1, 0}}) {
        player_test::cPlayerWorld world;
        ASSERT_TRUE(world.ready);
        pl0000* p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        EnterRoom(c.room);
        cGameProgress::SetWeaponSwitch(c.word);
        SpawnPlayerDefault();
        EXPECT_EQ(gGameProgress.weaponSets.GetActiveSet(), c.set) << std::hex << c.room << " " << c.word;
        cGameProgress::SetWeaponSwitch(0);
        GameFlags::ClearBits(2, 0x1000);
    }
}

// The scene's first room puts the player the scene made at its start
// point: the built-in table's row, else spot 0 of the room's position
// jumps; without either, other rooms, and rooms 0 and 0x93, leave it where
// it stands. A point from a save gives the camera the view saved with it,
// once.
TEST(RoomStartSpawn, TheFirstRoomPutsThePlayerAtItsStartPoint)
{
    const fixtures::Bytes file = fixtures::PosFile({{5, {3.0f, 4.0f, 5.0f}, {0.0f, 0.5f, 0.0f}, 0, "first"}});
    struct cCase {
        int room;
        std::uint32_t startFlags;
        bool spots;
        D3DXVECTOR4 position;
        float yaw;
    };
    const D3DXVECTOR4 stays(7.0f, 0.0f, 7.0f, 1.0f);
    const cCase cases[] = {
        {0x10, 1, false, {-88.5f, 0.0f, -16.0f, 1.0f}, 1.798f},
        {0x42, 1, true, {3.0f, 4.0f, 5.0f, 1.0f}, 0.5f},
        {0x10, 0, false, stays, 0.25f},
        {0x93, 1, false, stays, 0.25f},
        {0x42, 1, false, stays, 0.25f},
    };
    for (const cCase& c : cases) {
        player_test::cPlayerWorld world;
        ASSERT_TRUE(world.ready);
        pl0000* p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        p->WarpToIdle(stays, D3DXVECTOR4(0.0f, 0.25f, 0.0f, 1.0f), 1, 0, 1, 0, 0);
        EnterRoom(c.room);
        gPosJumpTable.Clear();
        if (c.spots) {
            ASSERT_TRUE(gPosJumpTable.Set(file.data(), file.size()));
        }
        SpawnPlayerAtRoomStart(cRoomStartRecord{c.room, c.startFlags});
        EXPECT_EQ(MainPlayer(), p);
        EXPECT_FLOAT_EQ(p->Position().x, c.position.x) << std::hex << c.room << " " << c.startFlags;
        EXPECT_FLOAT_EQ(p->Position().z, c.position.z) << std::hex << c.room << " " << c.startFlags;
        EXPECT_FLOAT_EQ(p->Angles().y, c.yaw) << std::hex << c.room << " " << c.startFlags;
        gPosJumpTable.Clear();
        GameFlags::ClearBits(2, 0x1000);
    }
    // A continued game: the saved point and the saved view, whose flag goes.
    player_test::cPlayerWorld world;
    ASSERT_TRUE(world.ready);
    ASSERT_NE(world.MakePlayer(), nullptr);
    EnterRoom(0x10);
    const D3DXVECTOR4 saved(12.5f, 0.0f, -7.25f, 1.0f), savedAngles(0.0f, 1.25f, 0.0f, 1.0f);
    cCheckpointPoint::Make(&saved, &savedAngles, nullptr).Store();
    gGameProgress.checkpointValid = 1;
    const float views[3][4] = {{1.0f, 2.0f, 3.0f, 1.0f}, {4.0f, 2.0f, 8.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    std::memcpy(gGameProgress.checkpoint.cameraView, views, sizeof views);
    gGameProgress.checkpoint.cameraViewValid = 1;
    // The default spawn put the player at the saved point already: it stays.
    world.player->WarpToIdle(saved, savedAngles, 1, 0, 1, 0, 0);
    SpawnPlayerAtRoomStart(cRoomStartRecord{0x10, cRoomStartRecord::kSpawnFlag});
    EXPECT_FLOAT_EQ(world.player->Position().x, 12.5f);
    EXPECT_FLOAT_EQ(world.player->Angles().y, 1.25f);
    EXPECT_EQ(gGameProgress.checkpoint.cameraViewValid, 0u);
    const D3DXVECTOR4& eye = CameraManager::GetCurrentCamera()->View().GetEye();
    EXPECT_FLOAT_EQ(eye.x, 1.0f);
    EXPECT_FLOAT_EQ(eye.z, 3.0f);
    gGameProgress.checkpointValid = 0;
    GameFlags::ClearBits(2, 0x1000);
}

} // namespace
