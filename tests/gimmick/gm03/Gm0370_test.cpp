// The em0300 and em00d0 platforms gm0370/gm0371: the motion table (the id
// rows, the serial row, the numbers past the table), attribute bit 0 and
// the motions queued by an enemy and the sink notice landing at the
// platform's next Update; motions 2-5 held at their end, only a hit of
// type 403 breaking it, the recovery frozen near the player, the serials'
// phases, and the fight's end dropping it once.

#include "RegisteredPacks.h"
#include "SmallGimmickWorld.h"

#include "file/FileRegistry.h"
#include "gimmick/gm03/gm0370.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <string>

namespace {

// Two sample motion packs are registered, platforms are built on them, and the tests drive those
// platforms through direct calls, queued commands and hits. Which motion plays is judged by the
// file bytes bound to the platform, while state such as sinking, falling, hp and the timers is
// read straight from its fields. Queued calls change nothing until the platform is stepped with
// Frame, so the tests check before and after that step. The packs lie on the heap of the base
// fixture, which sets the order of SetUp and TearDown.
struct Gm0370Test : SmallGimmickTest {
    // The motion ids are hexadecimal and match the file names, so 0x13 is gm0370_013.mot. There is
    // no 0x4 in the first pack, and the second holds just four motions. Every motion gets the same
    // length of 20, which the end-of-motion and half-phase checks below count on.
    cRegisteredPacks files{{{"gm0370.dat", SampleMotionPack("gm0370", {0x0, 0x1, 0x2, 0x3, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa,
                                                                      0x10, 0x11, 0x12, 0x13, 0x14},
                                                             20)},
                            {"gm0371.dat", SampleMotionPack("gm0371", {0x0, 0x1, 0x2, 0x3}, 20)}}};

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        // The packs need env.heap, so the base SetUp has to run first. TearDown goes the other way
        // round and removes them before the base fixture is torn down.
        files.Add(&env.heap);
    }
    void TearDown() override
    {
        files.Remove();
        SmallGimmickTest::TearDown();
    }
    // The false passed to MakeSmall leaves Init to this helper, because the serial must be in
    // place before Init picks the idle motion's starting phase. A failed make and an Init result
    // other than 1 both come back as null, which the tests assert on.
    gm0370* Platform(std::uint32_t id, std::uint32_t serial = 0)
    {
        auto* g = MakeSmall<gm0370>(id, "other", false);
        if (g == nullptr)
            return nullptr;
        g->serial = serial;
        return g->Init() == 1 ? g : nullptr;
    }
    // Compares addresses, not contents: the bound motion must point at the very bytes the registry
    // holds under that path. A path that is not registered gives false, so a typing error in a
    // test cannot match an unbound motion.
    static bool Plays(const gm0370& g, const std::string& path)
    {
        std::uint32_t size = 0;
        const void* data = FindFile(path.c_str(), &size);
        return data != nullptr && g.motion.GetMotion().Data() == data;
    }
};

TEST_F(Gm0370Test, EachNumberPlaysItsRowAndNumbersPastTheTablePlayTheIdleMotion)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t serial;
        std::uint32_t number;
        const char* path;
        std::int32_t stored;
    };
    // Number 6 gives 007 for serial 0 and 008 for serial 1, which is the serial row at work.
    // Numbers 19, 25 and 0xffffffff lie past the table, so they play 000 and are stored as 0, not
    // as the number passed in.
    const Case cases[] = {
        {gm0370::kIdA, 0, 0, "gm0370.dat\\gm0370_000.mot", 0},
        {gm0370::kIdA, 0, 1, "gm0370.dat\\gm0370_001.mot", 1},
        {gm0370::kIdB, 0, 1, "gm0371.dat\\gm0371_001.mot", 1},
        {gm0370::kIdB, 0, 2, "gm0370.dat\\gm0370_009.mot", 2}, // the other pack's file
        {gm0370::kIdA, 0, 6, "gm0370.dat\\gm0370_007.mot", 6},
        {gm0370::kIdA, 1, 6, "gm0370.dat\\gm0370_008.mot", 6},
        {gm0370::kIdA, 0, 15, "gm0370.dat\\gm0370_013.mot", 15},
        {gm0370::kIdA, 0, 19, "gm0370.dat\\gm0370_000.mot", 0},
        {gm0370::kIdB, 0, 25, "gm0371.dat\\gm0371_000.mot", 0},
        {gm0370::kIdA, 0, 0xffffffffu, "gm0370.dat\\gm0370_000.mot", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        gm0370* g = Platform(c.id, c.serial);
        ASSERT_NE(g, nullptr);
        // Motion 9 and a set end flag give every case a starting state that differs from the
        // expected one. Without them the rows that expect motion 0 would also pass if PlayMotion
        // did nothing.
        g->PlayMotion(9);
        g->motionEnded = 1;
        g->PlayMotion(c.number);
        EXPECT_TRUE(Plays(*g, c.path)) << c.path;
        EXPECT_EQ(g->motionNumber, c.stored);
        EXPECT_EQ(g->motionEnded, 0);
    }
}

