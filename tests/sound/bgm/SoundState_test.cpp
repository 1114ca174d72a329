// The situations on the music: battle locks and blocks, the barrier's
// deferred end, night by area type, the finish cue and count, the special
// duck's end, the summon, the room's automatic Day track, the log's bits
// and the restore from the log after a checkpoint restart.

#include "BgmRig.h"
#include "scene/BattleControl.h"
#include "sound/SoundApi.h"
#include "sound/bgm/SoundLog.h"

#include <string>
#include <vector>

using namespace bgmtest;
using namespace fixtures;

namespace {

// Steps the sound state through its enter and leave calls and checks which tracks play, which
// sound cues are sent and which bits remain in the state and in its log. The fixture supplies one
// bank and a fixed room entry, from which the selector takes its Day, Night and Battle pairs.
// Enter and leave calls act at once, SoundState::Update counts the delayed endings, and MusicFrame
// moves volumes and lets stopped tracks go. The selector's scene start must come before that of
// the sound state, because the first picks the pairs and the second starts the Day track.
constexpr std::uint32_t kField = 0x4000, kBattle = 0x8000;

// Keeps the room entry and the cue observer in place for the length of a test. Both are
// process-wide hooks, so TearDown has to take them out again.
class SoundStateTest : public cBgmTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it resets the selector and the music manager, which
        // the lines below then fill.
        cBgmTest::SetUp();
        // The observer captures this fixture, so the previous one must be back before the object
        // is destroyed.
        previous_ = SoundSetSeObserver([this](const SoundSeCall& c) { cues.push_back(c); });
        // The room's music: Day 1, Night 10, Battle 0 (= 2).
        BgmSelector::SetRoomMusicFinder([](std::int32_t, BgmRoomMusic* out) {
            *out = {0, 1, 10, 0};
            return true;
        });
        // Seven tracks share the four cues of the sheet, for example 1 and 21 on cue 0. The tests
        // therefore tell tracks apart by number and never by cue.
        Bank({TrackOf(1, 0, kField, 600), TrackOf(2, 1, kBattle, 600), TrackOf(10, 2, 0, 600),
              TrackOf(96, 3, 0, 600), TrackOf(21, 0, 0, 600), TrackOf(7, 1, kBattle, 600),
              TrackOf(43, 2, 0, 600)});
        SoundMix::Fader(SoundMix::bgmBattleOnly).Set(1.0f);
        // Reads the room entry into the selector's pairs, so it needs the finder above. It does
        // not start the Day track.
        BgmSelector::BeginScene();
    }
    void TearDown() override
    {
        SoundSetSeObserver(previous_);
        BgmSelector::SetRoomMusicFinder(nullptr);
        cBgmTest::TearDown();
    }
    // Looks in bank 0 only. A track that is fading out still has an id, so true does not mean that
    // it was not told to stop; tests that care also ask IsStopping.
    static bool Playing(std::int32_t track) { return BgmManager::TrackIdOf(0, track) != 0; }
    std::vector<SoundSeCall> cues;
    SoundSeObserver previous_;
};

TEST_F(SoundStateTest, ABlockedBattleWaitsForItsEndAndALockedOneCannotEnd)
{
    // Flag 0x2 blocks the battle and stays set, which is why the next call fails even with flags
    // 0. Only an end with the same flag clears it.
    SoundState::BeginBattle(0x2, 2, -1);
    EXPECT_FALSE(SoundState::Test(SoundState::kBattle));
    SoundState::BeginBattle(0, 2, -1);
    EXPECT_FALSE(SoundState::Test(SoundState::kBattle)) << "still blocked";
    SoundState::EndBattle(0x2);
    // Flag 0x1 lets the battle start but locks it: an end with flags 0 is ignored, and an end with
    // 0x1 releases the lock and ends the battle. Track -1 leaves the choice to the room's Battle
    // pair.
    SoundState::BeginBattle(0x1, 2, -1);
    EXPECT_TRUE(SoundState::Test(SoundState::kBattle | SoundState::kBattleMusic));
    EXPECT_TRUE(Playing(2)) << "the room's Battle track";
    EXPECT_TRUE(SoundLog::Bits() & SoundState::kBattle) << "mirrored into the log";
    SoundState::EndBattle(0);
    EXPECT_TRUE(SoundState::Test(SoundState::kBattle)) << "the lock holds it";
    SoundState::EndBattle(0x1);
    EXPECT_FALSE(SoundState::Test(SoundState::kBattle | SoundState::kBattleMusic));
    EXPECT_FALSE(Track(BgmManager::TrackIdOf(0, 2))->IsStopping()) << "the room's own Battle track stays";
}

