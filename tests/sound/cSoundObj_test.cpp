// Playing sounds over writer-made banks: the silent loop, stopping and
// fading, distance attenuation and its override, the Doppler shift, pause
// bits and holds (prepared, delayed, spaced), and a start without a record.

#include "sound/SoundManagerRig.h"

#include "camera/CameraManager.h"
#include "fixtures/SndEnvWriter.h"
#include "obj/cObj.h"
#include "sound/SoundApi.h"
#include "sound/SoundCuePlayer.h"
#include "sound/SoundRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using soundtest::CueOf;

namespace {

// Plays cues from small written banks through the sound manager and checks what each sound hands
// to its player. A test sets up its records, starts a sound with Start(), changes faders,
// positions or global state, and calls Update() to step the sound by one frame. Results are read
// both from the sound and from the player's requests, so a value that is computed but never passed
// on is caught as well. Mix faders, output mode, state bits and camera words are shared by all
// tests, so a test that changes them puts them back.
class cSoundObjTest : public soundtest::cSoundManagerTest {
protected:
    // Goes through the manager by bank name, as game code would, and then looks up the object
    // behind the returned id. An id of 0 means that nothing was started and gives null, so callers
    // check the result before using it.
    cSoundObj* Start(cSoundBank* bank, std::int32_t cue, const SoundPlayParam& p = {})
    {
        const std::uint32_t id = SoundManager::Play(bank->Name(), cue, p);
        return id != 0 ? SoundOf(bank, id) : nullptr;
    }
};

// Three things must hold together for the pause: the record has 0x40, the volume is zero and the
// sound is not tagged. Cue 1 lacks 0x40 and goes on playing silently.
TEST_F(cSoundObjTest, SilentLoopPausesAtZeroUnlessTagged)
{
    cSoundBank* bank = Bank("em0030", {CueOf(0, 0x40), CueOf(1)});
    ASSERT_NE(bank, nullptr);
    struct Case {
        std::int32_t cue;
        bool tagged;
        bool pauses;
    };
    const Case cases[] = {{0, false, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue * 10 + c.tagged);
        SoundPlayParam p;
        p.flags = c.tagged ? SoundPlayParam::kTagged : 0;
        cSoundObj* s = Start(bank, c.cue, p);
        ASSERT_NE(s, nullptr);
        // A fade over zero frames takes effect at once, so a single update is enough to see the
        // volume at zero.
        s->Fade(0.0f, 0.0f, SoundFader::kFromCurrent);
        s->Update();
        EXPECT_EQ(s->Volume(), 0.0f);
        EXPECT_EQ((s->PauseBits() & cSoundObj::kSilentLoop) != 0, c.pauses);
        EXPECT_EQ(s->Player()->IsPauseRequested(), c.pauses);
        s->Fade(1.0f, 0.0f, SoundFader::kFromCurrent);
        s->Update();
        // The pause is undone by the volume alone. The sound was held and not stopped, so it is
        // still alive and continues.
        EXPECT_EQ(s->PauseBits(), 0u);
        EXPECT_FALSE(s->Player()->IsPauseRequested());
        EXPECT_TRUE(s->IsAlive());
    }
}

// A running fade-out cannot be restarted, lengthened or reversed, but a stop over zero frames
// still cuts it short.
TEST_F(cSoundObjTest, StopFadesOnceAndZeroStopsAtOnce)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1)});
    ASSERT_NE(bank, nullptr);
    cSoundObj* s = Start(bank, 1);
    ASSERT_NE(s, nullptr);
    s->Stop(30.0f);
    EXPECT_NE(s->Options() & cSoundObj::kStopAtZero, 0u);
    EXPECT_FLOAT_EQ(s->VolumeFader().Remaining(), 30.0f);
    for (int i = 0; i < 10; ++i)
        s->Update();
    // A second fade-out and a fade are ignored while the first runs.
    s->Stop(30.0f);
    s->Fade(1.0f, 5.0f, SoundFader::kFromCurrent);
    // Ten of the 30 frames have run. The second Stop() would have put this back to 30, and the
    // Fade() would have made it 5 with a target of 1.
    EXPECT_FLOAT_EQ(s->VolumeFader().Remaining(), 20.0f);
    EXPECT_EQ(s->VolumeFader().GetTarget(), 0.0f);
    EXPECT_FALSE(s->Player()->IsStopRequested());
    s->Stop(0.0f);
    EXPECT_TRUE(s->Player()->IsStopRequested());
    EXPECT_FALSE(s->IsAlive());

    // The fade-out's end asks the player to stop.
    cSoundObj* t = Start(bank, 1);
    ASSERT_NE(t, nullptr);
    t->Stop(3.0f);
    // One update more than the three frames of the fade, so its end has surely been handled.
    for (int i = 0; i < 4; ++i)
        t->Update();
    EXPECT_TRUE(t->Player()->IsStopRequested());
}

