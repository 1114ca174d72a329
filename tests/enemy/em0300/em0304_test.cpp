// The lurker em0304 on a small pack: its load (none without a model), the
// wait and prediction by difficulty, the strike box and the draw, the
// mirror, the clamp of actions outside the table, dormancy and Wake, the
// calls by bone 40, ForceDeath's retire and the strike volumes.

#include "enemy/em0300/Em0300World.h"

#include "demodata/DemoBoxFigure.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "enemy/em0304.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm03/gm0370.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "room/cR320.h"
#include "room/RoomAreaRules.h"
#include "room/TowerRegistry.h"
#include "obj/ObjSetManager.h"
#include "obj/ObjSetTables.h"
#include "state/ProgressFlags.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using em0300test::cEm0300World;

// The strike window comes from the demo pack's own numbers, so the volume count below follows the
// pack when its strike motion changes.
constexpr int kStrikeFrames = demodata::kEm0304StrikeFrames, kStrikeFrom = demodata::kEm0304StrikeFrom,
              kStrikeTo = demodata::kEm0304StrikeTo;

fixtures::Bytes Em0304TestPack(bool allBones = true)
{
    return demodata::Em0304Pack(allBones);
}

// One world for each case: the base world without its part packs, plus the lurker's own pack. A
// test asserts lurkerReady before it calls Lurker, since the packs are what the lurker is made
// from.
struct cLurkerWorld : cEm0300World {
    bool lurkerReady = false;
    explicit cLurkerWorld(bool allBones = true) : cEm0300World(false)
    {
        // AddPack is not tried when the base world failed, so this one flag answers for both.
        lurkerReady = packReady && AddPack(Em0304TestPack(allBones), "em0304.dat");
    }
    // Makes a lurker by its spawn data. The tests use word2 = 1 for one that begins dormant and
    // the top bit of word3 for a mirrored one. The last argument to Make stays em0304::kId even
    // for the scene double, because both ids share the single em0304 pack. The result can be null,
    // so callers assert it.
    em0304* Lurker(int variant = 0, std::uint32_t word2 = 0, std::uint32_t word3 = 0, std::uint32_t id = em0304::kId)
    {
        ObjSpawnInfo spawn;
        spawn.variant = variant;
        spawn.spawnWordA = word2;
        spawn.spawnWordB = word3;
        return AsEm0304(Make(id, spawn, false, em0304::kId));
    }
    // The player still at a point (its previous place the same).
    cGameObj* StillPlayer(const D3DXVECTOR4& at)
    {
        cGameObj* p = Player(at);
        // The lurker predicts from the step between the previous place and the present one. With
        // both equal the step is zero, so the predicted point is the player's own place however
        // far ahead it looks.
        if (p != nullptr)
            p->previousPosition = at;
        return p;
    }
    // One whole frame, as every frame count in these tests means it: hits and update first, the
    // fade last.
    static void Frame(em0304& e)
    {
        e.PreUpdate();
        e.Update();
        e.PostUpdate();
        e.UpdateFade();
    }
    // Frames until the lurker is in action 1 (its start played), at most cap.
    static int RunToWatch(em0304& e, int cap = 200)
    {
        // The action is read before a frame is spent, so a lurker already watching gives 0. When
        // this returns, the next Frame is the first one that starts in the watch, which is what
        // the wait counts below rely on. A lurker that is not there within cap frames gives -1,
        // which callers catch with ASSERT_GE.
        for (int f = 0; f < cap; ++f) {
            if (e.action == em0304::kActWatch)
                return f;
            Frame(e);
        }
        return -1;
    }
};

bool IsStrike(int action)
{
    // A range check, good only while the strikes are consecutive actions with C the lowest and B
    // the highest. A new action placed between them would count as a strike.
    return action >= em0304::kActStrikeC && action <= em0304::kActStrikeB;
}