TEST_F(SoundStateTest, BattleEndBehindABarrierWaitsForTheBarrierWithItsFlags)
{
    // An explicit pair replaces the room's Battle pair in the selector, so the end has something
    // to undo: track 7 is stopped and the pair returns to (0, 2).
    SoundState::BeginBattle(0, 0, 7);
    EXPECT_TRUE(Playing(7)) << "the pair given";
    EXPECT_EQ(BgmSelector::Battle(), (BgmPair{0, 7}));
    SoundState::BarrierEnter(0);
    // The end is split in two here. The battle bit falls at once, while the music bit and the stop
    // of track 7 wait for BarrierLeave.
    SoundState::EndBattle(0x4);
    EXPECT_FALSE(SoundState::Test(SoundState::kBattle));
    EXPECT_TRUE(SoundState::Test(SoundState::kBattleMusic)) << "kept while the barrier is up";
    BgmManager::Fade(static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 1)), 0.5f, 0.0f, 0.5f, 0.0f);
    SoundState::BarrierLeave(0);
    EXPECT_FALSE(SoundState::Test(SoundState::kBattleMusic | SoundState::kBarrier));
    EXPECT_EQ(BgmSelector::Battle(), (BgmPair{0, 2})) << "back to the room's Battle track";
    EXPECT_TRUE(Track(BgmManager::TrackIdOf(0, 7))->IsStopping());
}

TEST_F(SoundStateTest, NightByAreaType)
{
    EXPECT_EQ(BgmSelector::Night(), (BgmPair{0, 10}));
    // The area type is read when night begins or ends, so it has to be set before the call.
    SoundState::SetAreaType(7);
    SoundState::NightEnter();
    ASSERT_TRUE(Playing(10) && Playing(96)) << "type 7 plays both";
    MusicFrame(1);
    for (std::int32_t t : {10, 96}) {
        const cBgmTrack* track = Track(BgmManager::TrackIdOf(0, t));
        EXPECT_LT(track->Volume(), 0.05f) << t << " fades in from 0";
        EXPECT_FLOAT_EQ(track->VolumeTarget(), 1.0f) << t;
    }
    // With the frame above this makes 91 of 180 frames; a straight ramp stands at about 0.506
    // then, just past the lower bound.
    MusicFrame(90);
    EXPECT_GT(Track(BgmManager::TrackIdOf(0, 96))->Volume(), 0.5f);
    EXPECT_LT(Track(BgmManager::TrackIdOf(0, 96))->Volume(), 1.0f) << "over 180 frames";
    SoundState::NightLeave();
    EXPECT_FALSE(SoundState::Test(SoundState::kNight));
    EXPECT_TRUE(Playing(1)) << "the Day track back";

    // Track 10 is still known from the first night. It has to be gone completely, or the check
    // that type 5 starts no night music would find the old one.
    BgmManager::Stop(BgmSelect::kAll, 0.0f);
    MusicFrame(10);
    SoundState::SetAreaType(5);
    SoundState::NightEnter();
    EXPECT_FALSE(Playing(10)) << "type 5: no night music";
    SoundState::NightLeave();
    SoundState::SetAreaType(2);
    SoundState::NightLeave();
    SoundState::NightEnter();
    SoundState::NightLeave();
    EXPECT_TRUE(Playing(1) && Playing(43)) << "type 2 leaves to Day and 43";
}

TEST_F(SoundStateTest, FinishPlaysItsCueAndEndsThirtyFramesLaterUnlessAMenuHolds)
{
    // Kind 0 with 10 frames sends cue 26. The countdown starts at 30 whatever the first argument
    // is, since that argument only chooses the cue.
    SoundState::FinishEnter(10, 0);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].bank, "pl0010");
    EXPECT_EQ(cues[0].cue, 26);
    EXPECT_EQ(SoundState::GetFinishFrames(), 30);
    SoundState::Update();
    // The bit is added to the current ones, because SetBits replaces the whole set and would
    // otherwise drop the finish bit.
    SoundState::SetBits(SoundState::GetBits() | SoundState::kSubScreen);
    for (int i = 0; i < 50; ++i)
        SoundState::Update();
    EXPECT_EQ(SoundState::GetFinishFrames(), 29) << "the sub-screen holds the count";
    SoundState::SetBits(SoundState::GetBits() & ~SoundState::kSubScreen);
    // One update ran before the hold and 28 run here, so 1 of 30 frames is left: the finish bit is
    // still set and the next update clears it.
    for (int i = 0; i < 28; ++i)
        SoundState::Update();
    EXPECT_TRUE(SoundState::Test(SoundState::kFinish));
    SoundState::Update();
    EXPECT_FALSE(SoundState::Test(SoundState::kFinish));
    // Kind 0 changes its cue at 60 frames: 60 gives 25 and 59 gives 26. Kinds 1 and 2 have a cue
    // of their own, and kind 2 takes it from another bank.
    const struct {
        std::int32_t frames, kind;
        const char* bank;
        int cue;
    } cases[] = {{60, 0, "pl0010", 25}, {59, 0, "pl0010", 26}, {100, 1, "pl0010", 499}, {100, 2, "et0060", 100}};
    for (const auto& c : cases) {
        cues.clear();
        SoundState::FinishEnter(c.frames, c.kind);
        // Leaving at once ends the finish, so the next row enters afresh and sends exactly one
        // cue.
        SoundState::FinishLeave();
        ASSERT_EQ(cues.size(), 1u);
        EXPECT_EQ(cues[0].bank, c.bank) << c.frames << " " << c.kind;
        EXPECT_EQ(cues[0].cue, c.cue) << c.frames << " " << c.kind;
    }
}

