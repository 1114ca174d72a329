// The music manager and its tracks on a set-up runtime: bank choice, the
// play and restart rules, start holds, the battle stop, the focus gate,
// silent holds, stop fades, the loop window, selectors, the rear pair's
// matrix, the level chain as the players receive it, the snapshot's
// limit, and requests from another thread while the sound worker updates.

#include "BgmRig.h"
#include "cue/CriAtomExPlayer.h"
#include "scene/EndingMode.h"
#include "sound/bgm/SoundLog.h"
#include "ui/SubScreenController.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace bgmtest;
using namespace fixtures;

namespace {

// Track flags that mark a track as field or battle music. Selectors 2 and 3 and the 0x8 request go
// by them.
constexpr std::uint32_t kField = 0x4000, kBattle = 0x8000;

class BgmManagerTest : public cBgmTest {};

TEST_F(BgmManagerTest, ATrackOnlyBankOneKnowsPlaysFromBankOne)
{
    cBgmBank* b0 = Bank({TrackOf(1, 0)}, 0);
    cBgmBank* b1 = Bank({TrackOf(7, 1)}, 1);
    ASSERT_TRUE(b0 && b1);
    // Bank 0 is asked for, but the track is made in bank 1. TrackIdOf(0, 7) below finds it through
    // the same fallback.
    const std::uint32_t id = BgmManager::Play(0, 7, 0);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(b1->TrackCount(), 1);
    EXPECT_EQ(b0->TrackCount(), 0);
    EXPECT_EQ(BgmManager::TrackIdOf(0, 7), id);
    EXPECT_EQ(BgmManager::Play(0, 9, 0), 0u) << "neither bank knows 9";
    EXPECT_EQ(BgmManager::Play(3, 1, 0), 0u) << "no bank 3";
    EXPECT_EQ(BgmManager::AddBank(tables_[0]->data(), static_cast<std::uint32_t>(tables_[0]->size()), "x", 0),
              nullptr)
        << "bank 0 exists";
}

TEST_F(BgmManagerTest, WithoutBankOneItsRequestsDoNothing)
{
    Bank({TrackOf(1, 0)}, 0);
    EXPECT_NE(BgmManager::Play(0, 1, 0), 0u);
    // The fallback runs one way only: bank 0 has track 1, yet a request to the absent bank 1
    // doesn't reach it.
    EXPECT_EQ(BgmManager::Play(1, 1, 0), 0u);
    EXPECT_EQ(BgmManager::Play(0, 2, 0), 0u);
    EXPECT_EQ(BgmManager::IsBattleTrack(1, 1), 0);
    EXPECT_EQ(BgmManager::TrackName(1, 1), nullptr);
    EXPECT_STREQ(BgmManager::TrackName(0, 1), "t1");
}

TEST_F(BgmManagerTest, ReplayKeepsAPlayingTrackAndRestartsAFadingOne)
{
    Bank({TrackOf(1, 0)});
    const std::uint32_t id = BgmManager::Play(0, 1, 0);
    MusicFrame(30);
    cBgmTrack* first = Track(id);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsPlaying());
    // After this many frames a restart would bring the count back near 0, so a count that hasn't
    // dropped shows that the second Play left the track running.
    const std::int32_t played = first->PlayedFrames();
    EXPECT_EQ(BgmManager::Play(0, 1, 0), id);
    MusicFrame(2);
    EXPECT_GE(first->PlayedFrames(), played) << "no restart";
    // A 60-frame fade that is only 5 frames in when Play comes again. The fading track is then
    // stopped at once and a new one with a new id takes its place.
    BgmManager::Stop(static_cast<std::int32_t>(id), 60.0f);
    MusicFrame(5);
    const std::uint32_t again = BgmManager::Play(0, 1, 0);
    EXPECT_NE(again, id);
    EXPECT_EQ(first->Phase(), cBgmTrack::kStopped);
    EXPECT_TRUE(first->Player()->IsStopRequested());
    MusicFrame(30);
    EXPECT_EQ(Track(id), nullptr) << "the stopped track is deleted once its player finished";
    EXPECT_EQ(BgmManager::CountPlaying(), 1);
}