// Two kinds of lack are told apart: without the pack Make gives null for both ids, while a pack
// that lacks some bones still gives a lurker that runs, with the features of those bones left out.
TEST(Em0304Load, NoModelNoLurkerAndAMissingBoneSetRunsClean)
{
    {
        // The inner braces end this world before the next is built, so the two never stand side by
        // side.
        enemytest::cSoldierWorld bare;
        ASSERT_TRUE(bare.ready);
        EXPECT_EQ(bare.Make(em0304::kId, ObjSpawnInfo{}, false), nullptr) << "no em0304.dat";
        EXPECT_EQ(bare.Make(em0304::kScene, ObjSpawnInfo{}, false, em0304::kId), nullptr);
    }
    cLurkerWorld world(false);
    ASSERT_TRUE(world.lurkerReady);
    em0304* e = world.Lurker(0, 1);
    ASSERT_NE(e, nullptr);
    // With the full pack the centre is kCentreBone, as the dormancy test shows; here the lurker
    // has to settle for another id.
    EXPECT_NE(e->GetCenterBoneId(), em0304::kCentreBone) << "bone 20 missing";
    e->Wake();
    // At z = 30 the player is outside the strike box, so the lurker stays in the watch for all 150
    // frames. That is more than two call periods of 70, so a count of 0 comes from the missing
    // bone and not from a short run.
    world.StillPlayer(D3DXVECTOR4(0.0f, 0.0f, 30.0f, 1.0f));
    for (int f = 0; f < 150; ++f)
        cLurkerWorld::Frame(*e);
    EXPECT_EQ(e->calls, 0) << "no bone 40, no call";
    EXPECT_EQ(e->action, em0304::kActWatch);
}

// Each difficulty is run twice: a still player measures the wait before the first strike, then a
// moving one shows how far ahead the lurker looks. Difficulties 0 and 1 wait 60 frames and look 80
// ahead; 2 to 4 do not wait and look 40 ahead.
TEST(Em0304Watch, TheWaitAndTheLookAheadFollowTheDifficulty)
{
    struct cCase {
        int difficulty;
        // The frame of action 1 the strike may start on.
        int firstStrikeFrame;
        float lookAhead;
    };
    constexpr cCase kCases[] = {{0, 60, 80.0f}, {1, 60, 80.0f}, {2, 0, 40.0f}, {3, 0, 40.0f}, {4, 0, 40.0f}};
    for (const cCase& c : kCases) {
        SCOPED_TRACE(c.difficulty);
        {
            cLurkerWorld world;
            ASSERT_TRUE(world.lurkerReady);
            // Set before the lurker is made, so its first frame already runs at this row's
            // difficulty.
            gGameProgress.difficulty = c.difficulty;
            em0304* e = world.Lurker();
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->action, em0304::kActStart);
            world.StillPlayer(D3DXVECTOR4(0.0f, -15.0f, 0.0f, 1.0f));
            ASSERT_GE(cLurkerWorld::RunToWatch(*e), 0);
            int struck = -1;
            // Frames count from 0 at the start of the watch, and the loop ends on the first
            // strike. The cap of 120 is twice the longest wait in the table.
            for (int f = 0; f < 120 && struck < 0; ++f) {
                cLurkerWorld::Frame(*e);
                if (IsStrike(e->action))
                    struck = f;
            }
            EXPECT_GE(struck, c.firstStrikeFrame - 1);
            EXPECT_LE(struck, c.firstStrikeFrame + 1);
        }

        // Moving 0.2 a frame along z from the origin: 40 frames ahead is
        // z = 8 (in the box), 80 ahead z = 16 (out of it).
        cLurkerWorld moving;
        ASSERT_TRUE(moving.lurkerReady);
        gGameProgress.difficulty = c.difficulty;
        em0304* m = moving.Lurker();
        ASSERT_NE(m, nullptr);
        cGameObj* p = moving.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_NE(p, nullptr);
        // A step of 0.2 along z: the present place less the previous one, 0 - (-0.2).
        p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, -0.2f, 1.0f);
        ASSERT_GE(cLurkerWorld::RunToWatch(*m), 0);
        bool strike = false;
        // Ninety frames outlast the longest wait of 60, so when no strike comes on the easy rows
        // the prediction is the cause, not the wait.
        for (int f = 0; f < 90 && !strike; ++f) {
            // Written again before every frame so the step stays 0.2. The player itself never
            // advances, so each frame predicts the same point.
            p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, -0.2f, 1.0f);
            cLurkerWorld::Frame(*m);
            strike = IsStrike(m->action);
        }
        EXPECT_EQ(strike, c.lookAhead == 40.0f);
    }
}