TEST_F(SoundStateTest, SpecialDuckEndsFiveFramesAfterItsLeaveOnceNoBattleRuns)
{
    SoundState::SpecialDuckEnter();
    ASSERT_TRUE(Playing(21));
    EXPECT_EQ(Track(BgmManager::TrackIdOf(0, 21))->RequestFlags(), 0x204u);
    SoundState::SpecialDuckLeave();
    EXPECT_TRUE(SoundState::Test(SoundState::kSpecialDuckEnding));
    // Ten updates are more than the wait of 5, so the running battle is all that holds the ending.
    // Once its flag is cleared, a single update is enough.
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    for (int i = 0; i < 10; ++i)
        SoundState::Update();
    EXPECT_TRUE(SoundState::Test(SoundState::kSpecialDuckEnding)) << "a battle runs";
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    SoundState::Update();
    EXPECT_FALSE(SoundState::Test(SoundState::kSpecialDuckEnding));
    EXPECT_TRUE(Track(BgmManager::TrackIdOf(0, 21))->IsStopping());

    BgmManager::Stop(BgmSelect::kAll, 0.0f);
    MusicFrame(10);
    SoundState::SpecialDuckEnter();
    SoundState::SpecialDuckLeave();
    // Without a battle only the wait counts: 4 updates leave the ending bit set and the fifth
    // clears it.
    for (int i = 0; i < 4; ++i)
        SoundState::Update();
    EXPECT_TRUE(SoundState::Test(SoundState::kSpecialDuckEnding)) << "at least 5 frames";
    SoundState::Update();
    EXPECT_FALSE(SoundState::Test(SoundState::kSpecialDuckEnding));

    SoundState::SpecialDuckEnter();
    SoundState::SpecialDuckLeave();
    // The summon does not wait for the countdown: it sets it to 0, drops the ending bit and takes
    // its own music lock.
    SoundState::SummonEnter(0);
    EXPECT_FALSE(SoundState::Test(SoundState::kSpecialDuckEnding)) << "the summon ends it at once";
    EXPECT_EQ(SoundState::GetDuckCountdown(), 0);
    EXPECT_TRUE(SoundState::GetLocks() & SoundState::kLockSummonMusic);
}

TEST_F(SoundStateTest, ARoomWithoutAutomaticDayTrackStartsSilentUnlessForced)
{
    // The same room entry as in the set-up, except that its flags now forbid the automatic start.
    BgmSelector::SetRoomMusicFinder([](std::int32_t, BgmRoomMusic* out) {
        *out = {BgmSelector::kNoAutoPlay, 1, 10, 0};
        return true;
    });
    EXPECT_EQ(BgmSelector::BeginScene(), 2) << "Battle 0 means track 2";
    SoundState::BeginScene();
    EXPECT_FALSE(Playing(1));
    // The force switch overrides the flag of the room, so the same scene start now plays Day track
    // 1.
    BgmSelector::SetForceAutoPlay(true);
    SoundState::BeginScene();
    EXPECT_TRUE(Playing(1));
    EXPECT_EQ(BgmSelector::Night(), (BgmPair{0, 10}));
    // The built-in table for rooms without a music entry.
    BgmSelector::SetRoomMusicFinder(nullptr);
    // The lookup needs an exact room number: 0x1a0 has a row and its neighbour 0x1a1 gives null.
    const BgmRoomRow* row = BgmSelector::FindRoomRow(0x1a0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->music.day, 18);
    EXPECT_EQ(row->music.flags, 1u);
    EXPECT_EQ(BgmSelector::FindRoomRow(0x1a1), nullptr);
}

