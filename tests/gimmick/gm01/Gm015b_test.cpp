// The pieces moved by rules: gm015b's pieces sinking by the player's
// nearness up to their top speed and their bound, and by the developer
// keys; gm0159's fall of 180 frames at any time scale and its signals;
// gm014e resting until its switch, then falling onto the far room's floor.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotionModel.h"
#include "gimmick/gm01/gm015b.h"
#include "hw/input/InputPoll.h"
#include "room/cR400.h"
#include "state/ProgressFlags.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

// Holds the state that the moving pieces read from outside: the player's place, the keys and the
// progress flag. The last two are global and are cleared both before and after each test.
struct Gm015bTest : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        // Far from every piece.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
        gKeyState.Clear();
        ClearProgressFlag(gm014e::kFreeFlag);
    }
    void TearDown() override
    {
        gKeyState.Clear();
        ClearProgressFlag(gm014e::kFreeFlag);
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    // gm015b's pack under its name: eleven bones, bone i at x = i.
    gm015b* MakePieces()
    {
        const fixtures::Bytes wmb = fixtures::WriteWmb(fixtures::MotionTestModel(gm015b::kPieces)).bytes;
        named.Add("gm015b.dat", {{"gm015b.wmb", "wmb", wmb, false},
                                 {"gm015b.wtb", "wtb", bank.bytes, false},
                                 {"c0", "col", collision, false}});
        // Init runs only after the named pack has been added, since the model comes from there.
        // Null stands for a failed creation as well as a failed Init.
        auto* g = Make<gm015b>(gm015b::kId);
        return g != nullptr && g->Init() == 1 ? g : nullptr;
    }
    static int Dropping(const gm015b& g)
    {
        int n = 0;
        for (std::uint32_t d : g.dropping)
            n += d != 0 ? 1 : 0;
        return n;
    }
    // The key is down for exactly one frame, so one call is one press however many frames follow.
    static void Press(cObj& g, int key)
    {
        gKeyState.SetPressed(key);
        Frame(g);
        gKeyState.ClearPressed(key);
    }
};

TEST_F(Gm015bTest, APieceNearThePlayerSinksToItsTopSpeedIn850FramesAndStopsAtItsBound)
{
    gm015b* g = MakePieces();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    EXPECT_EQ(Dropping(*g), 0);
    // Piece 0 (at the origin) is 3.99 away, piece 1 farther than 4.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3.99f, 1.0f);
    // Piece 1 stands at x = 1, which puts it at the root of 1 + 3.99 squared, about 4.11, and so
    // just out of reach. One frame near the player is enough to start piece 0.
    Frame(*g);
    EXPECT_EQ(g->dropping[0], 1u);
    EXPECT_EQ(Dropping(*g), 1);
    // The player leaves at once, and the piece goes on sinking: the nearness only starts the drop
    // and is not needed to keep it going.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    // This loop runs 848 frames. With the one that started the drop that makes 849, so the speed
    // is still short of its top, and the single frame after the check is the 850th.
    for (int f = 1; f < 849; ++f)
        Frame(*g);
    EXPECT_LT(g->sinkSpeed[0], gm015b::kTopSpeed - 0.0004f);
    Frame(*g);
    EXPECT_NEAR(g->sinkSpeed[0], gm015b::kTopSpeed, 1e-4f) << "the top speed after 850 frames";
    // Ten frames beyond the ramp show that the speed is held at its limit and does not keep
    // growing.
    for (int f = 0; f < 10; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->sinkSpeed[0], gm015b::kTopSpeed);
    EXPECT_EQ(g->GetBone(1)->translation.y, 0.0f) << "the others rest";
    for (int f = 0; f < 2000; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(0)->translation.y, -gm015b::kMaxDrop) << "stops at its bound";
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(0)->translation.y, -gm015b::kMaxDrop);
}

TEST_F(Gm015bTest, TheKeysStartOnePiecePerPressAndStopAllOnlyUnderTheDeveloperOption)
{
    gm015b* g = MakePieces();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->devKeys) << "off unless the developer settings ask";
    // The option is still off, so the press must be ignored completely and not be remembered for
    // later.
    Press(*g, gm015b::kStartKey);
    EXPECT_EQ(Dropping(*g), 0) << "no key in a plain build";
    g->devKeys = true;
    for (int n = 1; n <= gm015b::kPieces; ++n) {
        Press(*g, gm015b::kStartKey);
        EXPECT_EQ(Dropping(*g), n);
        EXPECT_EQ(g->dropping[n - 1], 1u) << "the lowest index first";
        // A frame without the key must not start another piece. Without this check, a start that
        // repeats on every frame would look the same as one start per press.
        Frame(*g);
        EXPECT_EQ(Dropping(*g), n) << "one per press";
    }
    // With all the pieces already sinking there is none left to pick, and a further press changes
    // nothing.
    Press(*g, gm015b::kStartKey);
    EXPECT_EQ(Dropping(*g), gm015b::kPieces);
    // Taken before the stop key is pressed and compared two frames later, so even the frame of the
    // press may not move the piece any further.
    const float sunk = g->GetBone(0)->translation.y;
    ASSERT_LT(sunk, 0.0f);
    Press(*g, gm015b::kStopKey);
    EXPECT_EQ(Dropping(*g), 0);
    for (float s : g->sinkSpeed)
        EXPECT_EQ(s, 0.0f);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->GetBone(0)->translation.y, sunk) << "the pieces stay where they are";
    Press(*g, gm015b::kStartKey);
    EXPECT_EQ(g->dropping[0], 1u) << "the drop can start again";
}