// The box and the draw are first asked directly, where edges can be tried exactly, then the box is
// tried again through whole frames to show that the watch really uses it.
TEST(Em0304Watch, TheStrikeBoxAndTheDraw)
{
    struct cPoint {
        float x, y, z;
        bool inside;
    };
    // The edges themselves are outside: x = 2, y = -20 and z = -10 all fail, while 1.9, 19.9 and
    // 9.9 together pass. A change from a strict to a loose comparison would show here.
    constexpr cPoint kPoints[] = {{0, -15, 0, true}, {0, 25, 0, false},  {3, 0, 0, false},   {1.9f, 19.9f, 9.9f, true},
                                  {2, 0, 0, false},  {0, -20, 0, false}, {0, 0, -10, false}, {-1.9f, 0, -9.9f, true}};
    for (const cPoint& p : kPoints)
        EXPECT_EQ(em0304::InStrikeBox(D3DXVECTOR4(p.x, p.y, p.z, 1.0f)), p.inside) << p.x << " " << p.y << " " << p.z;
    struct cDraw {
        float r;
        int action;
    };
    // The upper bound belongs to the lower band: 0.25 still gives 3 and 0.26 gives 4, 0.5 still
    // gives 4 and 0.51 gives 2. Action 2 therefore takes half of the range and the other two a
    // quarter each.
    constexpr cDraw kDraws[] = {{0.0f, 3}, {0.25f, 3}, {0.26f, 4}, {0.5f, 4}, {0.51f, 2}, {1.0f, 2}};
    for (const cDraw& d : kDraws)
        EXPECT_EQ(em0304::StrikeFor(d.r), d.action) << d.r;

    // Through the frame: still players at the three points.
    for (const cPoint& p : {kPoints[0], kPoints[1], kPoints[2]}) {
        cLurkerWorld world;
        ASSERT_TRUE(world.lurkerReady);
        // At this difficulty there is no wait, so the single frame run after RunToWatch is enough
        // to decide between strike and no strike.
        gGameProgress.difficulty = 3;
        em0304* e = world.Lurker();
        ASSERT_NE(e, nullptr);
        world.StillPlayer(D3DXVECTOR4(p.x, p.y, p.z, 1.0f));
        ASSERT_GE(cLurkerWorld::RunToWatch(*e), 0);
        cLurkerWorld::Frame(*e);
        EXPECT_EQ(IsStrike(e->action), p.inside) << p.y;
    }
}