TEST_F(BgmManagerTest, StartHoldLastsUntilARequestWithoutIt)
{
    Bank({TrackOf(1, 0)});
    // 0x10 holds the track at its start: it exists and has an id, but its player stays paused
    // however many frames pass.
    const std::uint32_t id = BgmManager::Play(0, 1, 0x10);
    MusicFrame(20);
    ASSERT_NE(Track(id), nullptr);
    EXPECT_TRUE(Track(id)->Player()->IsPauseRequested());
    EXPECT_EQ(BgmManager::IsHeldAtStart(static_cast<std::int32_t>(id)), 1);
    EXPECT_EQ(BgmManager::Play(0, 1, 0x10), id);
    EXPECT_EQ(BgmManager::IsHeldAtStart(static_cast<std::int32_t>(id)), 1) << "0x10 again keeps the hold";
    // A request for the held track without 0x10 lifts the hold and keeps the id. Its flags replace
    // the old ones rather than join them, which is why 0x200 is expected and not 0x210.
    EXPECT_EQ(BgmManager::Play(0, 1, 0x200), id);
    EXPECT_EQ(BgmManager::IsHeldAtStart(static_cast<std::int32_t>(id)), 0);
    EXPECT_EQ(Track(id)->RequestFlags(), 0x200u) << "the new request's flags";
    MusicFrame(2);
    EXPECT_FALSE(Track(id)->Player()->IsPauseRequested());
}

TEST_F(BgmManagerTest, Flag8StopsOnlyBattleTracksOverTenFrames)
{
    Bank({TrackOf(1, 0, kField), TrackOf(2, 1, kBattle), TrackOf(4, 2, kBattle), TrackOf(3, 3)});
    // Battle tracks are heard through fader A9 (0 outside the battle music).
    SoundMix::Fader(SoundMix::bgmBattleOnly).Set(1.0f);
    const std::uint32_t field = BgmManager::Play(0, 1, 0);
    const std::uint32_t battle = BgmManager::Play(0, 2, 0);
    MusicFrame(5);
    // The new track is a battle track itself, yet the 0x8 in its own request stops only the battle
    // track that was already there.
    BgmManager::Play(0, 4, 0x8);
    const cBgmTrack* b = Track(battle);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsStopping());
    EXPECT_FLOAT_EQ(b->VolumeTarget(), 0.0f);
    EXPECT_FALSE(Track(field)->IsStopping());
    // From here on the track is looked up by id again instead of through b, since a stopped track
    // is deleted during the frames and b would dangle.
    MusicFrame(9);
    EXPECT_NE(Track(battle), nullptr);
    EXPECT_GT(Track(battle)->Level(), 0.0f) << "still fading after 9 frames";
    MusicFrame(30);
    EXPECT_EQ(Track(battle), nullptr);
    EXPECT_NE(Track(field), nullptr);
    EXPECT_NE(BgmManager::TrackIdOf(0, 4), 0u) << "the new battle track plays";
}

TEST_F(BgmManagerTest, LostFocusOrAnOpenSubScreenFreezesEveryTrack)
{
    Bank({TrackOf(1, 0), TrackOf(3, 1, 0, 600)});
    const std::uint32_t a = BgmManager::Play(0, 1, 0);
    const std::uint32_t b = BgmManager::Play(0, 3, 0);
    MusicFrame(5);
    // From 1 to 0 over 100 frames. Only about 22 frames of it run in the whole test, 11 in each
    // round, as the two frozen stretches of 20 don't count. The fader is therefore still moving in
    // the second round too.
    BgmManager::Fade(static_cast<std::int32_t>(a), 0.0f, 100.0f, 1.0f, 0.0f);
    // The same checks run for both gates, first the lost focus, then the open sub-screen. Each
    // round ends by lifting its gate, so the next one starts with running tracks.
    for (int gate = 0; gate < 2; ++gate) {
        SCOPED_TRACE(gate == 0 ? "focus" : "sub-screen");
        MusicFrame(10);
        const float level = Track(a)->Volume();
        if (gate == 0)
            SetOsNotify(0);
        else
            SubScreenController::Open();
        MusicFrame(20);
        EXPECT_FLOAT_EQ(Track(a)->Volume(), level) << "the fader stands still";
        EXPECT_TRUE(Track(a)->Player()->IsPauseRequested());
        EXPECT_TRUE(Track(b)->Player()->IsPauseRequested());
        EXPECT_EQ(BgmManager::CountRunning(), 0);
        if (gate == 0)
            ClearOsNotify(0);
        else
            SubScreenController::Close();
        MusicFrame(1);
        EXPECT_FALSE(Track(b)->Player()->IsPauseRequested());
        // The fade goes on with the first frame after the gate opens.
        EXPECT_LT(Track(a)->Volume(), level);
    }
}

