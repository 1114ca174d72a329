// The music unit inside a Module: a record prepared ahead of the playhead
// and started on its frame, both request blocks, the switches and the area
// command, a background event's requests, a skip that still fires, and the
// event's music released at the end.

#include "UnitFixture.h"

#include "event/units/BgmUnit.h"

using namespace unittest;

namespace {

namespace bl = BgmLayout;
constexpr int kBgmSlot = 12;

// Builds a record body with up to two request blocks. A track of 0 leaves its block unwritten:
// Music(11) puts the int 1 at the start of block A and 11 eight bytes further on, and does not
// touch block B.
Body Music(std::int32_t trackA, std::int32_t trackB = 0)
{
    Body b(bl::kRecordBytes);
    if (trackA != 0)
        b.Put(bl::kBlockA, std::int32_t(1)).Put(bl::kBlockA + 8, trackA);
    if (trackB != 0)
        b.Put(bl::kBlockB, std::int32_t(1)).Put(bl::kBlockB + 8, trackB);
    return b;
}

using BgmUnitTest = UnitTest;

TEST_F(BgmUnitTest, ARecordAheadIsPreparedOnceNothingLiesBetweenAndStartsOnItsFrame)
{
    Body first = Music(11);
    Body later = Music(12);
    // Both records sit in one 200-frame cut, so the record at frame 20 stands between the playhead
    // and the one at 120 until it has fired.
    PlayTrack({200}, kBgmSlot, {CamRec(0, 20, first), CamRec(0, 120, later)});
    EXPECT_TRUE(units.Has("bgm prepare 11"));
    EXPECT_EQ(units.Count("bgm prepare 12"), 0) << "record 0 lies between";
    PlayTo(0, 20);
    EXPECT_TRUE(units.Has("bgm request 1 track 11 now 1"));
    EXPECT_TRUE(units.Has("bgm apply fade 11"));
    units.Clear();
    PlayTo(0, 21);
    EXPECT_TRUE(units.Has("bgm prepare 12")) << "100 frames ahead, next in line";
    // With track 12 listed as ready, the updates from frame 22 to 119 must log no prepare. The
    // clear below drops the one logged at frame 21, so the count covers only that stretch.
    units.readyTracks = {12};
    units.Clear();
    PlayTo(0, 119);
    EXPECT_EQ(units.Count("bgm prepare"), 0) << "ready: not prepared again";
    PlayTo(0, 120);
    EXPECT_TRUE(units.Has("bgm request 1 track 12 now 1"));
    PlayToEnd();
    EXPECT_TRUE(units.Has("release bgm"));
}

TEST_F(BgmUnitTest, BlockAComesFirstThenBThenTheSwitchesAndTheAreaCommand)
{
    Body both = Music(21, 22);
    both.Put(bl::kSwitchA, std::int8_t(1)).Put(bl::kSwitchB, std::int8_t(3)).Put(bl::kSwitchC, std::int8_t(2));
    both.Put(bl::kMode, std::int8_t(4)).Put(bl::kAreaNumber, std::int8_t(6)).Put(bl::kAreaCommand, std::int8_t(9));
    PlayTrack({30}, kBgmSlot, {CamRec(0, 2, both)});
    // Drops what was logged on the way in, so the list below holds only calls made up to the
    // record's frame.
    units.Clear();
    PlayTo(0, 2);
    std::vector<std::string> music;
    // rfind with position 0 matches only at the start of the string, so this keeps the requests
    // and sound calls in their logged order and leaves out others such as "bgm apply fade".
    for (const std::string& c : units.calls)
        if (c.rfind("bgm request", 0) == 0 || c.rfind("sound", 0) == 0)
            music.push_back(c);
    const std::vector<std::string> expected = {"bgm request 1 track 21 now 1", "bgm request 1 track 22 now 1",
                                               "sound switch A 1",  "sound switch B 3",
                                               "sound switch C 2",  "sound mode 4",
                                               "sound area -1 6 9"};
    // Comparing whole vectors pins the order as well as the calls: moving the switches ahead of
    // block B would fail here.
    EXPECT_EQ(music, expected);
    // Two requests from one record still count as one firing.
    EXPECT_EQ(module.Bgm().fired, 1);
}

TEST_F(BgmUnitTest, ABackgroundEventRequestsWithoutPlayingAndKeepsTheMusic)
{
    fixtures::EventSpec spec = eventtest::CutsOfLength({20});
    fixtures::EventTrackSpec track;
    track.slot = kBgmSlot;
    track.records = {CamRec(0, 2, Music(31))};
    spec.tracks = {track};
    Play(spec, 0, 1, true);
    PlayTo(0, 3);
    // The request is still made, but its last number is 0 where the foreground tests see 1.
    EXPECT_TRUE(units.Has("bgm request 1 track 31 now 0"));
    PlayToEnd();
    EXPECT_EQ(units.Count("release bgm"), 0);
}

TEST_F(BgmUnitTest, ARecordReachedByASkipStillFires)
{
    PlayTrack({30, 30}, kBgmSlot, {CamRec(1, 5, Music(41))});
    PlayTo(0, 3);
    // The skip point is the record's own cut and frame, so the playhead lands on it from cut 0
    // without playing the frames before it.
    module.Env().SetSkipPoint(1, 5.0f);
    SkipFrame();
    EXPECT_TRUE(units.Has("bgm request 1 track 41 now 1"));
}

} // namespace
