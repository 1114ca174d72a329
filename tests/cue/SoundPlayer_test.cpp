// Sound voices and sound players on the offline output: voice-limit
// groups, silent modes and virtual voices, the parameters a voice applies,
// playback states, ids, pause time, the time limit, statuses, and the
// pools. The server steps run on a clock the test moves.

#include "PlayerTest.h"
#include "cue/CriAtom.h"
#include "cue/CueParameterPool.h"
#include "cue/ParameterSet.h"
#include "cue/SoundPlayer.h"
#include "cue/SoundVoice.h"
#include "cue/VoicePool.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"

#include <memory>

using namespace cuetest;
using namespace fixtures;

namespace {

// Plays two generated waves from an in-memory bank through a four-voice PCM pool and checks what
// players, playbacks and voices report. A test makes players with Sound, starts them and moves
// time with Step or Run, so nothing depends on the real clock. A change to a running playback goes
// into its parameter set and is handed over with UpdatePlayback. Group limits and the item pools
// are shared by the players, which is why tests count free entries and stop their sounds.
constexpr int kRate = 8000;
// Ids of the bank's entries, which AddWave looks up: the long wave lasts 10 s and the short one
// 100 ms.
constexpr std::uint32_t kLongWave = 1, kShortWave = 2;

// A player together with the parameter set it reads and the memory that holds the set. The fixture
// destroys the player first, then the set, and the memory last.
struct cSound {
    SoundPlayer player;
    std::vector<std::uint64_t> work;
    ParameterSet* set = nullptr;
};

class CueSoundPlayer : public cPlayerTest {
protected:
    void SetUp() override
    {
        // The base must run first: it installs the allocator and starts the runtime that the bank
        // and the pool need.
        cPlayerTest::SetUp();
        PcmTestSpec s;
        s.rate = kRate;
        s.frames = 10 * kRate;
        AwbSpec bank;
        bank.entries.push_back({kLongWave, BuildPcmTest(s)});
        // The same spec is reused with fewer frames: 8000 / 10 = 800 frames, or 100 ms.
        s.frames = kRate / 10;
        bank.entries.push_back({kShortWave, BuildPcmTest(s)});
        image_ = BuildAwb(bank);
        // The image is a member, so its bytes stay valid until the bank is released in TearDown.
        awb_ = criAtomAwb_LoadFromMemory(image_.data(), std::int32_t(image_.size()), nullptr, 0);
        ASSERT_NE(awb_, nullptr);
        Pool(4);
        messages_.Clear();
    }
    void TearDown() override
    {
        // Players go before the bank and the pool they play from. The base TearDown comes last,
        // because it shuts the runtime down and expects no heap block to be left.
        for (auto& s : sounds_) {
            s->player.Destroy();
            s->set->Destroy();
        }
        sounds_.clear();
        criAtomAwb_Release(awb_);
        cPlayerTest::TearDown();
    }

    // A sound player with its own set, one slot of the wave per entry.
    cSound& Sound(std::vector<std::uint32_t> waves = {kLongWave})
    {
        auto s = std::make_unique<cSound>();
        // Counted in 64-bit words for alignment, with one extra to cover the remainder: 100 bytes
        // would give 13 words, or 104 bytes. The three numbers must match those passed to
        // Construct.
        s->work.resize(ParameterSet::WorkSize(55, 8, 4) / 8 + 1);
        s->set = ParameterSet::Construct(55, 8, 4, s->work.data(), s->work.size() * 8);
        SoundPlayer::Create(0, &s->player);
        s->player.SetParameters(s->set);
        for (std::uint32_t w : waves) {
            const std::int32_t i = s->player.AddWave(awb_, w);
            // The slot needs a format that the pool accepts, and Pool creates its voices for PCM
            // only.
            s->player.SetSlotFormat(i, Platform::kMaskPcm);
            s->player.SetSlotChannels(i, 1);
            s->player.SetSlotSamplingRate(i, kRate);
        }
        // Held by pointer so that the returned reference stays valid when later calls make the
        // vector grow.
        sounds_.push_back(std::move(s));
        return *sounds_.back();
    }

