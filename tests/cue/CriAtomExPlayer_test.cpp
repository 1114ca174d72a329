// AtomEx players end to end on the offline output: a cue reached through a
// link into a second cue sheet is heard sample for sample, two waves of one
// start begin in the same mixer block, the status follows the playbacks,
// the player's refusals and sound objects.

#include "CueHarness.h"
#include "cue/CriAtomExSoundObject.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/ParameterSet.h"
#include "cue/Sequencer.h"

#include <functional>

using namespace cuetest;
using namespace fixtures;

namespace {

// The square root of one half: the share of a centred mono wave that reaches the left speaker.
constexpr float kCentre = 0.70710677f;
constexpr std::uint32_t kFrames = 4800;

class CueExPlayer : public cCueTest {
protected:
    // Passes of one output block each until the player leaves PREP and
    // PLAYING; the statuses seen, each once in order.
    std::vector<int> PlayOut(CriAtomExPlayerHn p, int limit = 100)
    {
        std::vector<int> seen = {criAtomExPlayer_GetStatus(p)};
        for (int i = 0; i < limit; ++i) {
            Pass(1, 17);
            const int s = criAtomExPlayer_GetStatus(p);
            // Only neighbouring statuses are compared, so one that came back after another would
            // be listed again and fail the caller's comparison.
            if (s != seen.back())
                seen.push_back(s);
            if (s != CRIATOMEXPLAYER_STATUS_PREP && s != CRIATOMEXPLAYER_STATUS_PLAYING)
                break;
        }
        return seen;
    }
};

TEST_F(CueExPlayer, LinkedCueIsHeardWholeAndTogether)
{
    struct cCase {
        const char* name;
        std::int32_t cue;
        float gain;
    };
    // The second sheet holds the sound: cue 50 plays its first wave, cue 51 the synth that refers
    // to both waves.
    AcbSpec other = WaveSheet(2, kFrames, "other");
    AcbSynth both;
    both.refs = {{1, 0}, {1, 1}};
    other.synths = {both};
    other.cues = {AcbCueOf(50, 1, 0), AcbCueOf(51, 2, 0)};
    AcbSpec first = WaveSheet(1, kFrames, "first");
    // Cue 1 goes through link 0 to cue 50 and cue 2 through link 1 to cue 51, so the first sheet's
    // own wave is not used by either.
    first.outsideLinks = {{50, 0}, {51, 0}};
    first.cues = {AcbCueOf(1, 5, 0), AcbCueOf(2, 5, 1)};
    // The sheet with the links is loaded before the sheet they lead to, so a link only has to be
    // resolvable by the time the cue is started.
    CriAtomExAcbHn acb = Load(first);
    Load(other);
    CriAtomExPlayerHn p = Player();
    // Gain 2 holds only if both waves begin on the same frame; with any offset, different samples
    // would be added and the comparison below would fail.
    for (const cCase& c : {cCase{"a wave of the other sheet", 1, 1.0f}, cCase{"two waves of one start", 2, 2.0f}}) {
        SCOPED_TRACE(c.name);
        // Throws away the output collected so far, so the second case does not find the first
        // one's wave.
        Platform::AudioOutput().TakeOffline();
        criAtomExPlayer_SetCueId(p, acb, c.cue);
        const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
        ASSERT_NE(id, kCriAtomExInvalidPlaybackId) << messages_.Text();
        EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_PREP);
        EXPECT_EQ(PlayOut(p), (std::vector<int>{CRIATOMEXPLAYER_STATUS_PREP, CRIATOMEXPLAYER_STATUS_PLAYING,
                                                CRIATOMEXPLAYER_STATUS_PLAYEND}));
        EXPECT_EQ(criAtomExPlayback_GetStatus(id), CRIATOMEXPLAYBACK_STATUS_REMOVED);
        // Two further passes after PLAYEND, so that the silence behind the wave is recorded too.
        Pass(2, 17);
        const std::vector<float> left = Speaker(Platform::AudioOutput().TakeOffline(), 0);
        std::size_t at = 0;
        // The number of silent frames before the sound is not fixed, so the first non-zero frame
        // is taken as the start. This needs a test wave whose first value is not 0.
        while (at < left.size() && left[at] == 0.0f)
            ++at;
        // Checked before the loop, which would otherwise read past the end of a recording that is
        // too short.
        ASSERT_GE(left.size(), at + kFrames);
        for (std::uint32_t i = 0; i < kFrames; ++i)
            ASSERT_NEAR(left[at + i], c.gain * kCentre * PcmTestValue(0, i), 1e-5f) << i;
        // Exactly zero, with no tolerance: nothing may be heard after the last frame of the wave.
        for (std::size_t i = at + kFrames; i < left.size(); ++i)
            ASSERT_EQ(left[i], 0.0f) << i;
        // PLAYEND stays until Stop is called, which then gives STOP at once, without a pass. The
        // same player goes on to the next case.
        criAtomExPlayer_Stop(p);
        EXPECT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_STOP);
    }
    EXPECT_EQ(messages_.Text(), "");
}