// NaN compares false with everything, so a test such as "frames <= 0" does not catch it. It must
// be treated like zero.
TEST_F(cSoundObjTest, StopOverNaNFramesStopsAtOnce)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1)});
    ASSERT_NE(bank, nullptr);
    cSoundObj* s = Start(bank, 1);
    ASSERT_NE(s, nullptr);
    s->Stop(std::nanf(""));
    EXPECT_TRUE(s->Player()->IsStopRequested()) << "a fade of NaN frames would never end";
    EXPECT_FALSE(s->IsAlive());
}

// The volume is the square root of what is left of the range: at 10 of 20 that is sqrt(1 - 0.5),
// about 0.707. An override takes the place of that remainder, so 0.25 gives 0.5 at any distance. A
// negative override means none. A maximum of zero silences the sound instead of removing the
// limit.
TEST_F(cSoundObjTest, DistanceAttenuatesUpToTheMaximumOrTheOverride)
{
    struct Case {
        const char* what;
        float maxDistance;
        float distance;
        float override;
        std::uint32_t flags;
        float volume;
        // Expected NearResult(), which is not the volume: "half way" has 1 here at a volume of
        // 0.707, and the 0x1 record has 0 here at full volume.
        float near;
    };
    const Case cases[] = {
        {"beyond the maximum", 20.0f, 30.0f, -1.0f, 0, 0.0f, 0.0f},
        {"override 0.25", 20.0f, 30.0f, 0.25f, 0, 0.5f, 1.0f},
        {"override ignores distance", 20.0f, 2.0f, 0.25f, 0, 0.5f, 1.0f},
        {"half way", 20.0f, 10.0f, -1.0f, 0, std::sqrt(0.5f), 1.0f},
        {"no maximum", 0.0f, 5.0f, -1.0f, 0, 0.0f, 0.0f},
        {"as a control", 20.0f, 30.0f, -1.0f, 0x1, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the bank of the previous row, so that the same name can be used again with a
        // changed record.
        SoundManager::Shutdown();
        fixtures::SdxCue cue = CueOf(1, c.flags);
        cue.maxDistance = c.maxDistance;
        cSoundBank* bank = Bank("em0030", {cue});
        ASSERT_NE(bank, nullptr);
        // The listener stands at (0, 0, 1).
        const D3DXVECTOR4 at(c.distance, 0.0f, 1.0f, 1.0f);
        SoundPlayParam p;
        p.position = &at;
        p.distanceOverride = c.override;
        cSoundObj* s = Start(bank, 1, p);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Kind3d(), cSoundObj::kFixed);
        // The distance is still measured when an override decides the volume.
        EXPECT_FLOAT_EQ(s->Distance(), c.distance);
        // The first volume must be right before any update, or the sound would begin with one
        // frame at the wrong level.
        EXPECT_NEAR(s->Volume(), c.volume, 1e-6f);
        EXPECT_NEAR(s->NearResult(), c.near, 1e-6f);
        s->Update();
        EXPECT_NEAR(s->Volume(), c.volume, 1e-6f);
        EXPECT_NEAR(s->Player()->RequestCopy().pairs[kCuePairVolume][1], c.volume, 1e-6f);
    }
}