TEST_F(Gm0370Test, OnAnotherIdPlayMotionChangesNothingAndFiveStartsASink)
{
    gm0370* g = Platform(gm0370::kIdA);
    ASSERT_NE(g, nullptr);
    g->PlayMotion(9);
    // With an id that is neither of the two platforms', the call must leave both the stored number
    // 9 and its file 011 as they were. The id is put back before motion 5 is tried.
    g->objId = 0x50372;
    g->PlayMotion(1);
    EXPECT_EQ(g->motionNumber, 9);
    EXPECT_TRUE(Plays(*g, "gm0370.dat\\gm0370_011.mot"));
    g->objId = gm0370::kIdA;

    g->PlayMotion(5);
    EXPECT_EQ(g->sinking, 1);
    EXPECT_FLOAT_EQ(g->sinkDelay, 90.0f);
    EXPECT_FLOAT_EQ(g->recoveryTimer, 7200.0f);
    // Read before any frame of the sink has run, so it is the rest height that ResetBlock has to
    // restore exactly.
    const float top = g->Position().y;
    // 100 frames outlast the delay of 90, leaving about ten in which the platform really moves
    // down.
    for (int i = 0; i < 100; ++i)
        Frame(*g);
    EXPECT_LT(g->Position().y, top) << "sinking after the 90-frame delay";

    g->ResetBlock();
    EXPECT_EQ(g->sinking, 0);
    EXPECT_EQ(g->hp, g->maxHp);
    EXPECT_EQ(g->motionNumber, 0);
    EXPECT_FLOAT_EQ(g->Position().y, top);
}

TEST_F(Gm0370Test, QueuedCallsAndTheSinkNoticeLandAtThePlatformsNextUpdate)
{
    gm0370* linked = Platform(gm0370::kIdA);
    gm0370* other = Platform(gm0370::kIdB, 1);
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(linked->mesh, nullptr);
    ASSERT_FALSE(linked->mesh->GroupSet().OwnEnabled(0)) << "Init clears bit 0";

    gm0370::QueueSetCollisionAttr0(linked);
    gm0370::QueuePlayMotion(linked, 1);
    // The notice goes to the second platform alone, so the first must still have sinking at 0
    // after both have been stepped.
    other->OnPlatformNotice(); // what ObjManager::NotifyPlatforms(linked) asks of the others
    EXPECT_FALSE(linked->mesh->GroupSet().OwnEnabled(0)) << "nothing before the platform's Update";
    EXPECT_EQ(linked->motionNumber, 0);
    EXPECT_EQ(other->sinking, 0);

    Frame(*linked);
    Frame(*other);
    EXPECT_TRUE(linked->mesh->GroupSet().OwnEnabled(0));
    EXPECT_EQ(linked->motionNumber, 1);
    EXPECT_TRUE(Plays(*linked, "gm0370.dat\\gm0370_001.mot"));
    EXPECT_EQ(linked->sinking, 0) << "the given platform stays";
    EXPECT_EQ(other->sinking, 1);
    EXPECT_EQ(other->hp, 0);

    // The player is a valid object but no platform. The earlier frames have emptied the queue, so
    // a pending count of 0 shows that the call was refused when queued, not dropped later.
    gm0370::QueuePlayMotion(&player, 1);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "only platforms take the queued calls";
}

// A ring dropped by em0300 falls at once and retires 180 frames later; a
// queued reset makes a broken ring whole at its rest height.
TEST_F(Gm0370Test, AQueuedDropFallsAndRetiresAfter180FramesAndAQueuedResetMakesItWhole)
{
    gm0370* dropped = Platform(gm0370::kIdA);
    gm0370* reset = Platform(gm0370::kIdB, 1);
    ASSERT_NE(dropped, nullptr);
    ASSERT_NE(reset, nullptr);
    const float top = dropped->Position().y;
    gm0370::QueueBreakAway(dropped);
    EXPECT_EQ(dropped->falling, 0) << "nothing before the platform's Update";
    Frame(*dropped);
    EXPECT_EQ(dropped->falling, 1);
    EXPECT_LT(dropped->Position().y, top);
    // Starts at 1 because the frame that took the queued drop already counts toward the 180.
    int frames = 1;
    // The limit of 400 ends the loop if the platform never retires; the checks after it then fail
    // instead of the test hanging.
    while (!dropped->IsRetired() && frames < 400) {
        Frame(*dropped);
        ++frames;
    }
    EXPECT_TRUE(dropped->IsRetired());
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);

    const float rest = reset->Position().y;
    gm0370::QueueBreak(reset);
    // 20 frames are enough for the fall to be under way and far too few for the platform to
    // retire, so the reset meets a broken platform that still exists.
    for (int i = 0; i < 20; ++i)
        Frame(*reset);
    ASSERT_EQ(reset->falling, 1);
    ASSERT_EQ(reset->hp, 0);
    gm0370::QueueResetBlock(reset);
    Frame(*reset);
    EXPECT_EQ(reset->falling, 0);
    EXPECT_EQ(reset->hp, reset->maxHp);
    EXPECT_EQ(reset->motionNumber, 0);
    EXPECT_TRUE(Plays(*reset, "gm0371.dat\\gm0371_000.mot"));
    // The reset frame also runs the rest of the platform's update, so the height is compared with
    // a small tolerance.
    EXPECT_NEAR(reset->Position().y, rest, 1e-3f);
    EXPECT_FALSE(reset->IsRetired());
}