    // One server step of ms on the test's clock: the sound players, the
    // Atom pass, the sound players again without time.
    void Step(int ms = 10)
    {
        // The clock counts microseconds, so a step of 10 ms adds 10000.
        now_ += std::uint64_t(ms) * 1000;
        criAtomEx_Lock();
        SoundPlayer::ExecuteAll(now_, std::uint64_t(ms) * 1000);
        criAtomEx_Unlock();
        // Runs outside the lock, which is held only around the two sound player passes.
        AtomServerBegin();
        criAtomEx_Lock();
        // Lets the players see what the Atom pass changed. The elapsed time is 0 because the first
        // call has already counted this step.
        SoundPlayer::ExecuteAll(now_, 0);
        criAtomEx_Unlock();
        AtomServerEnd();
    }
    void Run(int ms, int step = 10)
    {
        // Rounds up to whole steps: Run(25) makes three steps of 10 ms.
        for (int t = 0; t < ms; t += step)
            Step(step);
    }
    // Steps until the playback plays (at most a second).
    bool UntilPlaying(cSound& s, std::int32_t id)
    {
        for (int i = 0; i < 100; ++i) {
            if (s.player.GetPlaybackStatus(id) == kSoundPlaying)
                return true;
            Step();
        }
        return false;
    }
    SoundVoice* VoiceOf(cSound& s, std::int32_t id, int number = 0)
    {
        // An unknown id has no playback, so the loop is skipped and the result is null.
        ComplexInfo* c = s.player.Playback(id);
        for (CriListNode* n = c ? c->elements.head : nullptr; n; n = n->next) {
            // The cast relies on the list node being at the very start of SoundElement.
            auto* e = reinterpret_cast<SoundElement*>(n);
            // Matches the element's own number and not its position in the list, as the two can
            // differ when a slot was refused.
            if (e->number == number)
                return e->voice;
        }
        return nullptr;
    }

    Bytes image_;
    CriAtomAwbHn awb_ = nullptr;
    std::vector<std::unique_ptr<cSound>> sounds_;
    std::uint64_t now_ = 1000000;
};

TEST_F(CueSoundPlayer, VoiceLimitGroups)
{
    struct cCase {
        const char* name;
        int priority, method;
        bool created, olderTaken;
    };
    const cCase cases[] = {
        {"equal priority, method 0", 10, 0, true, true},
        {"equal priority, method 1", 10, 1, false, false},
        {"higher priority, method 0", 20, 0, true, true},
        {"higher priority, method 1", 20, 1, true, true},
    };
    // Group 0 may hold two voices and group 1 none.
    const std::int32_t limits[] = {2, 0};
    ASSERT_TRUE(SoundVoice::SetGroupLimits(2, limits));
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t ids[2];
        cSound* held[2];
        for (int i = 0; i < 2; ++i) {
            cSound& s = Sound();
            // Parameter 129 carries the priority: both older voices get 10, and the third gets the
            // value from the case.
            s.set->ApplySigned(kParam129, 10);
            s.player.SetSlotGroup(0, 0);
            ids[i] = s.player.Start();
            ASSERT_GE(ids[i], 0) << messages_.Text();
            held[i] = &s;
        }
        EXPECT_EQ(SoundVoice::GlobalGroup(0)->count, 2);
        cSound& third = Sound();
        third.set->ApplySigned(kParam129, c.priority);
        third.player.SetSlotGroup(0, 0);
        third.player.SetSlotVoiceControlMethod(0, c.method);
        // The group is full, so the third voice gets in only by taking the place of the one
        // started first. Method 0 allows that at equal priority, method 1 only at a higher one.
        // The count stays 2 either way.
        const std::int32_t id = third.player.Start();
        EXPECT_EQ(id >= 0, c.created);
        EXPECT_EQ(!held[0]->player.IsElementAlive(ids[0], 0), c.olderTaken);
        EXPECT_TRUE(held[1]->player.IsElementAlive(ids[1], 0));
        EXPECT_EQ(SoundVoice::GlobalGroup(0)->count, 2);
        // Ends the voices at once, with no server step, so that the next case finds the group
        // empty. The players themselves stay until TearDown.
        for (auto& s : sounds_)
            SoundPlayer_StopWithoutRelease(s->player);
        EXPECT_EQ(SoundVoice::GlobalGroup(0)->count, 0);
    }
    messages_.Clear();
    cSound& refused = Sound();
    refused.player.SetSlotGroup(0, 1);
    EXPECT_EQ(refused.player.Start(), -1);
    EXPECT_TRUE(messages_.Has("W2011012702:Specified group is limiting the number of voices to 0.")) << messages_.Text();
    // No such group was set up, so this start fails with an error, while the limit of 0 above gave
    // only a warning.
    refused.player.SetSlotGroup(0, 99);
    EXPECT_EQ(refused.player.Start(), -1);
    EXPECT_TRUE(messages_.Has("E2009120702:Invalid group number."));
    EXPECT_FALSE(SoundVoice::SetGroupLimits(99, limits));
    EXPECT_TRUE(messages_.Has("E2010022701"));
}

