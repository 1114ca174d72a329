// The faders' ease, delays and snaps; the mix's rules over the situation
// bits; its scenes (menus holding the slowed-time faders, the long battle
// leave, the categories, freezing); the saved sound state; the level
// meter's falling levels and bars.

#include "EnvRig.h"
#include "state/GameProgress.h"
#include "sound/environment/SavedSoundState.h"
#include "sound/environment/SoundLevelMeter.h"

#include <cmath>
#include <cstring>

using namespace envtest;
using namespace SoundState;

namespace {

// Drives the sound mix frame by frame and compares fader values, targets and remaining frames with
// worked-out numbers. A test first sets the situation bits, then calls an enter or leave scene,
// which reads them and starts fades; values move only as Frames runs SoundMix::Update. This is why
// some checks look at a target right after the call and others at a value after some frames. The
// fader, saved state and level meter tests stand apart from the rig and set up what they need
// themselves.
class SoundMixTest : public cEnvTest {
protected:
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            SoundMix::Update();
    }
    static float A(int n) { return SoundMix::Get(SoundMix::MixFaderA(n)); }
};

TEST(SoundFader, EaseDelayAndSnap)
{
    SoundFader f;
    f.Init(1.0f, 3);
    EXPECT_EQ(f.GetTag(), 3);
    // The ease is a quarter sine, fast at first and flat at the end: after n of N updates the
    // value is start + (target - start) * sin(90 degrees * n / N). Here the first of 30 steps
    // gives 1 - 0.5 * 0.0523 = 0.974.
    f.FadeTo(0.5f, 30, SoundFader::kFromCurrent);
    f.Update();
    EXPECT_NEAR(f.Get(), 1.0f - 0.5f * std::sin(3.14159265f / 60.0f), 1e-6f);
    EXPECT_NEAR(f.Get(), 0.974f, 1e-3f);
    for (int i = 1; i < 30; ++i)
        f.Update();
    // Compared exactly: the last step must land on the target itself, with no rounding left over
    // from the sine.
    EXPECT_EQ(f.Get(), 0.5f);
    f.Update();
    EXPECT_EQ(f.Get(), 0.5f);
    EXPECT_EQ(f.Remaining(), 0.0f);

    // A delay of 100 holds the fade for 100 updates.
    f.FadeTo(1.5f, 10, 0.0f);
    f.SetDelay(100);
    // The delay counts as part of what remains: 100 + 10.
    EXPECT_EQ(f.Remaining(), 110.0f);
    for (int i = 0; i < 100; ++i)
        f.Update();
    EXPECT_EQ(f.Get(), 0.5f) << "the start value given waits too";
    f.Update();
    EXPECT_NEAR(f.Get(), 1.5f * std::sin(3.14159265f / 20.0f), 1e-6f) << "from the start value given";
    // A negative delay is taken as none.
    f.SetDelay(-1);
    EXPECT_EQ(f.GetDelay(), 0);

    // No frames: at once, whatever the delay.
    f.SetDelay(50);
    f.FadeTo(0.25f, 0, SoundFader::kFromCurrent);
    EXPECT_EQ(f.Get(), 0.25f);
    // A negative length acts like 0 and jumps to the target.
    f.FadeTo(0.75f, -3, SoundFader::kFromCurrent);
    EXPECT_EQ(f.Get(), 0.75f);
    // NaN frames (a bad file's) too: never a fade of NaN steps.
    f.FadeTo(0.5f, std::nanf(""), SoundFader::kFromCurrent);
    EXPECT_EQ(f.Get(), 0.5f);
    EXPECT_EQ(f.Remaining(), 50.0f) << "the delay alone";
    // Set moves value and target together, so no older fade can pull the value away afterwards.
    f.Set(0.1f);
    EXPECT_EQ(f.GetDelay(), 50) << "Set keeps the delay";
    EXPECT_EQ(f.GetTarget(), 0.1f);
}