TEST(Em0304Watch, AStrikeBuildsItsVolumesAndReturnsToTheWatch)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    gGameProgress.difficulty = 3;
    // Which of the three strikes comes is drawn at random; a fixed seed makes the run repeatable.
    gRandom.SetSeed(7);
    em0304* e = world.Lurker();
    ASSERT_NE(e, nullptr);
    world.StillPlayer(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_GE(cLurkerWorld::RunToWatch(*e), 0);
    cLurkerWorld::Frame(*e);
    ASSERT_TRUE(IsStrike(e->action));
    // Away from the box: the strike plays out and the watch takes over.
    world.StillPlayer(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    int withVolume = 0;
    // The cap leaves ten frames beyond the strike's length, and the loop ends as soon as the watch
    // is back. Volumes are counted by frame, whichever strike was drawn.
    for (int f = 0; f < kStrikeFrames + 10 && e->action != em0304::kActWatch; ++f) {
        cLurkerWorld::Frame(*e);
        if (e->activeStrikes > 0) {
            ++withVolume;
            EXPECT_EQ(e->strikeVolume(0).attackType, em0304::kStrikeType);
        }
    }
    EXPECT_EQ(e->action, em0304::kActWatch);
    EXPECT_GT(withVolume, 0) << "the window builds type 331";
    // Both ends of the window count, hence the + 1: a window from 10 to 12 would allow 3 frames.
    // Fewer are accepted, but at least one must appear.
    EXPECT_LE(withVolume, kStrikeTo - kStrikeFrom + 1);
    // This counts strikes begun, not frames with a volume.
    EXPECT_EQ(e->strikes, 1);
}

// Either cause alone is enough to mirror. The play flag is read in the start, the watch and the
// strike because a mirror lost at a change of action would turn the lurker over in the middle of
// its behaviour.
TEST(Em0304Frame, MirroredByVariantOneOrANegativeWordThree)
{
    struct cCase {
        int variant;
        std::uint32_t word3;
        bool mirrored;
    };
    // Variant 2 is not mirrored, so the variant is matched exactly and not merely tested for being
    // non-zero. Of word three only the sign matters: 0x80000000 is negative as a signed number,
    // while 5 is positive and changes nothing.
    constexpr cCase kCases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {0, 0x80000000u, true}, {0, 5, false}};
    for (const cCase& c : kCases) {
        SCOPED_TRACE(c.variant);
        cLurkerWorld world;
        ASSERT_TRUE(world.lurkerReady);
        gGameProgress.difficulty = 3;
        em0304* e = world.Lurker(c.variant, 0, c.word3);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Mirrored(), c.mirrored);
        EXPECT_EQ((e->motion.GetPlayFlags() & cMotion::kPlayMirror) != 0, c.mirrored) << "start";
        world.StillPlayer(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_GE(cLurkerWorld::RunToWatch(*e), 0);
        EXPECT_EQ((e->motion.GetPlayFlags() & cMotion::kPlayMirror) != 0, c.mirrored) << "watch";
        cLurkerWorld::Frame(*e);
        ASSERT_TRUE(IsStrike(e->action));
        EXPECT_EQ((e->motion.GetPlayFlags() & cMotion::kPlayMirror) != 0, c.mirrored) << "strike";
    }
}

// Actions outside 0..6, negative ones too, run action 0.
TEST(Em0304Frame, ActionsOutsideTheTableRunTheStart)
{
    // 7 and -1 are the nearest values on either side of the table; 100 and -7 lie further out.
    for (std::int32_t bad : {7, -1, 100, -7}) {
        SCOPED_TRACE(bad);
        cLurkerWorld world;
        ASSERT_TRUE(world.lurkerReady);
        em0304* e = world.Lurker();
        ASSERT_NE(e, nullptr);
        e->action = bad;
        // Step is put back to 0 so that the 1 found afterwards proves the start's first step was
        // run, and that the action number was not just rewritten.
        e->step = 0;
        cLurkerWorld::Frame(*e);
        EXPECT_EQ(e->action, em0304::kActStart);
        EXPECT_EQ(e->step, 1) << "action 0's first step ran";
    }
}

// The player stands in the strike box at a difficulty without a wait, so a watching lurker would
// strike on its first frame. A hundred quiet frames therefore show dormancy, and the one frame
// after Wake shows the contrast.
TEST(Em0304Frame, DormantUntilWokenThenWatches)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    gGameProgress.difficulty = 3;
    em0304* e = world.Lurker(0, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->action, em0304::kActDormant);
    EXPECT_EQ(e->GetCenterBoneId(), em0304::kCentreBone);
    world.StillPlayer(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    for (int f = 0; f < 100; ++f)
        cLurkerWorld::Frame(*e);
    EXPECT_EQ(e->action, em0304::kActDormant) << "a player in the box does not wake it";
    EXPECT_EQ(e->strikes, 0);
    e->Wake();
    // Wake changes the action at once, before any frame, and goes straight to the watch without
    // playing the start.
    EXPECT_EQ(e->action, em0304::kActWatch);
    cLurkerWorld::Frame(*e);
    EXPECT_TRUE(IsStrike(e->action));
}

