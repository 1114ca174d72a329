// The commanded motion piece (et0020) on a fixture pack "et0020.dat" with a
// 6-frame looping motion (command 0) and a 6-frame one-shot (command 1):
// the command table, the dormant and starting spawns, holding or hiding
// after the motion, the 60-frame wait, a re-command during it and a
// missing motion member.

#include "EffectFixture.h"
#include "../enemy/PlainObjects.h"

#include "effectobj/et0020.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace et0020_test {

// Drives the commanded motion piece through its steps by hand. The command table is checked alone,
// without the fixture; the other tests register a small pack, spawn a piece, give it a command and
// count frames. A command takes the piece from start to play. The motion's end leads on to hide,
// wait and dormant only when retireAfterMotion is set, otherwise the piece stays in play. The
// counts depend on stepping one whole frame at a time and on where a count begins, since the frame
// that hides the piece is the first of its 60-frame wait.
TEST(Et0020Commands, EachCommandPlaysItsMotionWithItsFlags)
{
    // One expected row of the table. The rows sit at the ends of runs of commands, because the
    // number in the motion name is hexadecimal and its offset from the command changes between
    // runs: command 7 gives 010 (16, offset 9), command 11 gives 015 (21, offset 10) and command
    // 29 gives 030 (48, offset 19). Commands -1, 53 and 1000 lie outside the table and fall back
    // to the motion of command 0. Commands 37 and 45 name the same motion and differ in their
    // flags, as do 44 and 52.
    struct Case {
        int command;
        const char* path;
        std::uint32_t flags;
        bool shard, retires;
    } cases[] = {
        {-1, "et0020.dat\\et0020_000.mot", 0, false, false},
        {0, "et0020.dat\\et0020_000.mot", 0, false, false},
        {53, "et0020.dat\\et0020_000.mot", 0, false, false},
        {1000, "et0020.dat\\et0020_000.mot", 0, false, false},
        {5, "et0020.dat\\et0020_005.mot", 0, false, false},
        {6, "ra40.dat\\et0020_006.mot", 0, false, false},
        {7, "et0020.dat\\et0020_010.mot", 0, false, false},
        {10, "et0020.dat\\et0020_013.mot", 0, false, false},
        {11, "et0020.dat\\et0020_015.mot", 0, false, false},
        {16, "et0020.dat\\et0020_01a.mot", 0, false, false},
        {26, "et0020.dat\\et0020_024.mot", 0, false, false},
        {27, "et0020.dat\\et0020_900.mot", 0, false, true},
        {28, "et0020.dat\\et0021_900.mot", 0, false, true},
        {29, "et0020.dat\\et0020_030.mot", 0, false, false},
        {36, "et0020.dat\\et0020_037.mot", 0, false, false},
        {37, "em0100.dat\\et0020_300.mot", 2, true, false},
        {44, "em0100.dat\\et0020_307.mot", 2, false, false},
        {45, "em0100.dat\\et0020_300.mot", 0, true, false},
        {52, "em0100.dat\\et0020_307.mot", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The path is checked with the archive name in front, since some rows take their motion
        // from another pack than et0020.dat.
        const et0020::cCommand got = et0020::CommandOf(c.command);
        EXPECT_STREQ(got.path, c.path);
        EXPECT_EQ(got.flags, c.flags);
        EXPECT_EQ(got.shardEffect, c.shard);
        EXPECT_EQ(got.retires, c.retires);
    }
}

// Length of both fixture motions. The curve in SetUp lists one value per frame, so a change here
// needs the same number of values there.
constexpr int kFrames = 6;

struct Et0020Test : effectobj_test::cCoreFixture {
    // The pack is registered by name, not loaded through the pack tables.
    enemytest::cPlainObjects packless{std::initializer_list<std::uint32_t>{}, {et0020::kId}};
    // Kept in the fixture so that the registered bytes last through the whole test.
    fixtures::Bytes pack;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        fixtures::MotSpec loop;
        loop.flags = MotLayout::kFlagLoop;
        loop.frameCount = kFrames;
        loop.curves = {fixtures::MotFloatCurve(0, 0, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f})};
        // A copy with the loop flag cleared, so commands 0 and 1 differ in looping and in nothing
        // else.
        fixtures::MotSpec once = loop;
        once.flags = 0;
        // Just two motions go in. Any command that names another one, such as 5 or 27, therefore
        // exercises the missing-motion path.
        pack = fixtures::BuildDat({{"et0020.wmb", "wmb", wmb.bytes, false},
                                   {"et0020.wtb", "wtb", bank.bytes, false},
                                   {"et0020_000.mot", "mot", fixtures::WriteMot(loop), false},
                                   {"et0020_001.mot", "mot", fixtures::WriteMot(once), false}});
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "et0020.dat"), 1);
    }
    void TearDown() override
    {
        // The pieces go before the heaps their motions were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // The cast gives null both when nothing was created and when the object is of another type, so
    // the callers' one null check covers both.
    et0020* Piece(int spawnVariant)
    {
        ObjSpawnInfo spawn;
        spawn.variant = spawnVariant;
        return dynamic_cast<et0020*>(ObjManager::Create(et0020::kId, &spawn, -1));
    }
    // One game frame for a single piece. The frame counts in the tests hold for exactly one pass
    // of these three calls in this order.
    static void Frame(et0020& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
    }
    // Frames until the piece leaves step 1, limit + 1 when it does not.
    static int FramesPlaying(et0020& p, int limit)
    {
        // The step is read after the frame has run, so a freshly commanded piece may still be in
        // its start step on entry. A piece that plays and finishes within its first frame gives 1.
        for (int f = 1; f <= limit; ++f) {
            Frame(p);
            if (p.step != et0020::kStepPlay)
                return f;
        }
        // One more than the limit, so that never leaving differs from leaving on the last allowed
        // frame.
        return limit + 1;
    }
    // Frames until it retires, limit + 1 when it does not.
    static int FramesToRetire(et0020& p, int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            Frame(p);
            if (p.IsRetired())
                return f;
        }
        return limit + 1;
    }
};