TEST_F(SoundMixTest, RulesOfTheSituation)
{
    const fixtures::SndEnvBgmSpec env = fixtures::SndEnvSampleBgm();
    struct cCase {
        const char* what;
        std::uint32_t bits;
        std::int32_t effectWord;
        // Special mode and a non-zero effect word lead to the same targets in slow time: the music
        // keeps its level and the filter stays open, but half still drops to 0.5 and the blend is
        // 1.
        bool special;
        SoundMixTargets t;
    };
    // The high filter value of a mix with no filtering, the same one Init leaves behind.
    const float open = 48000.0f;
    const cCase cases[] = {
        {"normal play", 0, 0, false, {1, 1, 1, 1, 1, 0, 0, 0, open, 0}},
        {"battle", kBattle, 0, false, {1, 1, 0, 0, 1, 1, 1, 0, open, 0}},
        {"slow time in a battle", kSlow | kBattle, 0, false,
         {env.musicLevelSlow, 0.5f, 0, 0, 0, 0.5f, env.musicLevelSlow, env.filterLowSlow, env.filterHighSlow, 1}},
        {"slow time with a menu", kSlow | 0x200, 0, false,
         {env.musicLevelSlowMenu, 0.5f, env.musicLevelSlowMenu, 0, 0, 0, 0, env.filterLowSlowMenu,
          env.filterHighSlowMenu, 1}},
        {"slow time, music effect word set", kSlow, 1, false, {1, 0.5f, 1, 0, 0, 0, 0, 0, open, 1}},
        {"a menu", kSubScreen, 0, false,
         {env.musicLevelMenu, 0.5f, env.musicLevelMenu, env.musicLevelMenu, env.musicLevelMenu, 0, 0, 0, open, 0}},
        {"game over", kGameOver, 0, false, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, open, 0}},
        {"water", kWater, 0, false, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, open, 0}},
        {"barrier", kBarrier, 0, false, {1, 1, 0, 0, 1, 0, 0, 0, open, 0}},
        {"replay in a battle", kReplay | kBattle, 0, false, {1, 1, 0, 0, 0, 1, 0, 0, open, 0}},
        {"special mode in slow time", kSlow | 0x80, 0, true, {1, 0.5f, 1, 0, 0, 0, 0, 0, open, 1}},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The bits go in as an argument and the targets come back by value, so the rows need no
        // change to SoundState and cannot affect each other.
        const SoundMixTargets t = SoundMix::EvaluateRules(c.bits, c.effectWord, c.special, SoundEnv::GetBgmEnvTable());
        EXPECT_FLOAT_EQ(t.music, c.t.music);
        EXPECT_FLOAT_EQ(t.half, c.t.half);
        EXPECT_FLOAT_EQ(t.r5, c.t.r5);
        EXPECT_FLOAT_EQ(t.r6, c.t.r6);
        EXPECT_FLOAT_EQ(t.r7, c.t.r7);
        EXPECT_FLOAT_EQ(t.r8, c.t.r8);
        EXPECT_FLOAT_EQ(t.r9, c.t.r9);
        EXPECT_FLOAT_EQ(t.filterLow, c.t.filterLow);
        EXPECT_FLOAT_EQ(t.filterHigh, c.t.filterHigh);
        EXPECT_FLOAT_EQ(t.filterBlend, c.t.filterBlend);
    }
}

TEST_F(SoundMixTest, MenusHoldTheSlowedTimeFaders)
{
    // Bit 0x100 is what holds A14 to A19 here. The battle bit also matters, as it brings the
    // target of A5 to 0 where slow time with a menu alone would keep the slow menu level.
    SoundState::SetBits(kSlow | kBattle | 0x100);
    SoundMix::SlowEnter();
    // The target is set although the fader is held, so the fade is ready to run once the menu
    // closes.
    EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(14)).GetTarget(), 1.0f);
    EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(4)).GetTarget(),
                    fixtures::SndEnvSampleBgm().musicLevelSlowMenu);
    for (int n : {5, 6, 7})
        EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(n)).GetTarget(), 0.0f) << n;
    // Read before any frame has run: the filter takes the menu value at once, without a fade.
    EXPECT_FLOAT_EQ(SoundMix::GetFilterLow(), fixtures::SndEnvSampleBgm().filterLowSlowMenu);
    Frames(30);
    EXPECT_EQ(A(6), 0.0f) << "the music faders move";
    // After 30 frames they have not moved, although their fades were started together with those
    // of the music faders.
    for (int n = 14; n <= 19; ++n)
        EXPECT_EQ(A(n), 0.0f) << n;
    // Without 0x100 the held fades run from the next frame on, with no second SlowEnter.
    SoundState::SetBits(kSlow | kBattle);
    Frames(1);
    EXPECT_GT(A(14), 0.0f);
    Frames(20);
    EXPECT_EQ(A(14), 1.0f);
    EXPECT_EQ(A(15), 1.0f);
    EXPECT_EQ(A(19), 1.0f);
    EXPECT_EQ(A(16), 0.0f);

    // Frozen: nothing moves, the hold does not count.
    SoundMix::SlowLeave();
    // The fade of SlowLeave is already running when the mix freezes. It needs no more than 3
    // frames, so it would be over if the 10 frozen ones counted.
    SoundMix::SetFrozen(1);
    Frames(10);
    EXPECT_EQ(A(14), 1.0f);
    SoundMix::SetFrozen(0);
    Frames(3);
    EXPECT_EQ(A(14), 0.0f);
}