// The directivity takes the distance in x/z: a source straight above the
// listener is heard all round.
TEST_F(cSoundObjTest, DirectivityFollowsTheHorizontalDistance)
{
    const fixtures::Bytes se = fixtures::BuildSndEnvSe({}); // range 10, full directivity 1
    SoundEnv::SetTables(se.data(), static_cast<std::uint32_t>(se.size()), nullptr, 0);
    const int mode = SoundOutputModeGet();
    fixtures::SdxCue cue = CueOf(1);
    // Far beyond all distances used here, so no source falls out of earshot.
    cue.maxDistance = 100.0f;
    cSoundBank* bank = Bank("em0030", {cue});
    ASSERT_NE(bank, nullptr);
    struct Case {
        int mode;
        D3DXVECTOR4 at; // the listener stands at (0, 0, 1)
        float factor;
    };
    const Case cases[] = {
        {2, {0.0f, 6.0f, 1.0f, 1.0f}, 0.0f},
        {2, {3.0f, 8.0f, 1.0f, 1.0f}, 0.3f},
        {1, {0.0f, 4.0f, 7.0f, 1.0f}, 0.6f},
        {0, {0.0f, 6.0f, 1.0f, 1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        SoundOutputModeSet(c.mode);
        SoundPlayParam p;
        p.position = &c.at;
        cSoundObj* s = Start(bank, 1, p);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->DistanceFactor(), c.factor, 1e-5f);
        s->Update();
        EXPECT_NEAR(s->DistanceFactor(), c.factor, 1e-5f);
        s->Stop(0.0f);
    }
    // The output mode and the environment tables are global, and the table bytes die with this
    // test, so both are put back here.
    SoundOutputModeSet(mode);
    SoundEnv::SetTables(nullptr, 0, nullptr, 0);
}

// The shift is the ratio of (5.6775 + v) to (5.6775 - v), less one, times 1200. It is linear in
// the ratio and not a logarithm. Here v is half the distance moved towards the listener in one
// step, and negative when moving away.
TEST_F(cSoundObjTest, ApproachingRaisesThePitchByTheDopplerShift)
{
    fixtures::SdxCue cue = CueOf(1);
    cue.doppler = 1.0f;
    cue.maxDistance = 1000.0f;
    fixtures::SdxCue flat = cue;
    // A copy of the first record with the same Doppler setting, so only its 3D kind can explain
    // why its pitch stays at zero.
    flat.number = 2;
    flat.kind3d = 0;
    cSoundBank* bank = Bank("em0030", {cue, flat});
    ASSERT_NE(bank, nullptr);
    D3DXVECTOR4 at(100.0f, 0.0f, 1.0f, 1.0f);
    SoundPlayParam p;
    p.position = &at;
    cSoundObj* s = Start(bank, 1, p);
    cSoundObj* f = Start(bank, 2, p);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(f, nullptr);
    // No motion at the start.
    EXPECT_EQ(s->Pitch(), 0.0f);
    struct Step {
        float move;
        float cents;
    };
    const float up = (6.1775f / 5.1775f - 1.0f) * 1200.0f;
    // A step of 20 would give v = 10, more than the base speed, and turn the ratio negative. It is
    // held at half the base speed, 2.83875, which makes the ratio 3 and the shift 2400.
    const float fast = ((5.6775f + 2.83875f) / (5.6775f - 2.83875f) - 1.0f) * 1200.0f;
    const float away = ((5.6775f - 0.5f) / (5.6775f + 0.5f) - 1.0f) * 1200.0f;
    // The repeated step shows that steady motion keeps the same shift instead of adding to it, and
    // the zero step that the shift goes as soon as the source stands still.
    const Step steps[] = {{1.0f, up}, {1.0f, up}, {0.0f, 0.0f}, {-1.0f, away}, {20.0f, fast}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.move);
        // Moves along x towards the listener. The steps add up to 21 of the starting 100, so the
        // source never passes it.
        at.x -= st.move;
        s->SetPosition(&at, -1.0f);
        f->SetPosition(&at, -1.0f);
        s->Update();
        f->Update();
        EXPECT_NEAR(s->Pitch(), st.cents, 0.01f);
        EXPECT_EQ(f->Pitch(), 0.0f);
        EXPECT_EQ(f->Kind3d(), cSoundObj::kFlat);
    }
    // Checks the formula against a worked value: 6.1775 / 5.1775 is about 1.1931, and 0.1931 times
    // 1200 is about 231.8.
    EXPECT_NEAR(up, 231.8f, 0.05f);
    EXPECT_NEAR(s->Player()->RequestCopy().pairs[kCuePair3][0], fast, 0.01f);
}