TEST_F(Et0020Test, APieceIsDormantUnlessItsSpawnVariantStartsIt)
{
    // Variants on both sides of the starting range 37 to 52: 36 and 53 are its outer neighbours
    // and stay dormant.
    for (int v : {0, 5, 36, 53, -1}) {
        SCOPED_TRACE(v);
        et0020* p = Piece(v);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IsActive(), 0);
        EXPECT_EQ(p->step, et0020::kStepDormant);
        EXPECT_EQ(p->retireAfterMotion, 0);
        // 18 frames, three times the motion's length, so a piece that had quietly begun to play
        // would have finished and shown it.
        for (int f = 0; f < 3 * kFrames; ++f)
            Frame(*p);
        EXPECT_EQ(p->step, et0020::kStepDormant) << "a dormant piece waits for a command";
        EXPECT_FALSE(p->IsRetired());
    }
    for (int v : {37, 44, 52}) {
        SCOPED_TRACE(v);
        et0020* p = Piece(v);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IsActive(), 1);
        EXPECT_EQ(p->step, et0020::kStepStart);
        // Set by the spawn itself here. SetActionNo leaves the flag alone, which is why later
        // tests write it by hand.
        EXPECT_EQ(p->retireAfterMotion, 1);
        // em0100's motions are not in this pack: the piece hides at once.
        EXPECT_LE(FramesToRetire(*p, 100), 1 + 1 + 60);
    }
}