TEST_F(SoundMixTest, LongBattleLeave)
{
    SoundState::SetBits(kBattle | kBattleMusic);
    SoundMix::BattleMusicEnter(true);
    // Long enough for the slow fades of a long enter to finish, so that the leave starts from
    // settled values.
    Frames(240);
    EXPECT_EQ(A(5), 0.0f);
    EXPECT_EQ(A(9), 1.0f);
    EXPECT_EQ(A(13), 1.0f);
    EXPECT_EQ(A(8), 1.0f);

    // A5 waits 100 frames and moves on the 101st.
    SoundState::SetBits(0);
    SoundMix::BattleMusicLeave(true);
    // The hold starts at 240 and counts down with the frames. While it runs, SlowLeave uses longer
    // fades.
    EXPECT_EQ(SoundMix::GetHoldCountdown(), 240);
    Frames(100);
    EXPECT_EQ(A(5), 0.0f);
    // A9 has no such wait and is already part of the way down while A5 is still in its delay.
    EXPECT_GT(A(9), 0.0f);
    EXPECT_LT(A(9), 1.0f);
    Frames(1);
    EXPECT_GT(A(5), 0.0f);

    // Slow time left within the hold: at least 120 frames, longer when the
    // running fade is.
    SoundState::SetBits(kSlow);
    SoundMix::SlowEnter();
    SoundState::SetBits(0);
    SoundMix::SlowLeave();
    // 101 of the 240 frames have passed, so the hold is still on. SlowEnter has replaced the long
    // fade of A6 with a shorter one, and the minimum of 120 applies.
    EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(6)).Remaining(), 120.0f);
    SoundMix::BattleMusicLeave(true);
    Frames(10);
    SoundMix::SlowLeave();
    // The new leave gives A6 240 frames, of which 10 have run. The 230 left are more than 120, so
    // SlowLeave keeps them instead of cutting the fade short.
    EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(6)).Remaining(), 230.0f);
    Frames(240);
    EXPECT_EQ(SoundMix::GetHoldCountdown(), 0);
    SoundMix::SlowLeave();
    // With the hold used up, slow time ends in its normal 3 frames.
    EXPECT_FLOAT_EQ(SoundMix::Fader(SoundMix::MixFaderA(6)).Remaining(), 3.0f);
}

TEST_F(SoundMixTest, CategoriesAndMasters)
{
    // Categories are 0 to 3, so 4 is ignored and touches no fader, while -1 below means all four.
    SoundMix::FadeCategory(4, 0.0f, 0, SoundFader::kFromCurrent, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(A(k), 1.0f) << k;
    SoundMix::FadeCategory(-1, 0.5f, 0, SoundFader::kFromCurrent, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(A(k), 0.5f) << k;
    // The delay comes as a float and loses its fraction: 2.7 becomes 2 frames. Only the category
    // named gets it.
    SoundMix::FadeCategory(2, 0.0f, 10, SoundFader::kFromCurrent, 2.7f);
    EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(2)).GetDelay(), 2);
    EXPECT_EQ(SoundMix::Fader(SoundMix::MixFaderA(1)).GetDelay(), 0);
    SoundMix::FadeSeMaster(0.0f, 0, SoundFader::kFromCurrent);
    SoundMix::FadeBgmMaster(0.25f, 0, SoundFader::kFromCurrent);
    EXPECT_EQ(SoundMix::Get(SoundMix::seMaster), 0.0f);
    EXPECT_EQ(SoundMix::Get(SoundMix::bgmMaster), 0.25f);
    SoundMix::PartialDuckEnter();
    Frames(30);
    EXPECT_EQ(A(11), 0.75f);
    // Init must undo the duck as well: A11 returns to 1, not to the 0.75 it was left at.
    SoundMix::Init();
    EXPECT_EQ(A(11), 1.0f);
    EXPECT_EQ(A(8), 0.0f);
    EXPECT_EQ(SoundMix::GetFilterHigh(), 48000.0f);
}