TEST_F(Gm0370Test, MotionsTwoToFiveStayAtTheirEndAndSevenGoesBackToIdle)
{
    for (std::uint32_t n : {2u, 3u, 4u, 5u, 7u}) {
        SCOPED_TRACE(n);
        gm0370* g = Platform(gm0370::kIdA);
        ASSERT_NE(g, nullptr);
        g->PlayMotion(n);
        // 40 frames are twice the motion's length, so its end has certainly been passed. Motion 5
        // also starts a sink, but its delay of 90 frames has not run out by then.
        for (int i = 0; i < 40; ++i)
            Frame(*g);
        EXPECT_EQ(g->motionNumber, n == 7 ? 0 : static_cast<std::int32_t>(n));
        if (n != 7) {
            // The held frame is the last valid one, one less than the count: 19 for a motion of 20
            // frames.
            EXPECT_EQ(g->motion.GetFrame(), static_cast<float>(g->motion.GetMotion().FrameCount() - 1));
        }
    }
}

TEST_F(Gm0370Test, OnlyAHitOfType403WithItsHitPointBreaksIt)
{
    gm0370* g = Platform(gm0370::kIdA);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->Hurt(), nullptr);
    small_gimmick::cDebugLines lines;
    // 402 lies right beside the accepted type, so a range test in place of an exact match would
    // show up here. The platform has a single hit point, and these hits must not take it.
    for (int type : {330, 402, 0}) {
        Strike(*g, g->Hurt(), type, 100);
        EXPECT_EQ(g->hp, 1) << type;
        EXPECT_EQ(g->falling, 0) << type;
    }
    Strike(*g, g->Hurt(), 403, 100);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->falling, 1);
    EXPECT_EQ(lines.Count("[gm0370] broken"), 1);
    // The fall timer counts down. A second break would start it afresh, so a lower value after the
    // second strike, together with the unchanged line count, shows that the hit was ignored at 0
    // hp.
    const float timer = g->fallTimer;
    Strike(*g, g->Hurt(), 403, 100);
    EXPECT_LT(g->fallTimer, timer) << "no second break at 0 hit points";
    EXPECT_EQ(lines.Count("[gm0370] broken"), 1);
}

TEST_F(Gm0370Test, TheRecoveryFreezesWithinThirtyOfThePlayer)
{
    gm0370* g = Platform(gm0370::kIdA);
    ASSERT_NE(g, nullptr);
    g->StartSinking();
    struct Case {
        float x, z;
        bool runs;
    };
    // The distance is measured as a circle: 10,10 is about 14.1 away and freezes the timer, while
    // 25,25 is about 35.4 away and lets it run although both coordinates are below 30.
    for (const Case c : {Case{10.0f, 10.0f, false}, Case{0.0f, 29.9f, false}, Case{30.1f, 0.0f, true},
                         Case{25.0f, 25.0f, true}}) {
        // The height of 500 would put the player out of range in every case if it counted, so the
        // freezing cases also show that only x and z matter.
        player.centre = D3DXVECTOR4(c.x, 500.0f, c.z, 1.0f);
        const float before = g->recoveryTimer;
        Frame(*g);
        EXPECT_EQ(g->recoveryTimer < before, c.runs) << c.x << " " << c.z;
    }
}

TEST_F(Gm0370Test, SerialsFourAndFiveStartTheirIdleAtZeroAndHalf)
{
    gm0370* a = Platform(gm0370::kIdA, 4);
    gm0370* b = Platform(gm0370::kIdA, 5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->motion.GetFrame(), 0.0f);
    EXPECT_EQ(b->motion.GetFrame(), 10.0f) << "half of 20 frames";
}

TEST_F(Gm0370Test, TheFightsEndDropsThePlatformOutOfTheWorldOnce)
{
    gm0370* g = Platform(gm0370::kIdA);
    ASSERT_NE(g, nullptr);
    small_gimmick::cDebugLines lines;
    // Each round sends the general call and a command pushed straight at the platform. However
    // many arrive over three frames, the drop must be carried out and logged once.
    for (int i = 0; i < 3; ++i) {
        gm0370::QueueRingsAway();
        ObjCommandQueue::Push(g, gm0370::kCmdRingsAway, 0);
        Frame(*g);
    }
    EXPECT_EQ(lines.Count("[gm0370] dropped"), 1);
    EXPECT_EQ(g->falling, 1);
    EXPECT_EQ(g->hp, 0);
    // Dropped here means switched off and moved far below the world. The object is not retired, so
    // references to it still find a platform with falling set and no hit points.
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_FLOAT_EQ(g->Position().y, -999999.9f);
    EXPECT_FALSE(g->IsRetired());
}

} // namespace