// The hold bits are independent, and the player runs only when none is left. The delay runs out by
// itself, while the start hold waits for StartPrepared().
TEST_F(cSoundObjTest, PreparedDelayedAndSpacedSoundsWaitOutTheHolds)
{
    // Flag 0x4 puts the record under both the scene pause and the class 2 hold, which the loop
    // below relies on.
    fixtures::SdxCue cue = CueOf(1, 0x4);
    cue.interval = 5;
    cSoundBank* bank = Bank("em0030", {cue});
    ASSERT_NE(bank, nullptr);
    SoundPlayParam p;
    p.flags = SoundPlayParam::kStartHeld;
    p.delay = 5.0f;
    cSoundObj* s = Start(bank, 1, p);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PauseBits(), cSoundObj::kStartHold | cSoundObj::kDelayHold);
    EXPECT_TRUE(s->Player()->IsPauseRequested());
    EXPECT_EQ(s->SpacingCounter(), 0);

    struct Phase {
        const char* what;
        void (cSoundObj::*enter)();
        void (cSoundObj::*leave)();
    };
    // Both holds must freeze the delay and the spacing counter alike, so they go through the same
    // steps by member pointer.
    const Phase holds[] = {{"class 2", &cSoundObj::HoldClass2, &cSoundObj::ReleaseClass2},
                           {"scene pause", &cSoundObj::PauseClass, &cSoundObj::ResumeClass}};
    for (const Phase& h : holds) {
        SCOPED_TRACE(h.what);
        const float delay = s->Delay();
        const std::int32_t counter = s->SpacingCounter();
        (s->*h.enter)();
        for (int i = 0; i < 3; ++i)
            s->Update();
        EXPECT_EQ(s->Delay(), delay);
        EXPECT_EQ(s->SpacingCounter(), counter);
        (s->*h.leave)();
        s->Update();
        // Time goes on from where it stopped: the delay is 4 after the first hold and 3 after the
        // second, and the counter is 1 and then 2.
        EXPECT_EQ(s->Delay(), delay - 1.0f);
        EXPECT_EQ(s->SpacingCounter(), counter + 1);
    }
    // Uses up the 3 frames of delay that the two rounds above have left.
    for (int i = 0; i < 3; ++i)
        s->Update();
    EXPECT_EQ(s->Delay(), 0.0f);
    // The delay has cleared its own bit, yet the sound stays paused because it has not been
    // released.
    EXPECT_EQ(s->PauseBits(), cSoundObj::kStartHold);
    EXPECT_TRUE(s->Player()->IsPauseRequested());
    // The prepared sound is found by bank name and cue, and the same object is let go; the
    // returned id shows that no new sound was started.
    EXPECT_EQ(SoundManager::StartPrepared("em0030", 1), s->Id());
    EXPECT_EQ(s->PauseBits(), 0u);
    EXPECT_FALSE(s->Player()->IsPauseRequested());
}