// The log starts with the situation bits at byte 0 and the entry count at byte 4, with entries
// from byte 8. Since the log is a global that the rig does not reset, it is zeroed both before and
// after.
TEST(SavedSoundState, BattleMusicAndTheBattleBit)
{
    std::uint8_t* log = gGameProgress.checkpoint.soundState;
    const std::size_t size = sizeof gGameProgress.checkpoint.soundState;
    std::memset(log, 0, size);
    auto put = [&](std::size_t at, std::uint32_t v) { std::memcpy(log + at, &v, 4); };
    put(0, 0x11);
    put(4, 1);
    put(8, 2);
    const float level = 1.0f;
    std::memcpy(log + 16, &level, 4);
    EXPECT_EQ(SavedSoundStateHasMusic(0x01), 0) << "no battle saved";
    // No music bank answers for battle tracks yet.
    EXPECT_EQ(SavedSoundStateHasMusic(0x11), 0);
    // A count from a damaged save reads no further than the log's entries.
    put(4, 0x7FFFFFFF);
    EXPECT_EQ(SavedSoundStateHasMusic(0x11), 0);
    SavedSoundStateClearBattle();
    // Only the battle bit 0x10 is removed: 0x11 becomes 0x01.
    EXPECT_EQ(SavedSoundStateBits(), 0x01u);
    std::memset(log, 0, size);
}

TEST(SoundLevelMeter, LevelsFallAndPeaksHold)
{
    SoundLevelMeter::Startup();
    EXPECT_FALSE(SoundLevelMeter::IsShown());
    const float loud[6] = {1, 0.5f, 0, 0, 0, 0};
    const float quiet[6] = {};
    SoundLevelMeter::Feed(loud, quiet);
    // A rise is taken at once, in decibels: 1 gives 0, 0.5 gives 20 * log10(0.5) = -6.02, and
    // silence stops at the floor of -96.
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).level, 0.0f);
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).peak, 0.0f);
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).hold, SoundLevelMeter::kPeakHoldFrames);
    EXPECT_NEAR(SoundLevelMeter::Get(0, 1).level, -6.0206f, 1e-3f);
    EXPECT_EQ(SoundLevelMeter::Get(1, 0).level, -96.0f);
    for (int i = 0; i < 30; ++i)
        SoundLevelMeter::Feed(quiet, quiet);
    // 30 frames * 2/3 dB = 20 dB below the start.
    EXPECT_NEAR(SoundLevelMeter::Get(0, 0).level, -20.0f, 1e-3f) << "falls 2/3 dB a frame";
    for (int i = 30; i < SoundLevelMeter::kPeakHoldFrames; ++i)
        SoundLevelMeter::Feed(quiet, quiet);
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).peak, 0.0f) << "held 180 frames";
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).hold, 0);
    SoundLevelMeter::Feed(quiet, quiet);
    // Once the hold reaches 0 the peak falls too, but at 1/6 dB a frame, a quarter of the level's
    // speed. The whole 96 dB takes it 576 frames, well within the 2000 fed next.
    EXPECT_NEAR(SoundLevelMeter::Get(0, 0).peak, -0.16666667f, 1e-6f);
    for (int i = 0; i < 2000; ++i)
        SoundLevelMeter::Feed(quiet, quiet);
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).level, -96.0f);
    EXPECT_EQ(SoundLevelMeter::Get(0, 0).peak, -96.0f);

    struct cBar {
        float decibel, length;
    };
    // The scale widens towards the top: 10 dB is worth 10 units up to -40, 20 units up to -20 and
    // 30 units up to 0. Below -60 the bar is empty. The second argument multiplies the length, so
    // -30 dB gives 2 * 40 = 80.
    for (const cBar b : {cBar{-70, 0}, cBar{-60, 0}, cBar{-50, 10}, cBar{-40, 20}, cBar{-30, 40}, cBar{-20, 60},
                         cBar{-10, 90}, cBar{0, 120}})
        EXPECT_FLOAT_EQ(SoundLevelMeter::BarLength(b.decibel, 2.0f), 2.0f * b.length) << b.decibel;
    SoundLevelMeter::SetEnabled(true);
    EXPECT_TRUE(SoundLevelMeter::IsShown());
    SoundLevelMeter::Step();
    // Shutdown hides the meter by itself, without a call to SetEnabled(false).
    SoundLevelMeter::Shutdown();
    EXPECT_FALSE(SoundLevelMeter::IsShown());
}

} // namespace