TEST_F(Gm015bTest, TheBlockFalls271AndAHalfIn180FramesAtAnyTimeScaleAndSignalsReturnIt)
{
    // The same fall is expected at normal, slowed and raised scale, which shows that it counts
    // frames and not scaled time.
    for (float scale : {1.0f, 0.25f, 3.0f}) {
        SCOPED_TRACE(scale);
        TimeScaleManager::SetChannelValue(3, scale);
        TimeScaleManager::RecomputeGroups();
        auto* b = MakeSmall<gm0159>(gm0159::kId, "other", false);
        ASSERT_NE(b, nullptr);
        // The place is set before Init because that is where the block takes its home from; every
        // signal below starts from or returns to y = 10.
        b->Position() = D3DXVECTOR4(2.0f, 10.0f, -3.0f, 1.0f);
        ASSERT_EQ(b->Init(), 1);
        Frame(*b);
        EXPECT_EQ(b->Position().y, 10.0f);
        EXPECT_FLOAT_EQ(b->timeScale, scale) << "the block runs at that scale";
        b->OnSignal(5);
        Frame(*b);
        EXPECT_EQ(b->action, gm0159::kActionHome) << "other codes nothing";
        b->OnSignal(1);
        // The speed grows by 1/60 a frame, so the fall is the sum of n/60 for n from 1 to 180:
        // 16290 / 60 = 271.5. The 70 frames beyond that must add nothing.
        for (int f = 0; f < 250; ++f)
            Frame(*b);
        EXPECT_NEAR(10.0f - b->Position().y, 271.5f, 0.01f);
        EXPECT_EQ(b->Position().x, 2.0f);
        EXPECT_EQ(b->fallCounter, 180.0f);
        b->OnSignal(1);
        Frame(*b);
        // The first frame of a new fall moves 1/60. Reaching this height from 271.5 lower shows
        // that the signal restarts at home and does not continue the old fall.
        EXPECT_NEAR(b->Position().y, 10.0f - 1.0f / 60.0f, 1e-5f) << "from home again";
        b->OnSignal(0);
        Frame(*b);
        EXPECT_EQ(b->Position().y, 10.0f);
    }
    TimeScaleManager::ResetChannelValue(3);
    TimeScaleManager::RecomputeGroups();
}

TEST_F(Gm015bTest, TheLoosePieceRestsUntilFreedThenFallsOntoTheFloorWithAlmostNoBounce)
{
    auto* p = MakeSmall<gm014e>(gm014e::kId, "other", false);
    ASSERT_NE(p, nullptr);
    p->Position() = D3DXVECTOR4(0.0f, -150.0f, 0.0f, 1.0f);
    ASSERT_EQ(p->Init(), 1);
    EXPECT_EQ(p->active, 0);
    EXPECT_FLOAT_EQ(p->linearFriction, gm014e::kContactDamping);
    EXPECT_FLOAT_EQ(p->angularFriction, gm014e::kContactDamping);
    ASSERT_NE(p->Body(), nullptr);
    for (int f = 0; f < 30; ++f)
        Frame(*p);
    EXPECT_EQ(p->Position().y, -150.0f) << "resting";
    // The flag is up for a single frame. The piece notes it and stays free after the flag is
    // cleared, so the flag is a trigger and not a condition for falling.
    SetProgressFlag(gm014e::kFreeFlag);
    Frame(*p);
    EXPECT_EQ(p->active, 1);
    ClearProgressFlag(gm014e::kFreeFlag);
    // The lowest point is kept along the way, because the end height alone would hide a rebound.
    // Final height less lowest is how far the piece came back up.
    float lowest = p->Position().y;
    for (int f = 0; f < 400; ++f) {
        Frame(*p);
        lowest = std::min(lowest, p->Position().y);
    }
    EXPECT_EQ(p->active, 1) << "free for good";
    // The floor is 200 below the centre; the probe's sphere keeps the bone
    // above it.
    EXPECT_GT(p->Position().y, -200.5f);
    EXPECT_LT(p->Position().y, -198.0f);
    EXPECT_LT(p->Position().y - lowest, 0.5f) << "almost no bounce";
}