TEST_F(CueSoundPlayer, ParkedVoicesComeBackWhereTheyWouldBe)
{
    struct cCase {
        int mode;
        std::int64_t minMs, maxMs;
    };
    // Mode 2 resumes 3 s (plus the 500 ms offset) in; mode 3 starts over
    // (at the offset).
    const cCase cases[] = {{2, 3480, 3800}, {3, 500, 800}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mode);
        cSound& s = Sound();
        // Parameter 131 chooses the silent mode and parameter 110 the start offset in
        // milliseconds.
        s.set->SetUnsigned(131, static_cast<std::uint32_t>(c.mode));
        s.set->SetUnsigned(110, 500);
        const std::int32_t id = s.player.Start();
        ASSERT_GE(id, 0) << messages_.Text();
        ASSERT_TRUE(UntilPlaying(s, id)) << messages_.Text();
        SoundVoice* v = VoiceOf(s, id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->FirstStart(), c.mode == 2 ? 0 : v->FirstStart());
        // Playback time includes the 500 ms offset. Taking it off leaves the time played so far,
        // for example 520 - 500 = 20 ms.
        const std::int64_t startedAt = s.player.GetPlaybackTime(id) - 500;
        s.set->SetFloat(kParamVolume, 0.0f);
        // Hands the changed set to the running playback; the step that follows then parks the
        // voice.
        s.player.UpdatePlayback(id);
        Step();
        EXPECT_TRUE(v->Parked());
        // A parked voice gives up its pool slot but stays alive, so it can ask for a slot again
        // later.
        EXPECT_EQ(v->Slot(), nullptr);
        EXPECT_TRUE(v->IsAlive());
        // Brings the total to 3000 ms: the time already played, the 10 ms step above and this run.
        // With 20 ms played it runs 2970 ms.
        Run(3000 - 10 - static_cast<int>(startedAt));
        s.set->SetFloat(kParamVolume, 1.0f);
        s.player.UpdatePlayback(id);
        // Player is null until the voice has a pool slot again, so it is tested before its status.
        // The loop gives up after 100 steps.
        for (int i = 0; i < 100 && !(v->Player() && v->Player()->GetStatus() == kAtomPlayerPlaying); ++i)
            Step();
        ASSERT_NE(v->Player(), nullptr) << messages_.Text();
        EXPECT_FALSE(v->Parked());
        EXPECT_GE(v->Player()->GetTime(), c.minMs);
        EXPECT_LE(v->Player()->GetTime(), c.maxMs);
        SoundPlayer_StopWithoutRelease(s.player);
    }
}

TEST_F(CueSoundPlayer, ParkedPastItsLengthEndsUnheard)
{
    pools_[0]->Capacity();
    cSound& quiet = Sound();
    quiet.set->SetUnsigned(131, 2);
    // Parameter 111 limits the playing time, here to 1000 ms, well short of the 10 s wave.
    quiet.set->SetUnsigned(111, 1000);
    quiet.set->SetFloat(kParamVolume, 0.0f);
    const std::int32_t id = quiet.player.Start();
    ASSERT_GE(id, 0) << messages_.Text();
    SoundVoice* v = VoiceOf(quiet, id);
    ASSERT_NE(v, nullptr);
    // Silent from the start, the voice is parked by Start itself, before any server step.
    EXPECT_TRUE(v->Parked());
    // Time goes on for a parked voice: after 1500 ms the limit of 1000 has passed, so the playback
    // ends and its voice is returned.
    Run(1500);
    EXPECT_EQ(quiet.player.PlaybackCount(), 0);
    EXPECT_EQ(quiet.player.GetPlaybackStatus(id), kSoundPlayEnd);
    EXPECT_EQ(SoundVoice::InUseCount(), 0);
}