TEST(Em0304Frame, CallsEverySeventyFramesNearBoneForty)
{
    for (float z : {10.0f, 40.0f}) {
        cLurkerWorld world;
        ASSERT_TRUE(world.lurkerReady);
        gGameProgress.difficulty = 0;
        em0304* e = world.Lurker(0, 1);
        ASSERT_NE(e, nullptr);
        e->Wake();
        world.StillPlayer(D3DXVECTOR4(0.0f, 2.0f, z, 1.0f));
        // Two periods of 70 are 140 frames, and one is added. If the first call came in the very
        // first frame there would be three, at 1, 71 and 141, so the expected 2 also rules that
        // out.
        for (int f = 0; f < 141; ++f)
            cLurkerWorld::Frame(*e);
        // The 20 only separates the two distances tried here; it is not the range of the call.
        EXPECT_EQ(e->calls, z < 20.0f ? 2 : 0) << z;
    }
}

// Death by force is checked in three stages: health and action change inside the call, the lurker
// is inactive while it vanishes, and it retires only when the timer is full.
TEST(Em0304Frame, ForceDeathRetiresAfter121Frames)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    em0304* e = world.Lurker();
    ASSERT_NE(e, nullptr);
    // A health above zero, so that the 0 below is ForceDeath's doing.
    e->hp = 5;
    e->ForceDeath(0);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0304::kActVanish);
    const float scale = GlobalTimeScaleHandles[2].GetScale();
    ASSERT_GT(scale, 0.0f);
    // The timer advances by the time scale, so the frame count is 121 divided by it, rounded to
    // the nearest whole: 121 at scale 1, 242 at 0.5. The assert above keeps the division from a
    // zero scale.
    const int frames = static_cast<int>(121.0f / scale + 0.5f);
    // One frame short of the end, so the check after it and the one after the last frame pin the
    // retirement to an exact frame.
    for (int f = 0; f < frames - 1; ++f)
        cLurkerWorld::Frame(*e);
    EXPECT_FALSE(e->IsRetired());
    EXPECT_EQ(e->IsActive(), 0);
    cLurkerWorld::Frame(*e);
    EXPECT_TRUE(e->IsRetired());
}

} // namespace

namespace {

// Bones 43 and 53 stand at (0, 2, 0): the eye is near within 4 of bone 43
// or of (0, 0, 2) in bone 53's frame, i.e. (0, 2, 2).
TEST(Em0304Fade, NearTheFadeBonesOrAheadOfBone53)
{
    struct cEye {
        float x, y, z;
        bool near;
    };
    // The limit of 4 is tried from both sides: z = 5.9 is 3.9 from (0, 2, 2) and near, z = 6.5 is
    // 4.5 from it and far. Behind, z = -4.5 is 4.5 from bone 43 and far. The last eye is 8 above
    // the bone.
    constexpr cEye kEyes[] = {{0, 2, 0, true}, {0, 2, 5.9f, true}, {0, 2, 6.5f, false}, {0, 2, -4.5f, false},
                              {3.9f, 2, 0, true}, {0, 10, 0, false}};
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    em0304* e = world.Lurker();
    ASSERT_NE(e, nullptr);
    // No frame has run yet, so the bones' world matrices must be built here before distances to
    // them mean anything.
    e->UpdateMatrices();
    for (const cEye& eye : kEyes)
        EXPECT_EQ(e->NearCamera(D3DXVECTOR4(eye.x, eye.y, eye.z, 1.0f)), eye.near) << eye.x << " " << eye.z;
}

TEST(Em0304Fade, WithoutTheBonesNothingIsNear)
{
    cLurkerWorld world(false);
    ASSERT_TRUE(world.lurkerReady);
    em0304* e = world.Lurker();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->NearCamera(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)));
    for (int f = 0; f < 10; ++f)
        cLurkerWorld::Frame(*e);
    // Ten frames of UpdateFade leave the lurker fully opaque when there is no bone to measure
    // from.
    EXPECT_FLOAT_EQ(e->fadeAlpha, 1.0f);
}

} // namespace