// Flag 0x4 selects pausing over fading. Without it the scene pause does nothing and a class 2 hold
// only lowers the sound to the record's hold level.
TEST_F(cSoundObjTest, ScenePauseClassesFollowTheRecordFlags)
{
    fixtures::SdxCue held = CueOf(1, 0x4);
    // The same level as in the plain record, to show that it is ignored here: with 0x4 the hold
    // fades to 0 and not to 0.5.
    held.holdLevel = 0.5f;
    // Flag 0x1000 takes the sound out of the scene pause only; the class 2 hold still applies.
    fixtures::SdxCue exempt = CueOf(2, 0x4 | 0x1000);
    fixtures::SdxCue plain = CueOf(3);
    plain.holdLevel = 0.5f;
    cSoundBank* bank = Bank("em0030", {held, exempt, plain});
    ASSERT_NE(bank, nullptr);
    struct Case {
        std::int32_t cue;
        std::uint32_t pauseBits;
        std::uint32_t class2Bits;
        float class2Target;
    };
    const Case cases[] = {{1, cSoundObj::kScenePause, cSoundObj::kClass2Hold, 0.0f},
                          {2, 0, cSoundObj::kClass2Hold, 0.0f},
                          {3, 0, 0, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        cSoundObj* s = Start(bank, c.cue);
        ASSERT_NE(s, nullptr);
        s->PauseClass();
        EXPECT_EQ(s->PauseBits(), c.pauseBits);
        s->ResumeClass();
        EXPECT_EQ(s->PauseBits(), 0u);
        s->HoldClass2();
        EXPECT_EQ(s->PauseBits(), c.class2Bits);
        EXPECT_EQ(s->HoldFader().GetTarget(), c.class2Target);
        s->ReleaseClass2();
        EXPECT_EQ(s->PauseBits(), 0u);
        EXPECT_EQ(s->HoldFader().GetTarget(), 1.0f);
        // The way back is short for a sound that was paused, 3 frames, and slow for one that was
        // only lowered, 30 frames.
        EXPECT_FLOAT_EQ(s->HoldFader().Remaining(), c.class2Bits != 0 ? 3.0f : 30.0f);
    }
}

// A global pause is picked up by each sound in its own Update(), whereas muting reaches the
// running sounds within the SetMuted() call.
TEST_F(cSoundObjTest, GlobalPauseAndMuteHoldThePlayer)
{
    // Flag 0x200 on the second record exempts it from the global pause.
    cSoundBank* bank = Bank("em0030", {CueOf(1), CueOf(2, 0x200)});
    ASSERT_NE(bank, nullptr);
    cSoundObj* s = Start(bank, 1);
    cSoundObj* free = Start(bank, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(free, nullptr);
    SoundState::SetBits(SoundState::kPause);
    s->Update();
    free->Update();
    EXPECT_EQ(s->PauseBits(), cSoundObj::kGlobalPause);
    EXPECT_EQ(free->PauseBits(), 0u);
    // Started during the pause: never paused by it.
    cSoundObj* during = Start(bank, 1);
    ASSERT_NE(during, nullptr);
    // The exemption is stored in the sound as an option when it starts, so a menu sound begun
    // during the pause can be heard.
    EXPECT_NE(during->Options() & cSoundObj::kNoGlobalPause, 0u);
    EXPECT_EQ(during->PauseBits(), 0u);
    SoundState::SetBits(0);
    s->Update();
    EXPECT_EQ(s->PauseBits(), 0u);

    SoundManager::SetMuted(1);
    EXPECT_EQ(s->PauseBits(), cSoundObj::kMuted);
    const float level = s->VolumeFader().Get();
    // Unmuted, one update would move this fade by a tenth of its way, so an unchanged level shows
    // that the fader was not stepped.
    s->Fade(0.0f, 10.0f, SoundFader::kFromCurrent);
    s->Update();
    // Muted: the faders stand still.
    EXPECT_EQ(s->VolumeFader().Get(), level);
    SoundManager::SetMuted(0);
    EXPECT_EQ(s->PauseBits(), 0u);
}

// A followed position is taken over in a step of its own, by FollowSource() for one sound or
// FollowSources() for all. Update() then works from the stored copy.
TEST_F(cSoundObjTest, FollowsItsObjectUntilTheObjectIsReleased)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1), CueOf(2)});
    ASSERT_NE(bank, nullptr);
    cObj object;
    // The fourth row of the world matrix holds the translation. This one is 4 to the side of the
    // listener at (0, 0, 1).
    object.Root().world._41 = 4.0f;
    object.Root().world._42 = 0.0f;
    object.Root().world._43 = 1.0f;
    SoundPlayParam p;
    p.source = &object;
    cSoundObj* s = Start(bank, 1, p);
    cSoundObj* other = Start(bank, 2, p);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(s->Kind3d(), cSoundObj::kFollows);
    EXPECT_FLOAT_EQ(s->Distance(), 4.0f);
    // The update job takes the object's new place; the sound worker's step
    // reads only what it took, never the object the objects' frame moves.
    object.Root().world._41 = 6.0f;
    s->FollowSource();
    s->Update();
    EXPECT_FLOAT_EQ(s->Position()[0], 6.0f);
    // No follow step comes after this move, so the update must still see 6.
    object.Root().world._41 = 8.0f;
    s->Update();
    EXPECT_FLOAT_EQ(s->Position()[0], 6.0f);
    SoundManager::FollowSources();
    EXPECT_FLOAT_EQ(s->Position()[0], 8.0f);
    // Moved back without a follow step; the sound started further down takes its first position
    // from here.
    object.Root().world._41 = 6.0f;
    EXPECT_TRUE(s->FollowsObject(&object));

    // Detached by the manager: fixed where it was.
    SoundManager::DetachObject(&object);
    EXPECT_EQ(s->Kind3d(), cSoundObj::kFixed);
    EXPECT_EQ(s->Source(), nullptr);
    // The detach reaches all sounds on the object, not just the first one found.
    EXPECT_EQ(other->Source(), nullptr);

    // Released with the object: the reference clears itself and the sound
    // keeps the last position.
    cSoundObj* t = Start(bank, 1, p);
    ASSERT_NE(t, nullptr);
    object.ReleaseAll();
    EXPECT_EQ(t->Source(), nullptr);
    // Far from the last position of 6, so any further reading of the object would show up in the
    // check below.
    object.Root().world._41 = 50.0f;
    t->Update();
    EXPECT_EQ(t->Kind3d(), cSoundObj::kFixed);
    EXPECT_FLOAT_EQ(t->Position()[0], 6.0f);
    EXPECT_TRUE(t->IsAlive());

    // Stopping by object reaches only its followers.
    cSoundObj* u = Start(bank, 2, p);
    ASSERT_NE(u, nullptr);
    SoundManager::StopOnObject(&object, 0.0f);
    EXPECT_TRUE(u->Player()->IsStopRequested());
    EXPECT_FALSE(t->Player()->IsStopRequested());
}