TEST_F(BgmManagerTest, SpecialGameModePlaysOnlyBankZeroTrack159)
{
    Bank({TrackOf(1, 0), TrackOf(159, 1)});
    SpecialModeStart();
    ASSERT_EQ(IsSpecialGameMode(), 1);
    EXPECT_NE(BgmManager::TrackIdOf(0, 159), 0u) << "the mode's start plays it";
    EXPECT_EQ(BgmManager::Play(0, 1, 0), 0u);
    EXPECT_EQ(BgmManager::Play(1, 159, 0), 0u);
    // The track already plays, so asking for it again gives its id and no second track.
    EXPECT_EQ(BgmManager::Play(0, 159, 0), BgmManager::TrackIdOf(0, 159));
    SpecialModeReset();
    EXPECT_NE(BgmManager::Play(0, 1, 0), 0u);
}

TEST_F(BgmManagerTest, SilentHoldZeroStopsAtOnceAndSixHundredWaits)
{
    // The last argument is the silent hold in frames: how long a track at level 0 waits, paused,
    // before it is stopped. Track 1 has 0 and track 3 has 600.
    Bank({TrackOf(1, 0, 0, 0), TrackOf(3, 1, 0, 600)});
    const std::uint32_t zero = BgmManager::Play(0, 1, 0);
    const std::uint32_t held = BgmManager::Play(0, 3, 0);
    MusicFrame(3);
    // A fade over 0 frames sets the level at once, and the next frame acts on it: the track
    // without a hold stops, the other goes silent and its player pauses.
    BgmManager::Fade(BgmSelect::kAll, 0.0f, 0.0f, SoundFader::kFromCurrent, 0.0f);
    MusicFrame(1);
    EXPECT_EQ(Track(zero)->Phase(), cBgmTrack::kStopped);
    EXPECT_EQ(Track(held)->Phase(), cBgmTrack::kSilent);
    EXPECT_TRUE(Track(held)->Player()->IsPauseRequested());
    MusicFrame(300);
    // Its level comes back before the hold ran out: audible again.
    BgmManager::Fade(static_cast<std::int32_t>(held), 1.0f, 0.0f, SoundFader::kFromCurrent, 0.0f);
    MusicFrame(1);
    EXPECT_EQ(Track(held)->Phase(), cBgmTrack::kAudible);
    EXPECT_FALSE(Track(held)->Player()->IsPauseRequested());
    BgmManager::Fade(static_cast<std::int32_t>(held), 0.0f, 0.0f, SoundFader::kFromCurrent, 0.0f);
    MusicFrame(1);
    // The special duck keeps the count at 0.
    SoundState::SetBits(SoundState::kSpecialDuck);
    // More frames than the hold of 600, so the track would have stopped here if the duck didn't
    // keep its count down.
    MusicFrame(700);
    EXPECT_EQ(Track(held)->Phase(), cBgmTrack::kSilent);
    SoundState::SetBits(0);
    // With the duck gone the count starts from 0, whatever came before. After 599 frames the track
    // still waits, and the 600th stops it.
    MusicFrame(599);
    EXPECT_EQ(Track(held)->Phase(), cBgmTrack::kSilent);
    EXPECT_EQ(Track(held)->SilentCount(), 599);
    MusicFrame(1);
    EXPECT_EQ(Track(held)->Phase(), cBgmTrack::kStopped);
}