// Each ring makes its lurker as its children are made: dormant, 2.5 times
// its size, on the ring's bone 0 ten units below it; it goes with the ring.
TEST(Em0304Ring, EachRingCarriesADormantLurkerOnItsBoneZero)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    // Kept alive for the whole test, because the ring makes its lurker inside CreateChildren and
    // not through the world's Make.
    const em0300test::cIdsWithoutLoad ids({em0304::kId});
    InstallGimmickClassMakes();
    auto* ring = dynamic_cast<gm0370*>(ObjFactoryCreate(ObjManager::Heap(), gm0370::kIdA));
    ASSERT_NE(ring, nullptr);
    // The ring's pack was added after the lurker's, so it is the last one; adding another pack in
    // between would break this.
    const fixtures::Bytes& pack = *world.extraPacks.back();
    // The ring is made by the factory directly, so its id, pack and build context are filled in by
    // hand, all before Init.
    ring->objId = gm0370::kIdA;
    ring->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ring->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(ring->Init(), 1);
    world.made.push_back(ring);
    ring->CreateChildren();
    em0304* e = AsEm0304(ring->lurker.Get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->action, em0304::kActDormant);
    EXPECT_EQ(e->GetAttachParent(), ring);
    EXPECT_EQ(e->attachBone, 0);
    EXPECT_FLOAT_EQ(e->Position().y, -10.0f);
    EXPECT_FLOAT_EQ(e->Scale().x, 2.5f);
    // The heading is not pinned to a value, only to half a turn either way.
    EXPECT_LE(std::fabs(e->Angles().y), 3.1415927f);
    ring->Release();
    EXPECT_TRUE(e->IsRetired()) << "the lurker goes with its ring";
}

// Room 0x320's hook of its lurker entries 45-48 wakes a dormant one only
// once 1950 is set.
TEST(Em0304Room, TheRoomsHookWakesItsLurkerOnceFlag1950IsSet)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    // Progress flags outlive a test, so this one is cleared before use and again at the end.
    ClearProgressFlag(cR320::kLurkerWakeFlag);
    em0304* e = world.Lurker(0, 1);
    ASSERT_NE(e, nullptr);
    cR320::OnLurkerSpawn(e);
    EXPECT_EQ(e->action, em0304::kActDormant);
    SetProgressFlag(cR320::kLurkerWakeFlag);
    cR320::OnLurkerSpawn(e);
    EXPECT_EQ(e->action, em0304::kActWatch);
    // The hook must accept a spawn that produced no object; passing means only that the call
    // returns.
    cR320::OnLurkerSpawn(nullptr);
    ClearProgressFlag(cR320::kLurkerWakeFlag);
}