// The final volume is a product of factors held between 0 and 1. Each row moves one factor from
// its neutral value, so the expected number is that factor alone: a record volume of 3 ends as 1,
// and a 0x8 record outside slow time as 0.
TEST_F(cSoundObjTest, VolumeChainMultipliesRecordFadersAndOptions)
{
    struct Case {
        const char* what;
        const char* bank;
        std::function<void(fixtures::SdxCue&, SoundPlayParam&)> setUp;
        float volume;
    };
    // Sets a shared mix fader at once, without a fade. The next start picks the value up.
    const auto fader = [](int f, float v) { SoundMix::Fader(f).Set(v); };
    const Case cases[] = {
        {"base", "em0030",
         [](fixtures::SdxCue& c, SoundPlayParam&) {
             c.volume = 0.8f;
             c.volumeMode2 = 0.6f;
             SoundOutputModeSet(1);
         },
         0.8f},
        {"base in speaker mode 2", "em0030",
         [](fixtures::SdxCue& c, SoundPlayParam&) {
             c.volume = 0.8f;
             // Mode 2 takes this value instead of the base volume. The two are not multiplied,
             // which would give 0.48.
             c.volumeMode2 = 0.6f;
             SoundOutputModeSet(2);
         },
         0.6f},
        {"request volume", "em0030", [](fixtures::SdxCue&, SoundPlayParam& p) { p.volume = 0.25f; }, 0.25f},
        {"category", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             c.category = 1;
             // Category 1 reads the fader with its own index. The 0.1 on index 0 would show in the
             // result if the index were off by one.
             fader(SoundMix::MixFaderA(1), 0.5f);
             fader(SoundMix::MixFaderA(0), 0.1f);
         },
         0.5f},
        {"category outside the four", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // A category without a fader counts as 1. The low value on index 4, just past the
             // last category, must not be picked up.
             c.category = 9;
             fader(SoundMix::MixFaderA(4), 0.1f);
         },
         1.0f},
        {"partial duck", "em0030",
         [&](fixtures::SdxCue&, SoundPlayParam&) { fader(SoundMix::bgmDuckPartial, 0.5f); }, 0.5f},
        {"partial duck exempt", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // Flag 0x100 exempts the record from the partial duck, which halves the volume in the
             // row above.
             c.flags = 0x100;
             fader(SoundMix::bgmDuckPartial, 0.5f);
         },
         1.0f},
        {"secondary bank", "gm018a", [&](fixtures::SdxCue&, SoundPlayParam&) { fader(SoundMix::seFlaggedLevel, 0.5f); },
         0.5f},
        {"secondary bank, no echo flag", "gm018a",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // The bank's name brings the extra level in, and flag 0x400 on the record takes it
             // out again.
             c.flags = 0x400;
             fader(SoundMix::seFlaggedLevel, 0.5f);
         },
         1.0f},
        {"battle duck", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // The record gives the level at full duck and the fader how far the duck has gone: at
             // 1 the volume is the record's 0.5.
             c.battleDuck = 0.5f;
             fader(SoundMix::seDuckBattle, 1.0f);
         },
         0.5f},
        {"slow duck half way", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // Half way between no duck at 1 and the record's level of 0 is 0.5.
             c.slowDuck = 0.0f;
             fader(SoundMix::seDuckSlow, 0.5f);
         },
         0.5f},
        {"slow only, outside slow time", "em0030", [](fixtures::SdxCue& c, SoundPlayParam&) { c.flags = 0x8; }, 0.0f},
        {"world slow at full depth", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             c.worldSlowPitch = -1.0f;
             // The volume goes down as this fader goes up: 1 - 0.75 leaves 0.25.
             fader(SoundMix::seDuckWorldSlow, 0.75f);
         },
         0.25f},
        {"effect master", "em0030", [&](fixtures::SdxCue&, SoundPlayParam&) { fader(SoundMix::seMaster, 0.5f); }, 0.5f},
        {"master ignored", "em0030",
         [&](fixtures::SdxCue&, SoundPlayParam& p) {
             // The request and not the record skips the master here, so the same cue may be played
             // either way.
             p.flags = SoundPlayParam::kIgnoreMaster;
             fader(SoundMix::seMaster, 0.5f);
         },
         1.0f},
        {"music master", "em0030",
         [&](fixtures::SdxCue& c, SoundPlayParam&) {
             // Flag 0x2 moves the record to the music master. The effect master at 0.1 would show
             // if it were still multiplied in.
             c.flags = 0x2;
             fader(SoundMix::seMaster, 0.1f);
             fader(SoundMix::bgmMaster, 0.5f);
         },
         0.5f},
        {"effect option volume", "em0030", [](fixtures::SdxCue&, SoundPlayParam&) { SoundEnv::SetSeOptionVolume(0.5f); },
         0.5f},
        {"clamped", "em0030", [](fixtures::SdxCue& c, SoundPlayParam&) { c.volume = 3.0f; }, 1.0f},
    };
    const int mode = SoundOutputModeGet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Banks, faders and option volumes outlast a row, so all are brought back to neutral
        // before the next one changes its own.
        SoundManager::Shutdown();
        SoundOutputModeSet(mode);
        SoundMix::Init();
        SoundEnv::SetSeOptionVolume(1.0f);
        SoundEnv::SetBgmOptionVolume(1.0f);
        fixtures::SdxCue cue = CueOf(1);
        SoundPlayParam p;
        // Must come before Bank(), which writes the record into a table; a later change to the cue
        // would not reach the sound.
        c.setUp(cue, p);
        cSoundBank* bank = Bank(c.bank, {cue});
        ASSERT_NE(bank, nullptr);
        cSoundObj* s = Start(bank, 1, p);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->Volume(), c.volume, 1e-6f);
        s->Update();
        EXPECT_NEAR(s->Volume(), c.volume, 1e-6f);
    }
    SoundOutputModeSet(mode);
    SoundMix::Init();
    SoundEnv::SetSeOptionVolume(1.0f);
}