TEST_F(CueSoundPlayer, SilentModeOneEndsAtSilence)
{
    struct cCase {
        float volume;
        bool ends;
    };
    // The threshold lies between these two volumes: 0.00001 is -100 dB and counts as silence,
    // 0.0001 is -80 dB and plays on.
    const cCase cases[] = {{0.00001f, true}, {0.0001f, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.volume);
        cSound& s = Sound();
        s.set->SetUnsigned(131, 1);
        const std::int32_t id = s.player.Start();
        // The voice has to be playing first, so that the volume change is what ends it.
        ASSERT_TRUE(UntilPlaying(s, id)) << messages_.Text();
        s.set->SetFloat(kParamVolume, c.volume);
        s.player.UpdatePlayback(id);
        Run(30);
        EXPECT_EQ(s.player.PlaybackCount() == 0, c.ends);
        SoundPlayer_StopWithoutRelease(s.player);
    }
}

TEST_F(CueSoundPlayer, ParametersReachThePlayer)
{
    // The pitch below asks for 2400 cents, which would be a ratio of 4. The limit of 1200 cents
    // holds it at 2^(1200 / 1200) = 2.
    ASSERT_TRUE(SoundVoice::SetMaxPitch(1200.0f));
    cSound& s = Sound();
    s.set->SetFloat(kParamPitch, 2400.0f);
    s.set->SetFloat(kParamVolume, 0.5f);
    s.set->SetFloat(130, 0.5f);
    s.set->SetUnsigned(kParamFilterType, 3);
    s.set->SetFloat(kParamFilterFrequency, 0.25f);
    s.set->SetFloat(kParamBandLow, 0.1f);
    s.set->SetFloat(kParamBusSend + 1, 0.3f);
    s.set->SetFloat(103, 0.2f);
    s.set->SetFloat(122, 0.7f);
    const std::int32_t id = s.player.Start();
    ASSERT_TRUE(UntilPlaying(s, id)) << messages_.Text();
    SoundVoice* v = VoiceOf(s, id);
    ASSERT_NE(v->Player(), nullptr);
    EXPECT_FLOAT_EQ(v->Player()->FrequencyRatio(), 2.0f);
    // The volume and parameter 130 multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(v->SentVolume(), 0.25f);
    const SoundVoiceEffects& e = v->Effects();
    EXPECT_TRUE(e.biquadOn);
    // The voice numbers its filter types differently from the parameter: 3 in the set arrives as
    // 2.
    EXPECT_EQ(e.biquadType, 2);
    EXPECT_TRUE(e.bandPassOn);
    // The send of 0.3 and the 0.2 in parameter 103 add up to 0.5.
    EXPECT_FLOAT_EQ(e.sends[1], 0.5f);
    EXPECT_TRUE(e.effect18On);
    EXPECT_FLOAT_EQ(e.effect18[2], 0.7f);
    // Mute bits make the third factor 0.
    s.player.SetElementMute(id, 0, 0x4, 0, true);
    Step();
    EXPECT_FLOAT_EQ(v->SentVolume(), 0.0f);
    EXPECT_FALSE(SoundVoice::SetMaxPitch(-1.0f));
    EXPECT_TRUE(messages_.Has("E2011051101"));
}

TEST_F(CueSoundPlayer, PlaybacksAndTheirIds)
{
    const std::int32_t limits[] = {2, 0};
    ASSERT_TRUE(SoundVoice::SetGroupLimits(2, limits));
    cSound& s = Sound({kLongWave, kLongWave, kLongWave});
    // A refused slot does not stop the others: the playback starts with elements 0 and 2, and
    // element 1 is simply absent.
    s.player.SetSlotGroup(1, 1);  // refused: limit 0
    const std::int32_t id = s.player.Start();
    ASSERT_GE(id, 0) << messages_.Text();
    // Playback ids are odd, so id + 1 below cannot belong to a playback.
    EXPECT_EQ(id & 1, 1);
    EXPECT_TRUE(s.player.IsElementAlive(id, 0));
    EXPECT_FALSE(s.player.IsElementAlive(id, 1));
    EXPECT_TRUE(s.player.IsElementAlive(id, 2));
    EXPECT_EQ(s.player.Playback(id)->elements.count, 2);
    EXPECT_EQ(s.player.GetPlaybackStatus(id), kSoundPreparing);
    ASSERT_TRUE(UntilPlaying(s, id));
    EXPECT_EQ(s.player.GetStatus(), kSoundPlaying);
    // Frees the playback and its voices at once. The id is dead from then on: a second call
    // returns false and the time reads -1.
    EXPECT_TRUE(s.player.FreePlayback(id));
    EXPECT_FALSE(s.player.FreePlayback(id));
    EXPECT_EQ(s.player.GetPlaybackTime(id), -1);
    EXPECT_EQ(s.player.Playback(id + 1), nullptr);
    EXPECT_EQ(s.player.Playback(-1), nullptr);
    EXPECT_EQ(SoundVoice::InUseCount(), 0);
}

