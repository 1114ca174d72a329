// The game sound API's music forwarders on the music rig: by track number,
// every other track, and the request flag pair; the room scripts' music
// situation and play mode; the event music blocks' parameter and control
// fades; the room scripts' area calls on the recording link.

#include "sound/bgm/BgmRig.h"

#include "file/archive/ByteLoad.h"
#include "fixtures/RoomSoundWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/cObj.h"
#include "sound/EventSoundApi.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "sound/area/AreaMusicLink.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/BgmTrack.h"

#include <array>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using bgmtest::TrackOf;

// Plays tracks from small banks, calls the game-facing music functions on them and reads the
// result back from the track objects. Targets, request flags and stop marks are read straight
// after a call, while values that move over time, such as the current filter frequency, are read
// after a MusicFrame. Play calls return an id, which later serves both as a selector and as the
// key for Track(). The battle situation is a bank and track pair that the tests using it clear
// themselves. The area test at the end runs without the rig and builds its own heap, recorder and
// room data.
class SoundApiMusicTest : public bgmtest::cBgmTest {};

TEST_F(SoundApiMusicTest, ByTrackNumberAndEveryOther)
{
    Bank({TrackOf(1, 0), TrackOf(2, 1), TrackOf(3, 2)});
    // The ids are kept because the calls below mix two ways of naming a track: bank and number for
    // the fades, id for the selector calls.
    const std::uint32_t one = SoundBgmPlay(0, 1, 0), two = SoundBgmPlay(0, 2, 0), three = SoundBgmPlay(0, 3, 0);
    MusicFrame(2);
    ASSERT_EQ(SoundBgmFindTrack(0, 2), two);
    // Track 2 gets 0.25 first and the others 0.5 afterwards, so a call that wrongly reached track
    // 2 as well would show up as 0.5 there.
    SoundBgmFadeTrack(0, 2, 0.25f, 0.0f, kSoundRampFromCurrent, 0.0f);
    EXPECT_FLOAT_EQ(Track(two)->VolumeTarget(), 0.25f);
    SoundBgmFadeOtherTracks(0, 2, 0.5f, 0.0f, kSoundRampFromCurrent, 0.0f);
    EXPECT_FLOAT_EQ(Track(one)->VolumeTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Track(three)->VolumeTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Track(two)->VolumeTarget(), 0.25f) << "not the named track";
    SoundBgmStopOthersNow(static_cast<std::int32_t>(two));
    EXPECT_TRUE(Track(one)->IsStopping());
    EXPECT_TRUE(Track(three)->IsStopping());
    EXPECT_FALSE(Track(two)->IsStopping());
    SoundBgmStopTrack(0, 2, 30.0f);
    EXPECT_TRUE(Track(two)->IsStopping());
    // The bank holds numbers 1 to 3, so 9 finds no track; the call only has to return.
    SoundBgmStopTrack(0, 9, 0.0f); // no such track: nothing
}

TEST_F(SoundApiMusicTest, FlagPair)
{
    Bank({TrackOf(1, 0)});
    const std::uint32_t id = SoundBgmPlay(0, 1, 0);
    MusicFrame();
    const auto sel = static_cast<std::int32_t>(id);
    struct Case {
        std::uint32_t before;
        int flag;
        std::uint32_t after;
    };
    // Bits 32 and 64 exclude each other: flag 1 sets 64 and clears 32, flag 0 does the opposite.
    // Other bits survive, as in the last row, where 65 becomes 33.
    const Case cases[] = {
        {0, 1, 64}, {32, 1, 64}, {32 | 64, 1, 64}, {0, 0, 32}, {64, 0, 32}, {1 | 64, 0, 1 | 32},
    };
    for (const Case& c : cases) {
        // The flags are written outright before each call, so no row depends on what the row
        // before it left behind.
        BgmManager::SetRequestFlags(sel, c.before);
        SoundBgmTrackSetFlagPair(sel, c.flag);
        EXPECT_EQ(Track(id)->RequestFlags(), c.after) << c.before << " " << c.flag;
    }
}