// Each slow fader scales its own record value and the two are added: 1.0 * 100 + 0.5 * 40 = 120. A
// lock takes out only the first part and leaves 20.
TEST_F(cSoundObjTest, PitchFollowsTheSlowFadersUnlessTheModeLocksIt)
{
    fixtures::SdxCue cue = CueOf(1);
    cue.slowPitch = 100.0f;
    cue.worldSlowPitch = 40.0f;
    cSoundBank* bank = Bank("em0030", {cue});
    ASSERT_NE(bank, nullptr);
    cObj object;
    SoundManager::Hooks hooks;
    hooks.refuseEventCues = [] { return false; };
    hooks.echoCount = [] { return 0; };
    hooks.inBackground = [] { return false; };
    // The lock hook answers for one object only, so mode 2 can be tested with a locked and an
    // unlocked sound.
    hooks.pitchLocked = [&](const cObj* o) { return o == &object; };
    SoundManager::SetHooks(hooks);
    SoundMix::Fader(SoundMix::sePitchSlow).Set(1.0f);
    SoundMix::Fader(SoundMix::sePitchWorldSlow).Set(0.5f);
    struct Case {
        int mode;
        bool onObject;
        float cents;
    };
    // Modes 1 and 4 lock all sounds, mode 2 only those whose object the hook names, and modes 0
    // and 3 none, even on that object.
    const Case cases[] = {{0, false, 120.0f}, {1, false, 20.0f}, {4, false, 20.0f}, {3, false, 120.0f},
                          {2, false, 120.0f}, {2, true, 20.0f},  {0, true, 120.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.onObject);
        SoundManager::SetStateMode(c.mode);
        SoundPlayParam p;
        p.source = c.onObject ? &object : nullptr;
        cSoundObj* s = Start(bank, 1, p);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->Pitch(), c.cents);
        s->Update();
        EXPECT_FLOAT_EQ(s->Player()->RequestCopy().pairs[kCuePair3][0], c.cents);
        s->Stop(0.0f);
    }
    // The rooms set the mode through the game sound API.
    for (const Case& c : {Case{4, false, 20.0f}, Case{0, false, 120.0f}}) {
        SCOPED_TRACE(c.mode);
        SoundSetStateMode(c.mode);
        cSoundObj* s = Start(bank, 1, SoundPlayParam{});
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->Pitch(), c.cents);
        s->Stop(0.0f);
    }
    SoundManager::SetStateMode(0);
}