TEST_F(CueSoundPlayer, PlaybackTime)
{
    cSound& s = Sound();
    s.set->SetUnsigned(111, 5000);
    const std::int32_t id = s.player.Start();
    ASSERT_TRUE(UntilPlaying(s, id));
    Run(1000);
    const std::int64_t before = s.player.GetPlaybackTime(id);
    // The tolerance of 20 ms allows for two server steps.
    EXPECT_NEAR(before, 1000, 20);
    SoundPlayer_PausePlayback(s.player, id, true);
    // Two seconds pass on the clock, but a paused playback does not count them.
    Run(2000);
    EXPECT_NEAR(s.player.GetPlaybackTime(id), before, 20);
    EXPECT_TRUE(VoiceOf(s, id)->Player()->IsPaused());
    SoundPlayer_PausePlayback(s.player, id, false);
    Run(1000);
    EXPECT_NEAR(s.player.GetPlaybackTime(id), before + 1000, 20);
    EXPECT_FALSE(s.player.Playback(id)->timeUp);
    // About 2000 ms have been counted so far, so 3100 more go past the limit of 5000. The 10 s
    // wave would still have sound left.
    Run(3100);
    // 5000 ms of playing: the time is up and the voice ends.
    EXPECT_TRUE(s.player.PlaybackCount() == 0 || s.player.Playback(id)->timeUp);
}

TEST_F(CueSoundPlayer, StatusAfterTheEnd)
{
    cSound& s = Sound({kShortWave});
    EXPECT_EQ(s.player.GetStatus(), kSoundStop);
    const std::int32_t id = s.player.Start();
    ASSERT_GE(id, 0);
    // The 100 ms wave ends by itself; the 200 steps only keep a failure from looping forever.
    for (int i = 0; i < 200 && s.player.PlaybackCount() > 0; ++i)
        Step();
    EXPECT_EQ(s.player.PlaybackCount(), 0);
    EXPECT_EQ(s.player.GetStatus(), kSoundPlayEnd);
    EXPECT_EQ(s.player.GetPlaybackStatus(id), kSoundPlayEnd);
    // The player keeps reporting the end of play until Stop takes it back to the stopped status.
    SoundPlayer_Stop(s.player);
    EXPECT_EQ(s.player.GetStatus(), kSoundStop);

    struct cCase {
        std::int64_t in;
        std::int32_t stored;
        bool warns;
    };
    // The start time is stored in 32 bits: 2147483647 still fits, anything larger is cut to it
    // with a warning, and negative values are kept as they are.
    const cCase cases[] = {{2147483647LL, 2147483647, false}, {2147483648LL, 2147483647, true},
                           {5000000000LL, 2147483647, true}, {-5, -5, false}};
    for (const cCase& c : cases) {
        // Cleared for each case, so that a warning from an earlier one is not found again.
        messages_.Clear();
        s.player.SetStartTime(c.in);
        EXPECT_EQ(s.player.StartTime(), c.stored);
        EXPECT_EQ(messages_.Has("W2010082701:start_time_ms needs to be less than 2147483648."), c.warns);
    }
}

TEST_F(CueSoundPlayer, StoppedPlaybacksEndThroughTheirVoices)
{
    cSound& s = Sound();
    const std::int32_t id = s.player.Start();
    ASSERT_TRUE(UntilPlaying(s, id));
    // Unlike SoundPlayer_StopWithoutRelease, this lets the voices finish over the next server
    // steps, hence the loop. The final status is stopped, not ended.
    SoundPlayer_Stop(s.player);
    for (int i = 0; i < 50 && s.player.PlaybackCount() > 0; ++i)
        Step();
    EXPECT_EQ(s.player.PlaybackCount(), 0);
    EXPECT_EQ(s.player.GetStatus(), kSoundStop);
    EXPECT_EQ(SoundVoice::InUseCount(), 0);
}