// Stopped while playing: the status holds two passes after the last
// playback is gone and is STOP on the third. Destroying a playing player
// returns with everything it held given back.
TEST_F(CueExPlayer, StopGraceAndDestroyWhilePlaying)
{
    // Ten times the usual length, so that the wave cannot run out by itself before the stop and
    // the destroy below.
    AcbSpec s = WaveSheet(1, kFrames * 10);
    s.cues = {AcbCueOf(1, 1, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    criAtomExPlayer_SetCueId(p, acb, 1);
    const CriAtomExPlaybackId id = criAtomExPlayer_Start(p);
    Pass(5, 17);
    ASSERT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_PLAYING);
    criAtomExPlayer_Stop(p);
    // The pass in which the playback was first seen as REMOVED. Statuses are collected from that
    // same pass on, so after[0] belongs to it and the third entry comes two passes later.
    int gone = -1;
    std::vector<int> after;
    for (int i = 0; i < 50 && after.size() < 3; ++i) {
        Pass(1, 17);
        if (gone < 0 && criAtomExPlayback_GetStatus(id) == CRIATOMEXPLAYBACK_STATUS_REMOVED)
            gone = i;
        if (gone >= 0)
            after.push_back(criAtomExPlayer_GetStatus(p));
    }
    EXPECT_EQ(after, (std::vector<int>{CRIATOMEXPLAYER_STATUS_PLAYING, CRIATOMEXPLAYER_STATUS_PLAYING,
                                       CRIATOMEXPLAYER_STATUS_STOP}));

    // Counted while nothing plays, as the number to get back to once the player is destroyed.
    const std::int32_t freeInfos = ExPlaybackInfos::FreeInfos();
    // Needs no new SetCueId: the cue set before the stop is still in place.
    criAtomExPlayer_Start(p);
    Pass(3, 17);
    ASSERT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_PLAYING);
    // No Stop and no pass come first, so destroying has to end the playback and return its info by
    // itself.
    Destroy(p);
    EXPECT_EQ(ExPlaybackInfos::FreeInfos(), freeInfos);
    EXPECT_EQ(SoundPlayer::Count(), 0);
    EXPECT_EQ(messages_.Text(), "");
}

// Taking the settings away brings every player up to date first: one whose
// sheet went with its playbacks no longer says it is playing.
TEST_F(CueExPlayer, UnregisteringSettingsUpdatesThePlayers)
{
    Settings(fixtures::AcfSampleSpec());
    AcbSpec s = WaveSheet(1, kFrames * 10);
    s.cues = {AcbCueOf(1, 1, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    criAtomExPlayer_SetCueId(p, acb, 1);
    criAtomExPlayer_Start(p);
    Pass(5, 17);
    ASSERT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_PLAYING);
    // The sheet is released while its cue is playing, and the playback goes with it.
    Release(acb);
    // No pass runs between the release and the status check, so the new status can only come from
    // these two calls. It is PLAYEND and not STOP, as nobody stopped the player.
    criAtomEx_UnregisterAcf();
    // The test has unregistered the settings itself, so the harness's flag is brought into line.
    acf_ = false;
    EXPECT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_PLAYEND);
    EXPECT_EQ(messages_.Text(), "");
}