// The narrow band needs flag 0x10 on the record and the camera in the region, and slow time
// cancels it. Each of the last three rows takes away one of these conditions.
TEST_F(cSoundObjTest, MuffledBandInTheCameraRegionOutsideSlowTime)
{
    cSoundBank* bank = Bank("em0030", {CueOf(1, 0x10), CueOf(2)});
    ASSERT_NE(bank, nullptr);
    // A reference into the main camera itself, so writes take effect at once and the saved word
    // has to be restored at the end.
    std::uint32_t& region = CameraManager::MainCamera().areaWords[0];
    const std::uint32_t saved = region;
    struct Case {
        std::int32_t cue;
        bool inRegion;
        std::uint32_t state;
        bool muffled;
    };
    const Case cases[] = {{1, true, 0, true},   {1, false, 0, false}, {1, true, SoundState::kSlow, false},
                          {2, true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue * 10 + c.inRegion);
        // Only the top bit marks the region; the other bits of the word are kept as they were.
        region = c.inRegion ? saved | 0x80000000u : saved & ~0x80000000u;
        SoundState::SetBits(c.state);
        cSoundObj* s = Start(bank, c.cue);
        ASSERT_NE(s, nullptr);
        s->Update();
        const SoundCuePlayerParams r = s->Player()->RequestCopy();
        // The two values are the lower and upper edge of the band: 0.1 to 0.6 when muffled,
        // otherwise the full range from 0.
        EXPECT_FLOAT_EQ(r.pairs[kCuePairBand][0], c.muffled ? 0.1f : 0.0f);
        EXPECT_FLOAT_EQ(r.pairs[kCuePairBand][1], c.muffled ? 0.6f : SoundCuePlayerParams::kBandTop);
        s->Stop(0.0f);
    }
    region = saved;
    SoundState::SetBits(0);
}

// Start() is called directly on a local object, so the failure shows in the sound itself and not
// as an id of 0 from the manager.
TEST_F(cSoundObjTest, StartFailsWithoutARecord)
{
    cSoundBank* bank = Bank("em0030", {CueOf(2)});
    ASSERT_NE(bank, nullptr);
    // Cues 1 and 3 lie on either side of the one record, -1 is negative and 70000 does not fit in
    // 16 bits.
    const std::int32_t cues[] = {1, 3, -1, 70000};
    for (std::int32_t cue : cues) {
        SCOPED_TRACE(cue);
        cSoundObj s;
        SoundPlayParam p;
        EXPECT_FALSE(s.Start(bank->Table(), bank->CueSheet(), cue, p, false));
        EXPECT_EQ(s.Player(), nullptr);
        // With no player the sound counts as finished, so it is not left waiting for an end that
        // never comes.
        EXPECT_TRUE(s.IsFinished());
    }
    EXPECT_EQ(SoundManager::CountSounds(), 0);
}

} // namespace
