// Playback infos and beat sync on their own: ids and their refusal after
// reuse, exhaustion, subtree release, and the beats on which queued jobs
// run, wait for a preparing playback, or run at a release.

#include "CueHarness.h"
#include "cue/BeatSync.h"
#include "cue/ExPlaybackInfo.h"

#include <algorithm>
#include <vector>

using namespace cuetest;
using namespace fixtures;

namespace {

class CuePlaybackRecords : public cCueTest {
protected:
    void SetUp() override
    {
        cCueTest::SetUp();
        criAtomEx_Lock();
    }
    void TearDown() override
    {
        criAtomEx_Unlock();
        cCueTest::TearDown();
    }
};

TEST_F(CuePlaybackRecords, IdsExhaustionAndSubtrees)
{
    const std::int32_t n = ExPlaybackInfos::FreeInfos();
    const std::int32_t sounds = ExPlaybackInfos::FreeSounds();
    ASSERT_EQ(n, criAtomEx_GetConfig().max_virtual_voices);
    std::vector<ExPlaybackInfo*> all;
    for (std::int32_t i = 0; i < n; ++i)
        all.push_back(ExPlaybackInfos::Allocate());
    EXPECT_EQ(ExPlaybackInfos::Allocate(), nullptr);
    EXPECT_TRUE(messages_.Has("W2010030305:Can not allocate playback info.")) << messages_.Text();
    for (ExPlaybackInfo* i : all) {
        const std::int32_t id = ExPlaybackInfos::Id(i);
        EXPECT_EQ(id & 1, 1);
        EXPECT_EQ(ExPlaybackInfos::Find(id), i);
        ExPlaybackInfos::Free(i);
        EXPECT_EQ(ExPlaybackInfos::Find(id), nullptr);
    }
    all.clear();

    // A reused slot: the old id stays refused, the new one is found.
    ExPlaybackInfo* root = ExPlaybackInfos::Allocate();
    const std::int32_t old = ExPlaybackInfos::Id(root);
    ExPlaybackInfos::Free(root);
    for (ExPlaybackInfo* reused = nullptr; reused != root;) {
        reused = ExPlaybackInfos::Allocate();
        if (reused != root)
            all.push_back(reused);
    }
    EXPECT_EQ(ExPlaybackInfos::Find(old), nullptr);
    EXPECT_EQ(ExPlaybackInfos::Find(ExPlaybackInfos::Id(root)), root);
    for (ExPlaybackInfo* i : all)
        ExPlaybackInfos::Free(i);
    all.clear();

    // A tree of three levels with sounds: freeing the root frees it all.
    ExPlaybackInfo* child = ExPlaybackInfos::AllocateChild(root, "INSIDE_LINK");
    ExPlaybackInfo* grandchild = ExPlaybackInfos::AllocateChild(child, "INSIDE_LINK");
    ASSERT_TRUE(child && grandchild);
    EXPECT_EQ(grandchild->depth, 2);
    for (ExPlaybackInfo* i : {root, child, grandchild})
        EXPECT_TRUE(ExPlaybackInfos::AddSound(i, 7));
    EXPECT_EQ(ExPlaybackInfos::FreeInfos(), n - 3);
    EXPECT_EQ(ExPlaybackInfos::FreeSounds(), sounds - 3);
    ExPlaybackInfos::Free(root);
    EXPECT_EQ(ExPlaybackInfos::FreeInfos(), n);
    EXPECT_EQ(ExPlaybackInfos::FreeSounds(), sounds);
}

// A sound node freed twice goes back to the pool once: two later
// allocations get two nodes.
TEST_F(CuePlaybackRecords, ASoundFreedTwiceIsFreedOnce)
{
    const std::int32_t sounds = ExPlaybackInfos::FreeSounds();
    ExPlaybackSound* s = ExPlaybackInfos::AllocateSound();
    ASSERT_NE(s, nullptr);
    ExPlaybackInfos::FreeSound(s);
    ExPlaybackInfos::FreeSound(s);
    EXPECT_EQ(ExPlaybackInfos::FreeSounds(), sounds);
    std::vector<ExPlaybackSound*> all;
    while (ExPlaybackSound* t = ExPlaybackInfos::AllocateSound())
        all.push_back(t);
    std::vector<ExPlaybackSound*> distinct = all;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_EQ(std::int32_t(all.size()), sounds);
    for (ExPlaybackSound* t : all)
        ExPlaybackInfos::FreeSound(t);
    EXPECT_EQ(ExPlaybackInfos::FreeSounds(), sounds);
    messages_.Clear();
}

// 120 beats per minute, 4 beats per bar, mask 0x1: a queued stop runs on
// the first beat of a bar only (the look-ahead is 50 ms at 60 passes).
TEST_F(CuePlaybackRecords, BeatSyncRunsJobsOnMaskedBeats)
{
    struct cTick {
        std::int64_t timeMs;
        bool queue;
        int done;
    };
    const std::vector<cTick> ticks = {
        {0, true, 1},      // beat 0, the first bit seen
        {100, true, 0},    // still beat 0
        {460, false, 0},   // beat 1 (510 ms): not in the mask
        {1000, false, 0},  // beat 2
        {1940, false, 0},  // beat 3 (1990 ms)
        {1960, false, 1},  // beat 0 of the next bar (2010 ms)
        {2100, false, 0},
    };
    BeatSyncRecord* r = BeatSync::AllocateRecord();
    ASSERT_NE(r, nullptr);
    r->tempo = 120.0f;
    r->beatsPerBar = 4;
    r->mask = 0x1;
    const std::int32_t jobs = BeatSync::FreeJobs();
    std::vector<ExPlaybackInfo*> targets;
    for (const cTick& t : ticks) {
        SCOPED_TRACE(t.timeMs);
        ExPlaybackInfo* target = nullptr;
        if (t.queue) {
            target = ExPlaybackInfos::Allocate();
            target->beatSync = r;
            ExPlaybackInfos::Stop(target, true);
            EXPECT_FALSE(target->ended) << "queued, not stopped";
            target->beatSync = nullptr;
            targets.push_back(target);
        }
        EXPECT_EQ(BeatSync::Tick(r, t.timeMs), t.done);
        if (target && t.done) {
            EXPECT_TRUE(target->ended);
        }
    }
    EXPECT_EQ(BeatSync::FreeJobs(), jobs);
    BeatSync::Release(r);
    for (ExPlaybackInfo* i : targets)
        ExPlaybackInfos::Free(i);
}

// A start job waits while its playback prepares, holding the queue; the
// queue runs on the next masked beat once the playback plays. A release
// runs what is queued at once.
TEST_F(CuePlaybackRecords, BeatSyncWaitsForAPreparingPlayback)
{
    AcbSpec s = WaveSheet(1, kCueRate);
    s.cues = {AcbCueOf(1, 1, 0)};
    criAtomEx_Unlock();
    CriAtomExAcbHn acb = Load(s);
    CriAtomExPlayerHn p = Player();
    criAtomExPlayer_SetCueId(p, acb, 1);
    const CriAtomExPlaybackId prepared = criAtomExPlayer_Prepare(p);
    criAtomEx_Lock();
    ASSERT_EQ(criAtomExPlayback_GetStatus(prepared), CRIATOMEXPLAYBACK_STATUS_PREP);
    BeatSyncRecord* r = BeatSync::AllocateRecord();
    r->tempo = 120.0f;
    r->beatsPerBar = 4;
    r->mask = 0xF;
    BeatSyncJob* start = BeatSync::AllocateJob();
    start->type = kBeatJobResume;
    start->playbackId = static_cast<std::int32_t>(prepared);
    BeatSync::Queue(r, start);
    ExPlaybackInfo* other = ExPlaybackInfos::Allocate();
    other->beatSync = r;
    ExPlaybackInfos::Stop(other, true);
    EXPECT_EQ(BeatSync::Tick(r, 0), 0) << "the start waits and holds the stop";
    EXPECT_FALSE(other->ended);
    criAtomEx_Unlock();
    Pass(5);
    criAtomEx_Lock();
    ASSERT_EQ(criAtomExPlayback_GetStatus(prepared), CRIATOMEXPLAYBACK_STATUS_PLAYING);
    ExPlaybackInfo* info = ExPlaybackInfos::Find(static_cast<std::int32_t>(prepared));
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->pauseBits & kPausePrepared, 0u);
    EXPECT_EQ(BeatSync::Tick(r, 100), 0) << "same beat";
    EXPECT_EQ(BeatSync::Tick(r, 500), 2);
    EXPECT_EQ(info->pauseBits & kPausePrepared, 0u);
    EXPECT_TRUE(other->ended);

    // Release: the queued stop runs at once.
    other->ended = false;
    ExPlaybackInfos::Stop(other, true);
    EXPECT_FALSE(other->ended);
    other->beatSync = nullptr;
    BeatSync::Release(r);
    EXPECT_TRUE(other->ended);
    ExPlaybackInfos::Free(other);
}

} // namespace