TEST_F(SoundStateTest, RestartRestoresTheBattleAndTheLoggedTracks)
{
    BgmManager::Play(0, 2, 0);
    BgmManager::Play(0, 10, 0x5);
    // Start and target are both 0.25 with 0 frames, so the volume is already there when the
    // snapshot is taken.
    BgmManager::Fade(static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 10)), 0.25f, 0.0f, 0.25f, 0.0f);
    SoundState::BeginBattle(0, 2, -1);
    // The snapshot must be taken while both tracks play; the stop below would leave nothing to
    // log.
    BgmManager::LogSnapshot();
    ASSERT_EQ(SoundLog::Count(), 2);
    // A checkpoint restart: a new scene with the log of the old one.
    BgmManager::Stop(BgmSelect::kAll, 0.0f);
    MusicFrame(20);
    ASSERT_EQ(BgmManager::CountPlaying(), 0);
    // Reset clears the live bits but not the logged battle, which is what the scene start restores
    // from.
    SoundState::Reset();
    BgmSelector::Reset();
    // The restart mark has to be set before the scene starts, since it decides between a restore
    // and a plain start.
    cGameProgress::SetRestart(1);
    BgmSelector::BeginScene();
    SoundState::BeginScene();
    EXPECT_TRUE(SoundState::Test(SoundState::kBattle | SoundState::kBattleMusic));
    EXPECT_TRUE(Playing(2));
    ASSERT_TRUE(Playing(10));
    const cBgmTrack* t = Track(BgmManager::TrackIdOf(0, 10));
    // Track 10 was played with 0x5 and comes back with bit 0x1 removed, which leaves 0x4; its
    // volume of 0.25 also comes from the log.
    EXPECT_EQ(t->RequestFlags(), 0x4u) << "flag 1 dropped";
    EXPECT_FLOAT_EQ(t->Volume(), 0.25f);
    EXPECT_TRUE(t->StateFlags() & cBgmTrack::kUpdated) << "made while restoring";
    EXPECT_FALSE(SoundState::IsRestoring());
}

TEST_F(SoundStateTest, ResetKeepsTheSubScreenOnlyInTheSpecialGameMode)
{
    // A second bit besides the sub-screen shows the difference: Reset empties the live state,
    // while the log loses only the sub-screen bit and keeps the slow one.
    SoundState::SlowEnter();
    GameFlags::ClearBits(2, 0x1000);
    SoundState::SubScreenEnter();
    EXPECT_TRUE(SoundState::Test(SoundState::kSubScreen));
    SoundState::Reset();
    EXPECT_EQ(SoundState::GetBits(), 0u);
    EXPECT_FALSE(SoundLog::Bits() & SoundState::kSubScreen);
    EXPECT_TRUE(SoundLog::Bits() & SoundState::kSlow) << "the log keeps the rest";
    EXPECT_EQ(SoundState::GetAreaType(), 1);
}

TEST_F(SoundStateTest, RoomMusicPlaysAndStopsTheVoiceCueOfTheVoiceLanguage)
{
    struct Case {
        int language;
        int cue;
    };
    // The voice language outlives the test, so the old value is put back at the end.
    const int before = VoiceLanguage();
    for (const Case c : {Case{0, 1396}, Case{1, 396}}) {
        SCOPED_TRACE(c.language);
        SetVoiceLanguage(c.language);
        std::vector<SoundSwitchCall> stops;
        // Collects only the cue stops. It writes to a vector local to this pass of the loop, so
        // the previous observer returns before the pass ends.
        const SoundSwitchObserver previous = SoundSetSwitchObserver([&](const SoundSwitchCall& s) {
            if (s.kind == SoundSwitchCall::kStopCue)
                stops.push_back(s);
        });
        cues.clear();
        GameFlags::SetBits(2, 0x1000);
        gGameProgress.checkpoint.areaRoom = 0;
        // Entering first stops the cue with 0 frames and then sends it, so an earlier instance
        // cannot overlap the new one. Leaving stops the same cue over 60 frames, which makes two
        // stops in all.
        SoundState::RoomMusicEnter();
        ASSERT_TRUE(SoundState::Test(SoundState::kRoomMusic));
        ASSERT_EQ(cues.size(), 1u);
        EXPECT_EQ(cues[0].bank, "core");
        EXPECT_EQ(cues[0].cue, c.cue);
        EXPECT_TRUE(Playing(2));
        SoundState::RoomMusicLeave();
        SoundSetSwitchObserver(previous);
        ASSERT_EQ(stops.size(), 2u) << "at once before the start, then over 60 frames";
        EXPECT_EQ(stops[0].a, c.cue);
        EXPECT_EQ(stops[0].frames, 0);
        EXPECT_EQ(stops[1].a, c.cue);
        EXPECT_EQ(stops[1].frames, 60);
    }
    SetVoiceLanguage(before);
}

} // namespace