TEST_F(BgmManagerTest, StopKeepsAShorterRunningFadeAndALongerOneIsReplaced)
{
    Bank({TrackOf(1, 0, 0, 600)});
    const auto id = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    MusicFrame(3);
    BgmManager::Stop(id, 30.0f);
    MusicFrame(10);
    cBgmTrack* t = Track(static_cast<std::uint32_t>(id));
    const float before = t->Volume();
    // Ten of the 30 frames have run, so 20 are left. A stop over 60 would end later and is
    // ignored: the level is still above 0 after 19 more frames and reaches 0 with the next one.
    BgmManager::Stop(id, 60.0f);
    MusicFrame(19);
    EXPECT_GT(t->Volume(), 0.0f);
    MusicFrame(1);
    EXPECT_FLOAT_EQ(t->Volume(), 0.0f) << "the 30-frame fade ran on";
    EXPECT_LT(t->Volume(), before);

    const auto other = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    MusicFrame(3);
    BgmManager::Stop(other, 30.0f);
    MusicFrame(10);
    // Here 20 frames are left and 10 are asked for, so the new stop takes over and silence comes
    // after 10 more frames.
    BgmManager::Stop(other, 10.0f);
    MusicFrame(10);
    EXPECT_FLOAT_EQ(Track(static_cast<std::uint32_t>(other))->Volume(), 0.0f) << "10 frames replace the 20 left";
}

TEST_F(BgmManagerTest, FadeReviveCancelsAStopOnlyWithATarget)
{
    Bank({TrackOf(1, 0, 0, 600)});
    const auto id = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    MusicFrame(3);
    BgmManager::Stop(id, 30.0f);
    // A revive towards level 0 leaves the stop in place; only a target above 0, as in the next
    // call, cancels it and becomes the new fade target.
    BgmManager::FadeRevive(id, 0.0f, 10.0f, SoundFader::kFromCurrent);
    EXPECT_TRUE(Track(static_cast<std::uint32_t>(id))->IsStopping());
    BgmManager::FadeRevive(id, 1.0f, 10.0f, SoundFader::kFromCurrent);
    EXPECT_FALSE(Track(static_cast<std::uint32_t>(id))->IsStopping());
    EXPECT_FLOAT_EQ(Track(static_cast<std::uint32_t>(id))->VolumeTarget(), 1.0f);
}

TEST_F(BgmManagerTest, LoopWindowFadesOutOncePlayedFramesPassTwoPasses)
{
    BdxTrack t = TrackOf(3, 0, 0, 600);
    // The window is 3000 frames long, so two passes end at 1000 + 2 * 3000 = 7000 played frames.
    // With 0x40 in the request the fade-out begins once the count is past that.
    t.loopStart = 1000;
    t.loopEnd = 4000;
    Bank({t});
    const std::uint32_t plain = BgmManager::Play(0, 3, 0);
    MusicFrame(5);
    // The track has to be gone before the next request, since Play would return a running one
    // instead of starting anew with 0x40.
    BgmManager::Stop(static_cast<std::int32_t>(plain), 0.0f);
    MusicFrame(5);
    const std::uint32_t id = BgmManager::Play(0, 3, 0x40);
    int frames = 0;
    // The limit of 7300 frames turns a fade that never comes into a failed check instead of an
    // endless loop.
    while (!Track(id)->IsStopping() && frames < 7300) {
        MusicFrame();
        ++frames;
    }
    ASSERT_TRUE(Track(id)->IsStopping());
    EXPECT_GT(Track(id)->PlayedFrames(), 7000);
    // Allows for a frame or two between passing 7000 and the test seeing the stop.
    EXPECT_LE(Track(id)->PlayedFrames(), 7002);
    EXPECT_FLOAT_EQ(Track(id)->VolumeTarget(), 0.0f);
}