TEST_F(Gm015bTest, WithoutAModelEachGivesInitZero)
{
    // A failed creation gives -1 and not 0, so it cannot pass for the expected result of Init
    // without a model.
    const auto bare = [](auto* g) { return g != nullptr ? g->Init() : -1; };
    EXPECT_EQ(bare(Make<gm015b>(gm015b::kId)), 0);
    EXPECT_EQ(bare(Make<gm0159>(gm0159::kId)), 0);
    EXPECT_EQ(bare(Make<gm014e>(gm014e::kId)), 0);
}

TEST_F(Gm015bTest, TheHullsTurnFreesEntryZeroThenOneToThreeThenFourToSeven)
{
    // Each pair of turns lies around one limit, at about 45, 60 and 100 degrees. At 0.79 entry 0
    // is free, at 1.05 entries 0-3, at 1.75 entries 0-7, and a larger turn frees no more. Entry -1
    // must give 0 at each turn.
    const struct {
        float turn;
        int freed; // entries 0 up to this one free
    } cases[] = {{0.0f, 0}, {0.785398f, 0}, {0.79f, 1}, {1.0472f, 1}, {1.05f, 4}, {1.74533f, 4}, {1.75f, 8}, {3.0f, 8}};
    for (const auto& c : cases)
        for (int entry = -1; entry <= gm014e::kHullFreed; ++entry)
            EXPECT_EQ(gm014e::FreedByTurn(entry, c.turn), entry >= 0 && entry < c.freed ? 1 : 0)
                << c.turn << " entry " << entry;
}

// Room 0x400's placements: its hull and the loose pieces by entry.
std::map<std::pair<std::uint32_t, int>, cObj*> gPlaced400;
int NoPlace400(D3DXVECTOR4*, std::uint32_t, int) { return 0; }
cObj* NoCreate400(std::uint32_t, int, std::uint32_t) { return nullptr; }
// Answers from the map instead of the room's real placements. An entry that is not listed gives
// null, which the end of the test uses to take the hull away.
cObj* Find400(std::uint32_t id, int entry)
{
    auto it = gPlaced400.find({id, entry});
    return it != gPlaced400.end() ? it->second : nullptr;
}
// Filled by position: the place lookup finds nothing, the creation makes nothing, and only the
// search gives objects.
constexpr cR400::cPlacementHooks kPlaced400Hooks = {NoPlace400, NoCreate400, Find400};

TEST_F(Gm015bTest, RoomFourHundredFreesTheLoosePiecesAsTheHullsBoneThirtyTurns)
{
    // A stand-in hull of 31 bones; nine pieces, entries 0-8.
    auto* hull = MakeSmall<gm0159>(gm0159::kId, "other", true, {}, "after", 31);
    ASSERT_NE(hull, nullptr);
    // Bone 30 exists only with at least 31 bones, and the loop below writes its rotation directly.
    ASSERT_NE(hull->GetBone(30), nullptr);
    gPlaced400.clear();
    gPlaced400[{cR400::kGm0421, 0}] = hull;
    gm014e* pieces[9] = {};
    // The ninth piece, entry 8, is there to stay: at the largest turn only entries 0-7 are freed.
    for (int entry = 0; entry < 9; ++entry) {
        pieces[entry] = MakeSmall<gm014e>(gm014e::kId);
        ASSERT_NE(pieces[entry], nullptr);
        gPlaced400[{gm014e::kId, entry}] = pieces[entry];
    }
    cR400::SetPlacementHooks(&kPlaced400Hooks);
    auto room = std::make_unique<cR400>();
    // The turns go up and then back to 0, and the count stays at 8. The pieces keep their freedom,
    // so the watch may only set them free and not follow the hull back.
    const struct {
        float turn;
        int freed;
    } steps[] = {{0.5f, 0}, {0.8f, 1}, {1.04f, 1}, {1.1f, 4}, {1.8f, 8}, {0.0f, 8}};
    for (const auto& s : steps) {
        hull->GetBone(30)->rotation.z = s.turn;
        room->WatchLoosePieces();
        for (int entry = 0; entry < 9; ++entry)
            EXPECT_EQ(pieces[entry]->active, entry < s.freed ? 1 : 0) << s.turn << " entry " << entry;
    }
    // Without the hull the search gives null, and the watch has to get through that call without a
    // bone to read.
    gPlaced400.erase({cR400::kGm0421, 0});
    room->WatchLoosePieces();
    cR400::SetPlacementHooks(nullptr);
    // The map outlives the test and holds plain pointers to its objects, so it is emptied once the
    // hooks that read it are off.
    gPlaced400.clear();
}

} // namespace
