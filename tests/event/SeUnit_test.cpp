// The sound-effect unit inside a Module: bank names by kind and voice
// language, the voice watch by event, the prepared cue let go on its frame,
// tag selectors, level records, the player's cue of a gameplay-camera cut
// and the stop of the event's sounds at the end.

#include "UnitFixture.h"

#include "event/EventSystem.h"
#include "event/units/SeUnit.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

using namespace unittest;

namespace {

namespace sl = SeLayout;
constexpr int kSeSlot = 10, kSeAltSlot = 11;

// Sets the fields a plain cue needs. Tests add tag, flags, level or frames with further Put calls
// on the returned body.
Body Sound(std::int8_t type, std::int32_t bankKind, std::int32_t cue, std::int32_t bankId = 0)
{
    Body b(sl::kRecordBytes);
    b.Put(sl::kType, type).Put(sl::kBankKind, bankKind).Put(sl::kCue, cue).Put(sl::kBankId, bankId);
    return b;
}

class SeUnitTest : public UnitTest {
protected:
    std::uint32_t savedVoice = 0;
    void SetUp() override
    {
        UnitTest::SetUp();
        savedVoice = gGameProgress.voiceSelection;
        // Voice 1 selects the first track and the plain bank names; 0 selects the alternative
        // track and the _jp banks.
        gGameProgress.voiceSelection = 1;
    }
    void TearDown() override
    {
        UnitTest::TearDown();
        // The selection is global and outlives the fixture, so the saved value goes back for the
        // tests that follow.
        gGameProgress.voiceSelection = savedVoice;
        PlayerCharacterKind = 0;
    }
    // Both sound tracks, each with its records.
    void PlayBoth(std::vector<fixtures::EventRecordSpec> se, std::vector<fixtures::EventRecordSpec> alt, int number = 1)
    {
        fixtures::EventSpec spec = eventtest::CutsOfLength({60});
        fixtures::EventTrackSpec a, b;
        a.slot = kSeSlot;
        a.records = std::move(se);
        b.slot = kSeAltSlot;
        b.records = std::move(alt);
        spec.tracks = {a, b};
        Play(spec, 0, number);
    }
};

TEST(SeUnitRules, BankNamesByKindAndRule)
{
    // Kind 1 writes the id in hex, 0x120 as r120. Kind 2 splits it: 0x20030 has 2 in the upper
    // half, which gives em and 0030, while an upper half of 1 gives pl with a number chosen by the
    // character kind. Kind 3 uses the event number, 0x2a as ev2a, and only for event kind 0. The
    // alternative adds _jp for kinds 1 and 3 alone.
    struct Case {
        std::int32_t kind, id;
        int eventKind, number, characterKind;
        const char* plain;
        const char* alternative;
    } cases[] = {
        {0, 0, 0, 1, 0, "core", "core"},
        {1, 0x120, 0, 1, 0, "r120", "r120_jp"},
        {2, 0x20030, 0, 1, 0, "em0030", "em0030"},
        {2, 0x10000, 0, 1, 1, "pl0020", "pl0020"},
        {2, 0x10000, 0, 1, 2, "pl0023", "pl0023"},
        {3, 0, 0, 0x2a, 0, "ev2a", "ev2a_jp"},
        {3, 0, 1, 0x2a, 0, nullptr, nullptr},
        {4, 0, 0, 1, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        PlayerCharacterKind = c.characterKind;
        Body b = Sound(0, c.kind, 0, c.id);
        // The body starts 32 bytes into a record, so that many zero bytes stand in front of it.
        fixtures::Bytes record(32, 0);
        record.insert(record.end(), b.bytes.begin(), b.bytes.end());
        const EventRecord r(record.data());
        for (bool alternative : {false, true}) {
            // Eight bytes just hold the longest name here: r120_jp is seven characters and the
            // terminator.
            char name[8] = {};
            const int ok = SeUnit::BuildBankName(name, sizeof name, r, c.eventKind, c.number, alternative);
            const char* want = alternative ? c.alternative : c.plain;
            EXPECT_EQ(ok, want != nullptr ? 1 : 0) << c.kind << " " << alternative;
            // On failure a placeholder is written, so the buffer is not empty. The return value is
            // what tells a caller that there is no bank.
            EXPECT_STREQ(name, want != nullptr ? want : "不明") << c.kind << " " << alternative;
        }
    }
    PlayerCharacterKind = 0;
    // Bits count from the top of each word: 0x40000000 is bit 1 of word 0, and the lowest bit of
    // word 1 is 32 + 31 = 63.
    const std::uint32_t words[] = {0x40000000u, 0x1u};
    EXPECT_EQ(TestBitMsbFirst(words, 1), 1);
    EXPECT_EQ(TestBitMsbFirst(words, 0), 0);
    EXPECT_EQ(TestBitMsbFirst(words, 63), 1);
}

TEST(SeUnitRules, VoiceThresholdsByEvent)
{
    // A cue is watched when its number is below the threshold, so with 0 no cue of events 0x11 and
    // 0x42 is watched.
    const std::pair<int, int> cases[] = {{0x11, 0}, {0x42, 0}, {0x13, 5}, {0x2a, 4}, {0x71, 4}, {0x01, 3}, {0x50, 3}};
    for (const auto& [number, threshold] : cases)
        EXPECT_EQ(SeUnit::VoiceThreshold(number), threshold) << number;
}

TEST_F(SeUnitTest, TheEventsVoiceBelowTheThresholdIsWatchedAndCounted)
{
    // Both cues come from the event's own bank. Event 0x13 has threshold 5, so cue 5 is passed
    // over and cue 4 is taken.
    PlayBoth({CamRec(0, 5, Sound(0, 3, 5)), CamRec(0, 10, Sound(0, 3, 4))}, {}, 0x13);
    EXPECT_EQ(EventVoiceWatch().Read().cue, -1);
    PlayTo(0, 9);
    EXPECT_EQ(EventVoiceWatch().Read().cue, -1) << "cue 5 is not below event 0x13's threshold";
    PlayTo(0, 10);
    Hw::cEventSoundSync watch = EventVoiceWatch().Read();
    EXPECT_STREQ(watch.bank, "ev13");
    EXPECT_EQ(watch.cue, 4);
    EXPECT_EQ(watch.frameCount, 1) << "set to 0, then this frame counted";
    EXPECT_EQ(watch.lastSyncTime, -1.0);
    PlayTo(0, 14);
    // Frames 10, 11, 12, 13 and 14 have been counted, the starting frame included.
    EXPECT_EQ(EventVoiceWatch().Read().frameCount, 5);
}

TEST_F(SeUnitTest, APreparedCueStartsOnItsFrameFromItsHeldSound)
{
    // Lists the cues the fake banks hold. It is set before the event plays, as the cue is looked
    // up ahead of its frame.
    units.cues = {{"core", 12}};
    PlayBoth({CamRec(0, 20, Sound(0, 0, 12))}, {});
    PlayTo(0, 19);
    EXPECT_EQ(units.Count("prepare core 12"), 1) << "prepared once, ahead of its frame";
    EXPECT_EQ(units.Count("release held"), 0);
    // On its frame the held sound is let go. A fresh play as well would sound the cue twice, hence
    // the count of 0 below.
    PlayTo(0, 20);
    EXPECT_TRUE(units.Has("release held core 12"));
    EXPECT_EQ(units.Count("play core 12"), 0);
}

TEST_F(SeUnitTest, TheSlotWaitsOnlyForAHeldSoundThatIsNotReady)
{
    Body b = Sound(0, 0, 12);
    fixtures::Bytes bytes(32, 0);
    bytes.insert(bytes.end(), b.bytes.begin(), b.bytes.end());
    const EventRecord r(bytes.data());
    EXPECT_EQ(SeUnit::IsSeBankCueReady(r, 0, 1), 0) << "the bank lacks the cue";
    units.cues = {{"core", 12}};
    EXPECT_EQ(SeUnit::IsSeBankCueReady(r, 0, 1), 1);
    // Prepares the sound and holds it. From here IsCueReady depends on whether that held sound is
    // ready.
    SeUnit::PrestartCue(r, 0, 1);
    EXPECT_TRUE(units.Has("prepare core 12"));
    units.unready = {{"core", 12}};
    EXPECT_EQ(SeUnit::IsCueReady(r, 0, 1), 0);
    units.unready.clear();
    EXPECT_EQ(SeUnit::IsCueReady(r, 0, 1), 1);
    // Empties the call log but leaves the prepared sound live, so the second PrestartCue must add
    // no call.
    units.Clear();
    SeUnit::PrestartCue(r, 0, 1);
    EXPECT_TRUE(units.calls.empty()) << "a live sound is not started again";
}

TEST_F(SeUnitTest, TheVoiceLanguageChoosesTheTrackAndTheBanks)
{
    for (std::uint32_t voice : {1u, 0u}) {
        gGameProgress.voiceSelection = voice;
        // Drops the calls of the previous voice, which would otherwise be counted again.
        units.Clear();
        // The two tracks use different cue numbers, 3 and 9 against 6 and 8, so a call shows both
        // the track it came from and the bank name chosen.
        PlayBoth({CamRec(0, 2, Sound(0, 1, 3, 0x100)), CamRec(0, 3, Sound(0, 3, 9))},
                 {CamRec(0, 2, Sound(0, 1, 6, 0x100)), CamRec(0, 3, Sound(0, 3, 8))});
        PlayTo(0, 4);
        if (voice != 0) {
            EXPECT_EQ(units.Count("play r100 3"), 1);
            EXPECT_EQ(units.Count("play ev01 9"), 1);
            EXPECT_EQ(units.Count("play r100_jp"), 0);
        } else {
            EXPECT_EQ(units.Count("play r100_jp 6"), 1);
            EXPECT_EQ(units.Count("play ev01_jp 8"), 1);
            EXPECT_EQ(units.Count("play r100 3"), 0);
        }
        // Ends this event before the loop plays the next one on the same module.
        module.Stop();
    }
}

TEST_F(SeUnitTest, TagsGiveSelectorsForFadesAndStops)
{
    Body tagged = Sound(0, 0, 1);
    tagged.Put(sl::kTag, std::uint8_t(5)).Put(sl::kFlags, sl::kKeepTagged | sl::kHasVolume).Put(sl::kVolume, 0.5f);
    // The level decides between the two calls: 0.5 fades, while the next record sets no level and
    // becomes a stop over its 4 frames.
    Body fade = Sound(sl::kFadeTag, 0, 0);
    fade.Put(sl::kTag, std::uint8_t(5)).Put(sl::kLevel, 0.5f).Put(sl::kFrames, 10.0f);
    Body stop = Sound(sl::kFadeTag, 0, 0);
    stop.Put(sl::kTag, std::uint8_t(6)).Put(sl::kFlags, sl::kGlobalTag).Put(sl::kFrames, 4.0f);
    Body untagged = Sound(sl::kFadeTag, 0, 0);
    // A level of 0.005 is not exactly zero but still counts as silence, so this becomes a stop
    // over 3 frames and not a fade.
    Body cue = Sound(sl::kFadeCue, 0, 2);
    cue.Put(sl::kLevel, 0.005f).Put(sl::kFrames, 3.0f);
    PlayBoth({CamRec(0, 2, tagged), CamRec(0, 3, fade), CamRec(0, 4, stop), CamRec(0, 5, untagged), CamRec(0, 6, cue)},
             {});
    PlayTo(0, 7);
    // The selector ends in the tag, 05. The global one below has ffff where this one has 0001, so
    // it is not tied to one event.
    EXPECT_TRUE(units.Has("play core 1 id 1000105 tag 1"));
    ASSERT_FALSE(units.params.empty());
    // The record's keep flag becomes the player's own keep flag, and its volume is used because
    // the has-volume flag is set.
    EXPECT_EQ(units.params[0].flags, SoundPlayParam::kTagged | SoundPlayParam::kKeepOnStopTagged);
    EXPECT_EQ(units.params[0].volume, 0.5f);
    EXPECT_TRUE(units.Has("fade selector 1000105 0.5 10"));
    EXPECT_TRUE(units.Has("stop selector 1ffff06 4"));
    EXPECT_EQ(units.Count("fade selector") + units.Count("stop selector"), 2) << "no tag: no selector";
    EXPECT_TRUE(units.Has("stop cue core 2 3"));
}

TEST_F(SeUnitTest, LevelRecordsReachTheAreasTheMixAndTheMusic)
{
    // For these types the cue field holds the area or mix number. Of 0x10004 the low 16 bits
    // remain, which is 4.
    Body on = Sound(sl::kAreaOn, 0, 0x10004);
    Body level = Sound(sl::kAreaLevel, 0, 2);
    level.Put(sl::kLevel, 0.25f).Put(sl::kFrames, 8.0f);
    // One record drives two things over the same 6 frames: mix 3 goes to 0.5 and the music to
    // 0.75.
    Body mix = Sound(sl::kMixAndMusic, 0, 3);
    mix.Put(sl::kLevel, 0.5f).Put(sl::kFrames, 6.0f).Put(sl::kMusicLevel, 0.75f);
    PlayBoth({CamRec(0, 2, on), CamRec(0, 3, level), CamRec(0, 4, mix)}, {});
    PlayTo(0, 5);
    EXPECT_TRUE(units.Has("area -1 4 1")) << "16 bits of the area number";
    EXPECT_TRUE(units.Has("area level -1 2 0.25 8"));
    EXPECT_TRUE(units.Has("mix 3 0.5 6"));
    EXPECT_TRUE(units.Has("bgm fade 1 0.75 6"));
}

TEST_F(SeUnitTest, AGameplayCameraCutPlaysThePlayersCueAtFrame35)
{
    // No sound track is given, so the cue has to come from the cut itself.
    fixtures::EventSpec spec;
    fixtures::EventCameraEntry orbit;
    orbit.type = 5;
    orbit.length = 60;
    orbit.points = {0, 0, 5};
    spec.cutSet.cells = {{{orbit}}};
    spec.hasActors = false;
    Play(spec);
    PlayTo(0, 40);
    // By frame 40 the cue has been due for several frames, and a count of 1 shows that it is not
    // repeated.
    EXPECT_EQ(units.Count("play on object pl0010 15"), 1);
}

TEST_F(SeUnitTest, StartStopsTheStartCuesAndASkipToTheEndStopsTheEventsSounds)
{
    // The cue lies at frame 50, far behind the skip at frame 3, so the event ends before the cue's
    // own frame is reached in normal play.
    PlayBoth({CamRec(0, 50, Sound(0, 0, 1))}, {});
    // Checked before any frame is played: the stop belongs to the start of the event.
    EXPECT_TRUE(units.Has("stop start cues"));
    PlayTo(0, 3);
    SkipFrame();
    EXPECT_EQ(module.Env().GetSkippedToEnd(), 1);
    PlayToEnd();
    EXPECT_TRUE(units.Has("stop prepared 1"));
}

} // namespace