TEST_F(BgmManagerTest, SelectorsPickByKindAndInvert)
{
    Bank({TrackOf(1, 0, kField), TrackOf(2, 1, kBattle), TrackOf(3, 2)});
    const std::uint32_t f = BgmManager::Play(0, 1, 0), b = BgmManager::Play(0, 2, 0), p = BgmManager::Play(0, 3, 0);
    // Selector 0 picks nothing, 1 all tracks, 2 field and 3 battle tracks; a track's id picks that
    // track. The top bit inverts the choice, so 0x80000000 means all, 0x80000001 none, and an id
    // with the top bit all tracks but that one.
    struct {
        std::uint32_t selector;
        bool field, battle, plain;
    } cases[] = {
        {0, false, false, false},          {1, true, true, true},           {2, true, false, false},
        {3, false, true, false},           {0x80000003u, true, false, true}, {0x80000001u, false, false, false},
        {0x80000000u, true, true, true},   {b, false, true, false},          {b | 0x80000000u, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        // The flags are ORed in and stay set, so a case would see those of the one before without
        // this.
        BgmManager::ClearRequestFlags(BgmSelect::kAll, 0x100);
        BgmManager::OrRequestFlags(static_cast<std::int32_t>(c.selector), 0x100);
        EXPECT_EQ(Track(f)->HasRequestFlags(0x100), c.field);
        EXPECT_EQ(Track(b)->HasRequestFlags(0x100), c.battle);
        EXPECT_EQ(Track(p)->HasRequestFlags(0x100), c.plain);
    }
}

TEST_F(BgmManagerTest, RearPairWithoutBlendPlaysItsRearInputsAtFullLevel)
{
    Bank({TrackOf(30, 0), TrackOf(1, 1)});
    const std::uint32_t rear = BgmManager::Play(0, 30, 0);
    ASSERT_TRUE(Track(rear)->StateFlags() & cBgmTrack::kRearPair);
    EXPECT_EQ(Track(rear)->Kind(), 4);
    MusicFrame(2);
    // Rows are input channels and columns are speakers; inputs 4 and 5 are the rear pair. r is a
    // copy, so it has to be fetched again after each change and the frame that applies it.
    SoundCuePlayerParams r = Request(rear);
    EXPECT_FLOAT_EQ(r.matrix[0][0], 1.0f);
    EXPECT_FLOAT_EQ(r.matrix[1][1], 1.0f);
    EXPECT_FLOAT_EQ(r.matrix[4][0], 1.0f) << "s = 1 without a blend";
    EXPECT_FLOAT_EQ(r.matrix[5][1], 1.0f);
    EXPECT_FLOAT_EQ(r.matrix[4][4], 0.0f) << "no rear speakers outside the surround classes";
    BgmManager::SetBlendTarget(static_cast<std::int32_t>(rear), 0.5f);
    MusicFrame(1);
    r = Request(rear);
    EXPECT_FLOAT_EQ(r.matrix[0][0], 1.0f) << "the front pair ignores the blend";
    // The rear inputs are scaled by the sine of blend * pi / 2: a blend of 0.5 gives sin(pi / 4),
    // about 0.707.
    EXPECT_NEAR(r.matrix[4][0], std::sin(0.25f * 3.14159265f), 1e-5f);
    // Surround speakers: the balance splits front and rear.
    SoundOutputModeSet(2);
    MusicFrame(1);
    r = Request(rear);
    // An equal-power split: each side gets the square root of 0.5, so the squares add up to 1.
    EXPECT_NEAR(r.matrix[0][0], std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(r.matrix[0][4], std::sqrt(0.5f), 1e-5f);
}

// The level chain as the player's pair 6 receives it (monaural route 1).
TEST_F(BgmManagerTest, LevelChainReachesThePlayer)
{
    // Its three levels differ, so the result tells which was used: 0.5 normally, 0.25 with request
    // flag 0x20, 0.125 for surround output.
    BdxTrack alt = TrackOf(2, 1, 0x20000);
    alt.level = 0.5f;
    alt.levelAlt = 0.25f;
    alt.levelSurround = 0.125f;
    Bank({TrackOf(1, 0, kBattle), alt, TrackOf(3, 2, 0x2)});
    // The faders get different values so that a factor left out or applied twice changes the
    // product. Track 1 without flags, for example, must give 0.5 * 0.9 * 0.7 * 0.5 = 0.1575.
    SoundMix::Fader(SoundMix::bgmBattleOnly).Set(0.5f);
    SoundMix::Fader(SoundMix::bgmAlways).Set(0.8f);
    SoundMix::Fader(SoundMix::bgmDuckPartial).Set(0.9f);
    SoundMix::Fader(SoundMix::bgmDuckFull).Set(0.7f);
    SoundMix::Fader(SoundMix::seMaster).Set(0.6f);
    SoundEnv::SetBgmOptionVolume(0.5f);
    struct {
        std::int32_t track;
        std::uint32_t flags;
        float level;
    } cases[] = {
        {1, 0, 0.5f * 0.9f * 0.7f * 0.5f},      // A9, A11, A10, F1 x music option
        {1, 0x200, 0.5f * 0.9f * 0.5f},         // no A10
        {1, 0x1, 0.9f * 0.7f * 0.5f},           // no group fader
        {2, 0, 0.5f * 0.8f * 0.7f * 0.5f},      // A4, exempt from A11
        {2, 0x20, 0.25f * 0.7f * 0.5f},         // alternative level, no group
        {3, 0, 0.9f * 0.7f * 0.6f * SoundEnv::GetSeOptionVolume()}, // A5 = 1, effect volume group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        SCOPED_TRACE(c.flags);
        const std::uint32_t id = BgmManager::Play(0, c.track, c.flags);
        MusicFrame(1);
        EXPECT_NEAR(Request(id).pairs[kCuePair6][1], c.level, 1e-5f);
        // Ends the track before the next case, which may ask for the same one; Play would
        // otherwise return the running track.
        BgmManager::Stop(static_cast<std::int32_t>(id), 0.0f);
        MusicFrame(3);
    }
    SoundOutputModeSet(2);
    const std::uint32_t id = BgmManager::Play(0, 2, 0x1);
    MusicFrame(1);
    // Level() doesn't include the music option volume of 0.5. Flag 0x1 drops the group fader and
    // this track is exempt from A11, so A10's 0.7 is the only fader left: 0.125 * 0.7 * 1.414 is
    // about 0.124.
    EXPECT_NEAR(Track(id)->Level(), 0.125f * 0.7f * std::sqrt(2.0f), 1e-5f) << "surround level, surround class";
}

// The offline output: the track's level chain scales what is heard.
TEST_F(BgmManagerTest, OfflineRenderFollowsTheLevelChain)
{
    Bank({TrackOf(1, 0, 0, 600)});
    const auto id = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    MusicFrame(20);
    ASSERT_TRUE(Track(static_cast<std::uint32_t>(id))->IsPlaying());
    // The first TakeOffline throws away the sound gathered so far, so the peak covers only the
    // frames run in between.
    const auto peak = [this](int frames) {
        Platform::AudioOutput().TakeOffline();
        MusicFrame(frames);
        float p = 0.0f;
        for (float v : cuetest::Speaker(Platform::AudioOutput().TakeOffline(), 0))
            p = std::fmax(p, std::fabs(v));
        return p;
    };
    const float full = peak(20);
    // Guards the comparisons below, which would hold trivially between two silent outputs.
    ASSERT_GT(full, 0.01f);
    SoundMix::Fader(SoundMix::bgmNormal).Set(0.5f);
    // A few frames let the new level reach the output before the peak is measured.
    MusicFrame(3);
    EXPECT_NEAR(peak(20), 0.5f * full, 0.02f * full) << "fader A5 at 0.5";
    // The track's own fader multiplies with A5: 0.5 * 0.5 leaves a quarter of the first peak.
    BgmManager::Fade(id, 0.5f, 0.0f, 0.5f, 0.0f);
    MusicFrame(3);
    EXPECT_NEAR(peak(20), 0.25f * full, 0.02f * full) << "and the track's own fader";
    SetOsNotify(0);
    MusicFrame(3);
    EXPECT_TRUE(criAtomExPlayer_IsPaused(Track(static_cast<std::uint32_t>(id))->Player()->RuntimePlayer()))
        << "the runtime player paused while the focus is lost";
    ClearOsNotify(0);
}

TEST_F(BgmManagerTest, RoutesResolveByOutputModeKindAndEnvironmentIndex)
{
    BdxTrack env = TrackOf(1, 0);
    env.envIndex = 3;
    env.envIndexClass4 = 5;
    BdxTrack single = TrackOf(246, 1);
    single.envIndex = 2;
    Bank({env, single, TrackOf(4, 2)});
    const auto e = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    const auto k6 = static_cast<std::int32_t>(BgmManager::Play(0, 246, 0));
    const auto plain = static_cast<std::int32_t>(BgmManager::Play(0, 4, 0));
    // The environment routes fit a base plus the index: 17 for request 1 and 25 for request 3.
    // Index 3 gives 20 and 28; in mode 2 with headphones index 5 takes over and gives 22 and 30.
    // Output mode 0 turns requests 1 to 3 into route 1, so they give 20 for env and 1 for plain.
    // Request 40 reaches both unchanged.
    const struct {
        int mode, headphone;
        std::int32_t request;
        std::int32_t env, single, plain;
    } cases[] = {
        {0, 0, 1, 20, 19, 1}, {0, 0, 2, 20, 19, 1}, {0, 0, 3, 20, 19, 1},  {2, 0, 2, 2, 19, 2},
        {2, 0, 3, 28, 19, 3}, {2, 1, 3, 30, 1, 3},  {2, 1, 1, 22, 1, 1},  {0, 0, 40, 40, 19, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        SCOPED_TRACE(c.mode * 10 + c.headphone);
        // Mode and headphone must be set before the request, since the first two routes are
        // checked right after it, without a frame between.
        SoundOutputModeSet(c.mode);
        SoundEnv::SetHeadphone(c.headphone);
        BgmManager::RequestRoute(BgmSelect::kAll, c.request);
        EXPECT_EQ(Track(static_cast<std::uint32_t>(e))->Route(), c.env);
        EXPECT_EQ(Track(static_cast<std::uint32_t>(plain))->Route(), c.plain);
        // The kind 6 track is checked only after a frame has run with the new mode and headphone
        // setting.
        MusicFrame(1);
        EXPECT_EQ(Track(static_cast<std::uint32_t>(k6))->Route(), c.single)
            << "kind 6 always takes route 1; without a class-4 index it stays 1 in class 4";
    }
    SoundOutputModeSet(0);
    SoundEnv::SetHeadphone(0);
    BgmManager::ResetRoute(BgmSelect::kAll);
    EXPECT_EQ(Track(static_cast<std::uint32_t>(plain))->Route(), 1);
}

TEST_F(BgmManagerTest, FadeRecordsStartFromSilenceOnANewTrackOnly)
{
    Bank({TrackOf(1, 0, 0, 600), TrackOf(2, 1, 0, 600)});
    const auto fresh = static_cast<std::int32_t>(BgmManager::Play(0, 1, 0));
    // Silence to full over 60 frames. After one frame the volume is about 1 / 60, well under the
    // 0.1 checked, while a fade from the current level would still be near 1.
    const BgmFadeRecord fromSilence{1, BgmFadeRecord::kFromSilentIfNew, 0.0f, 1.0f, 60.0f};
    BgmManager::ApplyFadeRecord(fresh, fromSilence);
    MusicFrame(1);
    EXPECT_LT(Track(static_cast<std::uint32_t>(fresh))->Volume(), 0.1f) << "not updated yet: from 0";
    const auto old = static_cast<std::int32_t>(BgmManager::Play(0, 2, 0));
    // These frames make the track count as updated, so the same start rule now fades from its
    // current level of 1 instead of from 0.
    MusicFrame(2);
    BgmManager::ApplyFadeRecord(old, {1, BgmFadeRecord::kFromSilentIfNew, 0.0f, 0.5f, 60.0f});
    MusicFrame(1);
    EXPECT_GT(Track(static_cast<std::uint32_t>(old))->Volume(), 0.9f) << "updated: from the current level";
    BgmManager::ApplyFadeRecord(old, {1, BgmFadeRecord::kFromGiven, 0.2f, 0.5f, 60.0f});
    MusicFrame(1);
    EXPECT_LT(Track(static_cast<std::uint32_t>(old))->Volume(), 0.25f) << "from the given level";
    BgmManager::ApplyFadeRecord(old, {2, 0, 0.0f, 0.0f, 30.0f});
    EXPECT_TRUE(Track(static_cast<std::uint32_t>(old))->IsStopping()) << "kind 2 stops";
    BgmManager::ApplyFadeRecord(fresh, {7, 0, 0.0f, 0.0f, 30.0f});
    EXPECT_FALSE(Track(static_cast<std::uint32_t>(fresh))->IsStopping()) << "other kinds do nothing";
}

TEST_F(BgmManagerTest, SnapshotKeepsTheFirstEightAudibleTracks)
{
    std::vector<BdxTrack> tracks;
    for (std::uint32_t n = 40; n < 50; ++n)
        tracks.push_back(TrackOf(n, static_cast<std::uint16_t>(n % 4), 0, 600));
    Bank(tracks);
    for (std::int32_t n = 40; n < 50; ++n)
        BgmManager::Play(0, n, 0);
    // Silences one of the ten tracks. Nine stay audible, and as the snapshot holds eight, 49 is
    // the one that falls off the end.
    BgmManager::Fade(static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 41)), 0.0f, 0.0f, 0.0f, 0.0f);
    // The silence has to take effect in a frame before the snapshot looks at the levels.
    MusicFrame(2);
    BgmManager::SnapshotAudible();
    ASSERT_EQ(BgmManager::SavedCount(), 8);
    const std::int32_t expected[] = {40, 42, 43, 44, 45, 46, 47, 48};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BgmManager::SavedTrack(i), expected[i]);
    BgmManager::RestoreSnapshot();
    for (std::int32_t n : expected)
        EXPECT_NE(BgmManager::TrackIdOf(0, n), 0u);
}