TEST_F(CueSoundPlayer, PoolsAndTheirLimits)
{
    const CueParameterPoolConfig& c = CueParameterPool::Config();
    EXPECT_EQ(c.num_parameters, 64);
    EXPECT_EQ(c.num_items, 16);
    EXPECT_EQ(c.categories, 4);
    // Nothing is in use yet, so these are the full sizes. The later checks compare with them to
    // show that everything came back.
    EXPECT_EQ(CueParameterPool::FreeParameters(), 64);
    EXPECT_EQ(CueParameterPool::FreeHierarchyItems(), 320);
    EXPECT_EQ(CueParameterPool::FreePlayingItems(), 32);

    // A copy of a hierarchy list takes as many items as are free.
    std::vector<CueHierarchyItem*> taken;
    // Takes 318 of the 320 items, so a copy of three entries finds only two free.
    while (CueParameterPool::FreeHierarchyItems() > 2)
        taken.push_back(CueParameterPool::AllocateHierarchyItem());
    CriList source, target;
    // The link is part of the item, so an item can be in only one list at a time.
    for (int i = 0; i < 3; ++i)
        CriList_PushBack(&source, &taken[std::size_t(i)]->link);
    CueParameterPool::CopyHierarchyList(&target, source);
    EXPECT_EQ(target.count, 2);
    EXPECT_TRUE(messages_.Has("W2012092605:Can not allocate work of hierarchy item."));
    CueParameterPool::FreeHierarchyList(&target);
    CueParameterPool::FreeHierarchyList(&source);
    // The first three items went back with the source list; starting at 3 avoids freeing them
    // twice.
    for (std::size_t i = 3; i < taken.size(); ++i)
        CueParameterPool::FreeHierarchyItem(taken[i]);
    EXPECT_EQ(CueParameterPool::FreeHierarchyItems(), 320);

    // Playing items: queued, committed, reclaimed once their voice is gone.
    CuePlayingItem* item = CueParameterPool::AllocatePlayingItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->state, 1u);
    // No voice is attached to the item, so the reclaim below takes it back straight away. The
    // pointer must not be used after that.
    item->type = kPlayingVoice;
    CueParameterPool::QueuePlayingItem(item);
    CueParameterPool::CommitPlayingItems(77);
    EXPECT_EQ(item->state, 2u);
    EXPECT_EQ(item->time, 77u);
    CueParameterPool::ReclaimPlayingItems();
    EXPECT_EQ(CueParameterPool::FreePlayingItems(), 32);

    // Slot infos run out with their warning.
    cSound& s = Sound({});
    int added = 0;
    while (s.player.AddSlot())
        ++added;
    EXPECT_EQ(added, 16);
    EXPECT_TRUE(messages_.Has("W2009120702:Can not allocate slot_info."));
    // A bad index hands the set back to the pool.
    ParameterSet* note = CueParameterPool::AllocateParameter();
    ASSERT_NE(note, nullptr);
    // The player takes over the set even when the index is bad, so the caller must not free it as
    // well.
    s.player.SetSlotParameters(99, note);
    EXPECT_EQ(CueParameterPool::FreeParameters(), 64);
    s.player.ClearSlots();
    EXPECT_EQ(SlotInfo_FreeCount(), 16);
}

TEST_F(CueSoundPlayer, ThePoolsStayWhilePlayersHoldEntries)
{
    cSound& s = Sound();
    ASSERT_GE(s.player.Start(), 0);
    // Taken while one playback is active. The refused calls below must leave both counts
    // unchanged.
    const std::int32_t freeComplexes = ComplexInfo_FreeCount(), freeSlots = SlotInfo_FreeCount();
    std::uint64_t work[64];
    EXPECT_FALSE(ComplexInfo::InitializePool(1, 4, work, sizeof(work))) << "laid out once";
    EXPECT_FALSE(SlotInfo_InitializePool(1, work, sizeof(work))) << "laid out once";
    // Both pools refuse to close while the player still holds entries from them.
    EXPECT_FALSE(ComplexInfo::FinalizePool());
    EXPECT_TRUE(messages_.Has("E2010031603:Remove all players before finalizing library."));
    EXPECT_FALSE(SlotInfo_FinalizePool());
    EXPECT_TRUE(messages_.Has("E2010031602:Remove all players before finalizing library."));
    EXPECT_EQ(ComplexInfo_FreeCount(), freeComplexes);
    EXPECT_EQ(SlotInfo_FreeCount(), freeSlots);
    EXPECT_GE(s.player.Start(), 0) << "the pools still serve";
    SoundPlayer_StopWithoutRelease(s.player);
    // Both playbacks are gone now, including the one already running when the count was taken, so
    // one more entry is free than before.
    EXPECT_EQ(ComplexInfo_FreeCount(), freeComplexes + 1);
}

} // namespace