TEST_F(SoundApiMusicTest, AValueBySelectorReplacesTheSelectedTracksRequestFlags)
{
    Bank({TrackOf(1, 0), TrackOf(2, 1)});
    // The tracks start with different flags. Adding 1024 to the first would give 1088, so the
    // exact 1024 below proves that the old value is gone.
    const std::uint32_t one = SoundBgmPlay(0, 1, 64), two = SoundBgmPlay(0, 2, 32);
    MusicFrame();
    SoundBgmSetValueBySelector(static_cast<std::int32_t>(one), 1024);
    EXPECT_EQ(Track(one)->RequestFlags(), 1024u) << "replaced, not added";
    EXPECT_EQ(Track(two)->RequestFlags() & 1024u, 0u) << "only the selected track";
    // Selector 1 is not one of the returned ids here; it reaches both tracks, and the value 0
    // clears all their request flags.
    SoundBgmSetValueBySelector(1, 0);
    EXPECT_EQ(Track(one)->RequestFlags(), 0u);
    EXPECT_EQ(Track(two)->RequestFlags(), 0u);
}

constexpr std::uint32_t kBattleTrack = 0x8000;

TEST_F(SoundApiMusicTest, TheSituationIsTheBattlePairItsFirstEntryPlaysAndRefreshGoesBackToTheRoomsTrack)
{
    Bank({TrackOf(2, 0, kBattleTrack), TrackOf(12, 1, kBattleTrack)});
    SoundResetSituation();
    EXPECT_EQ(SoundBgmPlayInSituation(0), 0u) << "no situation track";
    // The setter returns 1 when the stored pair changes and 0 when the same pair is given again.
    EXPECT_EQ(SoundSetBgmSituation(0, 12), 1);
    EXPECT_EQ(SoundSetBgmSituation(0, 12), 0) << "unchanged";
    const std::uint32_t id = SoundBgmPlayInSituation(0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(id, BgmManager::TrackIdOf(0, 12));
    EXPECT_EQ(SoundBgmPlayInSituation(0), id) << "the playing track goes on";
    EXPECT_EQ(SoundBgmPlayInSituation(1), 0u) << "the set has only entry 0";
    // The selector is put on track 12 and held, so that the refresh has a state to replace: the
    // pair goes from (0, 12) to (0, 2) and the call returns 1.
    BgmSelector::Init(0, 12);
    BgmSelector::Hold();
    EXPECT_EQ(BgmSelector::IsHeld(), 1);
    EXPECT_EQ(SoundBgmRefreshSituation(), 1);
    // Both start at -1, a value the expected pair does not contain, so the checks prove that the
    // getter wrote them.
    std::int32_t bank = -1, track = -1;
    SoundGetBgmSituation(&bank, &track);
    EXPECT_EQ(bank, 0);
    EXPECT_EQ(track, 2) << "a room without a music entry battles to track 2";
    // The pair is already (0, 2), so a second refresh changes nothing and returns 0.
    EXPECT_EQ(SoundBgmRefreshSituation(), 0);
    BgmSelector::Init(0, 12);
    EXPECT_EQ(BgmSelector::IsHeld(), 0) << "Init lets go of the hold";
    SoundResetSituation();
}

TEST_F(SoundApiMusicTest, TheCurrentModeSwitchesTheSituationTracksLoopPlayOnly)
{
    Bank({TrackOf(12, 0, kBattleTrack), TrackOf(40, 1)});
    // Both tracks start with flag 32, so mode 1 must turn exactly one of them to 64 and mode 0
    // must turn it back.
    const std::uint32_t battle = SoundBgmPlay(0, 12, 32), field = SoundBgmPlay(0, 40, 32);
    MusicFrame();
    SoundResetSituation();
    SoundBgmSetCurrentMode(1);
    EXPECT_EQ(Track(battle)->RequestFlags(), 32u) << "no situation: nothing";
    // From here on the mode call has a target: it looks up track 12 through the situation pair and
    // leaves track 40 alone.
    SoundSetBgmSituation(0, 12);
    SoundBgmSetCurrentMode(1);
    EXPECT_EQ(Track(battle)->RequestFlags(), 64u);
    EXPECT_EQ(Track(field)->RequestFlags(), 32u);
    SoundBgmSetCurrentMode(0);
    EXPECT_EQ(Track(battle)->RequestFlags(), 32u);
    SoundResetSituation();
}

// A music request block of the event music record: play track 1, with the
// parameter and control-fade blocks as given.
struct cBlock {
    // Zero-filled, so a field that a case does not write reads as 0. The writers below copy four
    // bytes to a byte offset without a range check, so the offset must leave room for them.
    std::array<std::uint8_t, EventBgmLayout::kBlockBytes> bytes{};
    void Word(std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    void Float(std::size_t at, float v) { std::memcpy(bytes.data() + at, &v, 4); }
};

TEST_F(SoundApiMusicTest, TheEventBlocksPlaceTheTrackAndFadeItsBandFilter)
{
    using namespace EventBgmLayout;
    Bank({TrackOf(1, 0)});
    struct cCase {
        const char* what;
        std::uint32_t paramsOn, controlKind, controlFlags;
        float frames;
        bool placed, faded;
    } cases[] = {
        {"both on, starts given", 1, 1, 1, 0.0f, true, true},
        {"starts from the current values", 7, 1, 0, 30.0f, true, true},
        {"parameter block off", 0, 1, 1, 0.0f, false, true},
        {"control fade of kind 0", 1, 0, 1, 0.0f, true, false},
        {"control fade of kind 2", 1, 2, 1, 0.0f, true, false},
    };
    for (const cCase& c : cases) {
        // Each case needs a new track with position 0 and the filter at 0 and 48000. Everything is
        // stopped and two frames run, so that nothing from the previous case is reused.
        SoundBgmStopOthersNow(BgmSelect::kNone);
        BgmManager::Stop(BgmSelect::kAll, 0.0f);
        MusicFrame(2);
        cBlock b;
        b.Word(kKind, 1);
        b.Word(kBank, 0);
        b.Word(kTrack, 1);
        b.Word(kParams, c.paramsOn);
        // The four position floats become 10, 20, 30 and 40; checking the first and the last shows
        // that the whole row was copied in order.
        for (int i = 0; i < 4; ++i)
            b.Float(kParamPosition + 4 * static_cast<std::size_t>(i), 10.0f * static_cast<float>(i + 1));
        // Only kind 1 starts the filter fade; 0 and 2 leave the targets at 0 and 48000.
        b.Word(kControlKind, c.controlKind);
        // This field is a single byte. With 1 the fade begins at the start values of the block,
        // with 0 at the track's current values.
        b.bytes[kControlFlags] = static_cast<std::uint8_t>(c.controlFlags);
        b.Float(kControlLowStart, 100.0f);
        b.Float(kControlLowTarget, 200.0f);
        b.Float(kControlHighStart, 9000.0f);
        b.Float(kControlHighTarget, 12000.0f);
        b.Float(kControlFrames, c.frames);
        const std::uint32_t id = SoundBgmRequest(b.bytes.data(), 1);
        ASSERT_NE(id, 0u) << c.what;
        SoundBgmApplyParams(id, b.bytes.data());
        SoundBgmApplyControlFades(id, b.bytes.data());
        const cBgmTrack* t = Track(id);
        ASSERT_NE(t, nullptr) << c.what;
        const float* p = t->Position();
        EXPECT_FLOAT_EQ(p[0], c.placed ? 10.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(p[3], c.placed ? 40.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(t->FilterLowTarget(), c.faded ? 200.0f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(t->FilterHighTarget(), c.faded ? 12000.0f : 48000.0f) << c.what;
        // The targets are set at once, but the filter itself moves only with a frame. The given
        // high start of 9000 lies below the target of 12000, so a value above 12000 after one of
        // 30 frames can only come from the current 48000.
        MusicFrame();
        if (c.faded && c.frames > 0.0f) {
            EXPECT_GT(Track(id)->FilterHigh(), 12000.0f) << c.what << ": fading down from the current 48000";
        } else if (c.faded) {
            EXPECT_LT(Track(id)->FilterHigh(), 48000.0f) << c.what << ": from the given start at once";
        }
    }
    SoundBgmApplyParams(0, nullptr);
    SoundBgmApplyControlFades(0, nullptr);
}

// The room scripts' area calls on a room's areas: the BGM/SE call switches
// the ambient area of its number, the state call commands every music area.
TEST(SoundRoomAreaCalls, TheSwitchFollowsItsObjectAndTheStateIsAMusicAreaCommand)
{
    using namespace fixtures;
    namespace Areas = SoundAreaManager;
    constexpr int kRoom = 0x200;
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1u << 20), 1);
    // The link points at this local object, so it is set before the scene starts and cleared at
    // the end, before the recorder goes out of scope.
    AreaMusic::cRecorder music;
    AreaMusic::SetLink(&music);
    Areas::StartScene(&heap);
    auto musicArea = [](int number) {
        MusicAreaSpec m;
        m.number = number;
        m.a.action = 1;
        m.a.track = 10 + number;
        m.shape = SoundPath({D3DXVECTOR3(0, 0, 0)}, 10, 0);
        return m;
    };
    AmbientAreaSpec ambient;
    ambient.number = 2;
    ambient.cue = 5;
    ambient.shape = SoundPath({D3DXVECTOR3(0, 0, 0)}, 10, 0);
    const Bytes rbm = BuildRbm({musicArea(1), musicArea(2), musicArea(3)});
    const Bytes rse = BuildRse({ambient}, {}, {});
    Areas::AddRoomEntries(kRoom, rse.data(), rse.size(), rbm.data(), rbm.size());
    // Takes the index of the area and not its number: numbers 1, 2 and 3 are at indices 0, 1 and
    // 2.
    auto musicOn = [](int i) {
        Areas::cMusicAreaView v{};
        EXPECT_TRUE(Areas::MusicArea(i, &v));
        return (v.flags & Areas::kMusicOn) != 0;
    };
    SoundAreaSetState(kRoom, 2, 0);
    EXPECT_TRUE(musicOn(0) && musicOn(1) && musicOn(2)) << "state 0 does nothing";
    // State 6 with number 2 leaves only that area on, so indices 0 and 2 go off.
    SoundAreaSetState(kRoom, 2, 6);
    EXPECT_FALSE(musicOn(0));
    EXPECT_TRUE(musicOn(1));
    EXPECT_FALSE(musicOn(2));
    SoundAreaSetState(kRoom, 2, 4);
    EXPECT_FALSE(musicOn(1)) << "erased";
    // Number 0 with state 9 turns all three areas on again, including the one erased just before.
    SoundAreaSetState(kRoom, 0, 9);
    EXPECT_TRUE(musicOn(0) && musicOn(1) && musicOn(2));

    auto ambientOn = [] {
        Areas::cAmbientAreaView v{};
        EXPECT_TRUE(Areas::AmbientArea(0, &v));
        return (v.flags & 0x1u) != 0;
    };
    cObj object;
    RoomSoundAreaSwitch(kRoom, 2, nullptr);
    EXPECT_FALSE(ambientOn()) << "no object: off";
    RoomSoundAreaSwitch(kRoom, 2, &object);
    EXPECT_TRUE(ambientOn()) << "an object keeps it on";
    // The scene ends while its heap and link still exist; only then are the link cleared and the
    // heap destroyed.
    Areas::EndScene();
    AreaMusic::SetLink(nullptr);
    heap.Destroy();
}

} // namespace