TEST_F(BgmManagerTest, LogSnapshotWritesTheTracksWorthRestoring)
{
    Bank({TrackOf(1, 0), TrackOf(21, 1), TrackOf(3, 2), TrackOf(4, 3)});
    BgmManager::Play(0, 1, 0x4);
    BgmManager::Play(0, 21, 0);
    BgmManager::Play(0, 3, 0x10);
    const std::uint32_t stopping = BgmManager::Play(0, 4, 0);
    // No frame runs before the log is written, so the fade is still at its start level of 1. The
    // 0.5 expected below is therefore the fade's target, not the current volume.
    BgmManager::Fade(static_cast<std::int32_t>(BgmManager::TrackIdOf(0, 1)), 0.5f, 30.0f, 1.0f, 0.0f);
    BgmManager::Stop(static_cast<std::int32_t>(stopping), 30.0f);
    BgmManager::LogSnapshot();
    ASSERT_EQ(SoundLog::Count(), 1) << "21 is never logged, 3 is start-held, 4 is stopping";
    EXPECT_EQ(SoundLog::Entry(0).track, 1);
    EXPECT_EQ(SoundLog::Entry(0).flags, 0x4u);
    EXPECT_FLOAT_EQ(SoundLog::Entry(0).level, 0.5f);
    cGameProgress::SetRestart(1);
    // Emptied first, so that a count of 0 shows that the second call wrote nothing.
    SoundLog::ClearEntries();
    BgmManager::LogSnapshot();
    EXPECT_EQ(SoundLog::Count(), 0) << "no log while restarting";
}