// The scene double es070d builds the bone palettes of its first meshes for
// event 55 alone and releases them at the event's end; the fighting id
// never builds them.
TEST(Em0304Event, TheSceneDoubleBuildsItsPalettesInEventFiftyFiveAndReleasesThem)
{
    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    // Counts the meshes that hold a palette texture. Mesh indexes past the model's end can give
    // null, so both pointers are tested.
    const auto built = [](em0304& e) {
        int n = 0;
        for (int m = 0; m < em0304::kPaletteMeshes; ++m)
            if (const cModelMesh* mesh = e.GetMesh(m); mesh != nullptr && mesh->PaletteTexture(0) != nullptr)
                ++n;
        return n;
    };
    em0304* fighter = world.Lurker();
    em0304* scene = world.Lurker(0, 0, 0, em0304::kScene);
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(scene, nullptr);
    ASSERT_GT(scene->GetMeshCount(), 0);
    // Two refusals: the fighting id at the right event, then the scene double at the wrong one,
    // 54. Each returns 0 and builds nothing.
    EXPECT_EQ(fighter->BuildEventPalettes(em0304::kEventPalettes), 0);
    EXPECT_EQ(built(*fighter), 0);
    EXPECT_EQ(scene->BuildEventPalettes(54), 0);
    EXPECT_EQ(built(*scene), 0);
    scene->OnEventBegin(0);
    EXPECT_EQ(built(*scene), 0) << "no event plays";
    EXPECT_EQ(fighter->eventPalettes, 0);
    EXPECT_EQ(scene->eventPalettes, 0);
    // (This world has no texture pool: the meshes ask for their palettes and
    // get none; the word says the event's begin asked.)
    ASSERT_EQ(scene->BuildEventPalettes(em0304::kEventPalettes), 1);
    EXPECT_EQ(scene->eventPalettes, 1);
    // A model may have fewer meshes than kPaletteMeshes, so the smaller of the two is the ceiling.
    // It is no more than a ceiling, since here the meshes may get no texture at all.
    EXPECT_LE(built(*scene), std::min(scene->GetMeshCount(), em0304::kPaletteMeshes));
    scene->OnEventEnd(0);
    EXPECT_EQ(scene->eventPalettes, 0);
    EXPECT_EQ(built(*scene), 0);
    scene->OnEventEnd(0);
    EXPECT_EQ(built(*scene), 0) << "a second end is harmless";
}

// Room 0x320's placement file: its em0304 entries take their hooks from
// the room's rules (entry 43 the start hook, 45-48 the lurker hook); entry
// 43's hook sends a woken lurker back to its start action only once 1945
// is set.
TEST(Em0304Room, TheRoomsPlacementsOfTheLurkerCarryTheirHooks)
{
    // The rules go in before the registry is built, so that its entries can be given their hooks.
    InstallRoomAreaRules();
    {
        roomtest::cTowerRegistry registry({{cR320::kEm0304, 43},
                                           {cR320::kEm0304, 45},
                                           {cR320::kEm0304, 46},
                                           {cR320::kEm0304, 47},
                                           {cR320::kEm0304, 48}},
                                          cR320::kRoom);
        ASSERT_TRUE(registry.started);
        for (int entry = 43; entry <= 48; ++entry) {
            // Entry 44 is not among the placements registered above, so there is nothing to find.
            if (entry == 44)
                continue;
            const ObjSetEntry* e = ObjSetManager::Find(cR320::kEm0304, entry, cR320::kRoom);
            ASSERT_NE(e, nullptr) << entry;
            ASSERT_NE(e->rule, nullptr) << entry;
            EXPECT_EQ(e->rule->callback, entry == 43 ? &cR320::OnLurkerStartSpawn : &cR320::OnLurkerSpawn) << entry;
        }
    }
    // The registry's scope has closed; clearing the area index keeps the second half of the test
    // from running on its tables.
    ObjSetTables::SetAreaIndex(nullptr);

    cLurkerWorld world;
    ASSERT_TRUE(world.lurkerReady);
    ClearProgressFlag(cR320::kLurkerStartFlag);
    em0304* e = world.Lurker(0, 1);
    ASSERT_NE(e, nullptr);
    // Woken first, so the lurker is in the watch and a return to the start action can be seen.
    e->Wake();
    cR320::OnLurkerStartSpawn(e);
    EXPECT_EQ(e->action, em0304::kActWatch);
    SetProgressFlag(cR320::kLurkerStartFlag);
    cR320::OnLurkerStartSpawn(e);
    EXPECT_EQ(e->action, em0304::kActStart);
    cR320::OnLurkerStartSpawn(nullptr);
    ClearProgressFlag(cR320::kLurkerStartFlag);
}