TEST_F(Et0020Test, AHeldPoseStaysAndALoopingMotionHidesAfterOnePass)
{
    for (int command : {0, 1}) {
        SCOPED_TRACE(command);
        et0020* held = Piece(0);
        ASSERT_NE(held, nullptr);
        et0020::SetActionNo(held, command);
        EXPECT_EQ(held->variant, command);
        EXPECT_EQ(held->IsActive(), 1);
        Frame(*held);
        EXPECT_GT(held->motion.GetFrame(), 0.0f) << "the motion steps in the frame it is commanded";
        // The limit is 30 frames, five passes of the motion, and a result of 31 means the piece
        // never left play. This holds for the one-shot as well as for the loop.
        EXPECT_GT(FramesPlaying(*held, 5 * kFrames), 5 * kFrames) << "without retireAfterMotion it holds";
        EXPECT_EQ(held->IsActive(), 1);

        et0020* going = Piece(0);
        ASSERT_NE(going, nullptr);
        et0020::SetActionNo(going, command);
        going->retireAfterMotion = 1;
        const int played = FramesPlaying(*going, 5 * kFrames);
        // A range of 5 to 7 frames around the motion's 6, well short of a second pass even for the
        // looping command.
        EXPECT_LE(played, kFrames + 1) << "the first end of the motion hides it";
        EXPECT_GE(played, kFrames - 1);
        EXPECT_EQ(going->step, et0020::kStepHide);
        Frame(*going);
        EXPECT_EQ(going->IsActive(), 0);
        EXPECT_EQ(going->step, et0020::kStepWait);
        // 59 and not 60, because the Frame call above already ran the hiding frame, the first of
        // the 60.
        EXPECT_EQ(FramesToRetire(*going, 100), 59) << "60 frames from the hiding frame";
        EXPECT_EQ(going->step, et0020::kStepDormant);
    }
}

TEST_F(Et0020Test, ACommandDuringTheWaitRestartsAtStepZeroAndKeepsTheRetireFlag)
{
    et0020* p = Piece(0);
    ASSERT_NE(p, nullptr);
    et0020::SetActionNo(p, 1);
    p->retireAfterMotion = 1;
    FramesPlaying(*p, 5 * kFrames);
    // One hiding frame and 19 waiting ones, so the new command arrives with about 40 frames of the
    // wait left.
    for (int f = 0; f < 20; ++f)
        Frame(*p);
    ASSERT_EQ(p->step, et0020::kStepWait);
    et0020::SetActionNo(p, 0);
    EXPECT_EQ(p->step, et0020::kStepStart);
    EXPECT_EQ(p->retireAfterMotion, 1);
    EXPECT_EQ(p->IsActive(), 1);
    Frame(*p);
    EXPECT_EQ(p->step, et0020::kStepPlay);
    // Command 1 played first, so finding command 0's data here shows that the restart bound the
    // new motion and did not replay the old one.
    EXPECT_EQ(static_cast<const void*>(p->motion.GetMotion().Data()), FindFile("et0020.dat\\et0020_000.mot"));
    EXPECT_LE(FramesPlaying(*p, 5 * kFrames), kFrames + 1);
    // The full 60 again, not the 40 left over from the interrupted wait. No hiding frame has been
    // run yet, hence 60 where the test above counts 59.
    EXPECT_EQ(FramesToRetire(*p, 100), 60);
}

TEST_F(Et0020Test, AMissingMotionHidesAtOnceWithTheFlagAndElseStandsInItsBindPose)
{
    et0020* going = Piece(0);
    ASSERT_NE(going, nullptr);
    et0020::SetActionNo(going, 5); // "et0020_005.mot" is not in the pack
    going->retireAfterMotion = 1;
    EXPECT_EQ(FramesPlaying(*going, 10), 1) << "the motion player reports its end at once";
    EXPECT_EQ(FramesToRetire(*going, 100), 60);

    et0020* held = Piece(0);
    ASSERT_NE(held, nullptr);
    et0020::SetActionNo(held, 5);
    // The same missing motion without the flag: its end is reported, but nothing moves the piece
    // on from play.
    EXPECT_GT(FramesPlaying(*held, 30), 30);
    EXPECT_EQ(held->IsActive(), 1);
    EXPECT_FALSE(held->IsRetired());
}

TEST_F(Et0020Test, CommandsTwentySevenAndTwentyEightRetireOfThemselves)
{
    et0020* p = Piece(0);
    ASSERT_NE(p, nullptr);
    et0020::SetActionNo(p, 27);
    // The command alone does not set the flag. It comes from the table's retires entry in the
    // first frame, as the next two lines show.
    EXPECT_EQ(p->retireAfterMotion, 0);
    Frame(*p);
    EXPECT_EQ(p->retireAfterMotion, 1);
    EXPECT_LE(FramesToRetire(*p, 100), 62);
}

} // namespace et0020_test