TEST_F(CueExPlayer, RefusalsAndParameters)
{
    AcfSpec acf;
    // Control 3 is stored as parameter 1000 + 3, which is the 1003 looked up in the table below.
    acf.aisacControlNames = {{"Distance", 3}};
    Settings(acf);
    AcbSpec s = WaveSheet(1, 480);
    s.cues = {AcbCueOf(1, 1, 0)};
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    struct cCase {
        const char* name;
        std::function<void()> call;
        const char* message;
        // The parameter to read back after the call, or 0xFFFF for none. An expected value of -1
        // means the parameter was never set, as that is what v holds before GetFloat.
        std::uint16_t parameter;
        float value;
    };
    // The cases share one player and run in order: starting without a cue has to come before the
    // case that sets one. Bus 7 is stored as parameter 94 + 7 = 101, and bus 8 must leave 102
    // unset. The AISAC value 1.5 is cut to 1.0.
    const std::vector<cCase> cases = {
        {"start without a cue", [&] { EXPECT_EQ(criAtomExPlayer_Start(p), kCriAtomExInvalidPlaybackId); },
         "W2010021604:Need to set data before starting playback.", 0xFFFF, 0.0f},
        {"bus send 8", [&] { criAtomExPlayer_SetParameter94(p, 8, 0.5f); }, "E2010031813", 102, -1.0f},
        {"bus send 7", [&] { criAtomExPlayer_SetParameter94(p, 7, 0.5f); }, nullptr, 101, 0.5f},
        {"AISAC control above 1", [&] { criAtomExPlayer_SetAisacControlByName(p, "Distance", 1.5f); }, nullptr,
         1003, 1.0f},
        {"AISAC control not in the settings", [&] { criAtomExPlayer_SetAisacControlByName(p, "Height", 0.5f); },
         "E2010032512:Specified AISAC control name 'Height' is not found.", 0xFFFF, 0.0f},
        {"send matrix out of range", [&] { criAtomExPlayer_SetParameter12(p, 8, 0, 1.0f); }, "E2010030900",
         0xFFFF, 0.0f},
        {"cue id not in the sheet",
         [&] {
             criAtomExPlayer_SetCueId(p, acb, 7);
             EXPECT_EQ(criAtomExPlayer_Start(p), kCriAtomExInvalidPlaybackId);
         },
         "E2010040101:Can not find specified cue ID. (Specified ID is '7'.)", 0xFFFF, 0.0f},
        {"null player", [&] { criAtomExPlayer_Stop(nullptr); }, "E2010021537", 0xFFFF, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        c.call();
        if (c.message) {
            EXPECT_TRUE(messages_.Has(c.message)) << messages_.Text();
            // The refusal is the first thing said.
            ASSERT_FALSE(messages_.Lines().empty());
            // Later lines may follow from the same call, but the expected text has to be in the
            // first one.
            EXPECT_NE(messages_.Lines().front().find(c.message), std::string::npos) << messages_.Text();
        } else {
            EXPECT_EQ(messages_.Text(), "");
        }
        if (c.parameter != 0xFFFF) {
            float v = -1.0f;
            p->set->GetFloat(c.parameter, &v);
            EXPECT_EQ(v, c.value);
        }
        // Holds for each case, as no call in the table gets a playback started.
        EXPECT_EQ(criAtomExPlayer_GetStatus(p), CRIATOMEXPLAYER_STATUS_STOP);
    }
}

TEST_F(CueExPlayer, SoundObjectsHoldAPlayerOnce)
{
    CriAtomExSoundObjectHn a = criAtomExSoundObject_Create(nullptr, nullptr, 0);
    CriAtomExSoundObjectHn b = criAtomExSoundObject_Create(nullptr, nullptr, 0);
    ASSERT_TRUE(a && b) << messages_.Text();
    CriAtomExPlayerHn p = Player();
    struct cCase {
        const char* name;
        std::function<void()> call;
        std::string messages;
        std::int32_t inA, inB;
    };
    // Each row starts from the membership the row before it left. After "added" the player is in
    // a, so adding it to b or deleting it from b is refused and the counts stay 1 and 0.
    const std::vector<cCase> cases = {
        {"added", [&] { criAtomExSoundObject_AddPlayer(a, p); }, "", 1, 0},
        {"added to a second object", [&] { criAtomExSoundObject_AddPlayer(b, p); },
         "E2013061212:A player can not be added to multiple sound objects.\n"
         "E2013061253:Failed to add the player to the sound object.\n",
         1, 0},
        {"deleted from the other object", [&] { criAtomExSoundObject_DeletePlayer(b, p); },
         "E2013061217:The player has been added to an other sound object.\n"
         "E2013061218:Failed to delete the player from the sound object.\n",
         1, 0},
        {"deleted", [&] { criAtomExSoundObject_DeletePlayer(a, p); }, "", 0, 0},
        {"deleted again", [&] { criAtomExSoundObject_DeletePlayer(a, p); },
         "E2013061216:The player has not been added to any sound object.\n"
         "E2013061218:Failed to delete the player from the sound object.\n",
         0, 0},
        {"added to the second", [&] { criAtomExSoundObject_AddPlayer(b, p); }, "", 0, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.Clear();
        c.call();
        // The full text is compared, so a refusal must give its reason first and then the general
        // failure, and a success must say nothing.
        EXPECT_EQ(messages_.Text(), c.messages);
        EXPECT_EQ(criAtomExSoundObject_GetNumPlayers(a), c.inA);
        EXPECT_EQ(criAtomExSoundObject_GetNumPlayers(b), c.inB);
        // Joining an object puts its parameter set outside the player's own, and leaving takes it
        // away again. The player is in one object at most, so testing inA first is enough.
        EXPECT_EQ(p->set->Outer(), c.inA ? criAtomExSoundObject_GetParameterSet(a)
                                         : c.inB ? criAtomExSoundObject_GetParameterSet(b) : nullptr);
    }
    // The object goes first: the player is left in none.
    criAtomExSoundObject_Destroy(b);
    EXPECT_EQ(p->soundObject, nullptr);
    criAtomExSoundObject_Destroy(a);
}

} // namespace