TEST_F(BgmManagerTest, ATrackStoppedBeforeItStartedEnds)
{
    Bank({TrackOf(1, 0, 0, 0)});
    const std::uint32_t id = BgmManager::Play(0, 1, 0);
    // No frame has run yet, so the stop comes before the track's first update. The track must
    // still end and be deleted rather than wait for a start.
    BgmManager::Stop(static_cast<std::int32_t>(id), 0.0f);
    MusicFrame(30);
    EXPECT_EQ(Track(id), nullptr);
    const std::uint32_t faded = BgmManager::Play(0, 1, 0);
    MusicFrame(1);
    // The second round stops after a single frame and with a short fade, which must run out in the
    // same way.
    BgmManager::Stop(static_cast<std::int32_t>(faded), 3.0f);
    MusicFrame(30);
    EXPECT_EQ(Track(faded), nullptr);
}

TEST_F(BgmManagerTest, RequestsFromAnotherThreadWhileTheWorkerUpdates)
{
    Bank({TrackOf(1, 0, 0, 0), TrackOf(2, 1, 0, 0), TrackOf(3, 2, 0, 0)});
    std::atomic<bool> done{false};
    // Mixes starts, fades, counts and stops over three tracks while MusicFrame runs on the test's
    // thread. Odd rounds stop their track over 0 to 4 frames, so both immediate and fading stops
    // occur.
    std::thread requests([&] {
        for (int i = 0; !done.load(); ++i) {
            const std::uint32_t id = BgmManager::Play(0, 1 + i % 3, 0);
            BgmManager::Fade(static_cast<std::int32_t>(id), 0.5f, 5.0f, SoundFader::kFromCurrent, 0.0f);
            if (i % 2)
                BgmManager::Stop(static_cast<std::int32_t>(id), static_cast<float>(i % 5));
            BgmManager::CountPlaying();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // No ASSERT may stand between here and the join: it would leave the function with the thread
    // still joinable, which ends the program.
    MusicFrame(200);
    // Must be set before the join, as the thread's loop ends on nothing else.
    done = true;
    requests.join();
    // Comes after the join, so no late request can start another track and upset the final count
    // of 0.
    BgmManager::Stop(BgmSelect::kAll, 0.0f);
    MusicFrame(60);
    EXPECT_EQ(BgmManager::CountPlaying(), 0);
}

} // namespace
