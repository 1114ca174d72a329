/*
 * Checks how voice pools are ordered in one shared list, how a request finds a free voice or takes
 * one that is in use, and what a give-back does to the slot. The fixture builds pools in its own
 * memory and links them, and its requests carry a release callback that records each voice given
 * back, so a case can count them. A second fixture puts a monitor around the same steps to see
 * which kind of release writes a log line. Pools leave the list before they are destroyed, and the
 * monitor is detached while the fixture that holds it still exists.
 */
#include "PlayerTest.h"
#include "cue/CriAtomExVoicePool.h"
#include "cue/CriAtomMonitor.h"
#include "cue/VoicePool.h"
#include "fixtures/AwbWriter.h"
#include "fixtures/PcmTestWriter.h"

using namespace cuetest;

namespace {

// Gets one entry per release callback. The requests here share one owner pointer, so the number of
// entries matters, not their values.
struct cReleases {
    std::vector<void*> owners;
};

class CueVoicePool : public cPlayerTest {
protected:
    void TearDown() override
    {
        // Unlink comes before Destroy, or the shared list would still lead to a destroyed pool and
        // the next case would walk into it.
        for (VoicePool* p : pools_) {
            VoicePool::Unlink(p);
            VoicePool::Destroy(p);
        }
        pools_.clear();
        cPlayerTest::TearDown();
    }

    VoicePool* Pool(std::uint32_t id, int voices, int channels, int rate, bool streaming,
                    std::uint32_t mask = Platform::kMaskPcm)
    {
        VoicePoolConfig c;
        c.identifier = id;
        c.numVoices = voices;
        // Pools are packed with 2 as the last argument and requests with 0, yet the cases below
        // expect them to match.
        c.spec = PackPlayerSpec(channels, rate, streaming, 2);
        c.formatMask = mask;
        const std::int64_t size = VoicePool::CalcWorkSize(&c);
        // Counts 64-bit words and adds one for the remainder: a size of 100 bytes gives 13 words,
        // or 104 bytes, so the buffer is at least as large as asked for.
        work_.emplace_back(static_cast<std::size_t>(size / 8 + 1));
        VoicePool* p = VoicePool::Create(&c, work_.back().data(), work_.back().size() * 8);
        // A pool that could not be created is neither linked nor kept, so TearDown has nothing to
        // undo for it and the caller sees the null.
        if (p) {
            VoicePool::Link(p);
            pools_.push_back(p);
        }
        return p;
    }

    VoiceRequest Request(int priority, std::uint32_t time, int channels = 2)
    {
        VoiceRequest r;
        r.format = Platform::kMaskPcm;
        r.spec = PackPlayerSpec(channels, 48000, false, 0);
        r.priority = priority;
        r.timeStamp = time;
        r.owner = &releases_;
        // The lambda captures nothing and reaches the record through the owner pointer, which is
        // why owner has to point at releases_.
        r.release = [](void* owner, VoiceSlot*) { static_cast<cReleases*>(owner)->owners.push_back(owner); };
        return r;
    }

    std::vector<VoicePool*> pools_;
    cReleases releases_;
};

TEST_F(CueVoicePool, NullConfigGivesTheDefaultAdxPool)
{
    const std::int32_t size = criAtomExVoicePool_CalculateWorkSizeForAdxVoicePool(nullptr);
    ASSERT_GT(size, 0);
    std::vector<std::uint64_t> work(std::size_t(size) / 8 + 1);
    // One byte too few has to fail with a message and leave the list empty, so a failed allocation
    // links nothing.
    EXPECT_EQ(criAtomExVoicePool_AllocateAdxVoicePool(nullptr, work.data(), size - 1), nullptr);
    EXPECT_TRUE(messages_.Has("E2013062830:Failed to allocate memory."));
    EXPECT_EQ(VoicePool::First(), nullptr);

    // Null work with size 0 asks the library to allocate the memory itself, unlike the call above,
    // which brings its own buffer.
    CriAtomExVoicePoolHn pool = criAtomExVoicePool_AllocateAdxVoicePool(nullptr, nullptr, 0);
    ASSERT_NE(pool, nullptr) << messages_.Text();
    EXPECT_EQ(pool->Capacity(), 8);
    EXPECT_EQ(SpecChannels(pool->Spec()), 2);
    EXPECT_EQ(SpecRate(pool->Spec()), 48000);
    EXPECT_FALSE(SpecStreaming(pool->Spec()));
    EXPECT_EQ(SpecRenderer(pool->Spec()), CRIATOM_SOUND_RENDERER_ASR);
    EXPECT_EQ(pool->FormatMask(), Platform::kMaskAdx);
    EXPECT_EQ(VoicePool::First(), pool);
    CriAtomExVoicePoolHn hca = criAtomExVoicePool_AllocateHcaVoicePool(nullptr, nullptr, 0);
    ASSERT_NE(hca, nullptr);
    EXPECT_EQ(hca->FormatMask(), Platform::kMaskHca);
    EXPECT_EQ(hca->Slot(0)->player->DecoderCount(), 1);
    criAtomExVoicePool_Free(pool);
    criAtomExVoicePool_Free(hca);
    // Freeing also unlinks: with both pools gone the list has no first entry.
    EXPECT_EQ(VoicePool::First(), nullptr);

    const CriAtomDbasConfig dbas = {0, 8, 0};
    const std::int32_t id = criAtomDbas_Create(&dbas, nullptr, 0);
    // Zero counts as a valid id, hence the check for at least 0 and not for above 0.
    EXPECT_GE(id, 0);
    criAtomDbas_Destroy(id);
}

TEST_F(CueVoicePool, ListOrderAndMatching)
{
    // The creation order differs from the expected list order on purpose, so that appending or
    // prepending alone would fail.
    VoicePool* six = Pool(0, 1, 6, 48000, false);
    VoicePool* streaming = Pool(0, 1, 2, 48000, true);
    VoicePool* two = Pool(0, 1, 2, 48000, false);
    VoicePool* twoLater = Pool(0, 1, 2, 48000, false);
    std::vector<VoicePool*> order;
    for (VoicePool* p = VoicePool::First(); p; p = p->Next())
        order.push_back(p);
    // Pools without streaming stand before the streaming one, 2 channels before 6, and of two
    // equal pools the later one leads.
    EXPECT_EQ(order, (std::vector<VoicePool*>{twoLater, two, six, streaming}));
    // The smallest pool that can play comes first.
    VoiceSlot* a = VoicePool::Acquire(Request(0, 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pool, twoLater);
    // Four channels do not fit the pools of 2, so the search goes on to the pool of 6.
    VoiceSlot* b = VoicePool::Acquire(Request(0, 1, 4));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->pool, six);
    EXPECT_EQ(six->InUse(), 1);
    // Read before the release, because giving the slot back changes its handle; an old handle then
    // no longer names the slot's next use.
    const std::int32_t handle = six->Handle(b);
    VoicePool::Release(b);
    EXPECT_EQ(six->InUse(), 0);
    EXPECT_NE(six->Handle(b), handle);
    EXPECT_EQ(b->groupKey, -1);
    // Just b was given back; a is still held, so its owner has not been called.
    EXPECT_EQ(releases_.owners.size(), 1u);
}

TEST_F(CueVoicePool, NoMatchReportsTheLargestReason)
{
    // The pools differ in identifier but both have 2 channels, so 6 channels fail on both. The
    // channel message is expected alone, without W2010072211.
    Pool(5, 2, 2, 48000, false);
    Pool(0, 2, 2, 48000, false);
    EXPECT_EQ(VoicePool::Acquire(Request(0, 1, 6)), nullptr);
    EXPECT_TRUE(messages_.Has("W2010072213:No voice pool can play specified channels."));
    EXPECT_FALSE(messages_.Has("W2010072211"));
    // Cleared so that the format check below cannot be met by text from the first request.
    messages_.Clear();
    VoiceRequest r = Request(0, 1);
    r.format = Platform::kMaskHca;
    EXPECT_EQ(VoicePool::Acquire(r), nullptr);
    EXPECT_TRUE(messages_.Has("W2010072212:No voice pool can play specified format. (Specified format is 'HCA'.)"));
}

TEST_F(CueVoicePool, StealingByPriorityAndMethod)
{
    // Three voices, all taken by the next three requests, so that each later request has to steal
    // or fail.
    Pool(0, 3, 2, 48000, false);
    VoiceSlot* old10 = VoicePool::Acquire(Request(10, 100));
    VoiceSlot* new10 = VoicePool::Acquire(Request(10, 200));
    VoiceSlot* high = VoicePool::Acquire(Request(20, 50));
    ASSERT_TRUE(old10 && new10 && high);
    VoiceRequest strict = Request(10, 300);
    // With this method a voice of equal priority is not taken: the request of priority 10 gets
    // null, and no message is written.
    strict.controlMethod = 1;
    EXPECT_EQ(VoicePool::Acquire(strict), nullptr);
    EXPECT_EQ(messages_.Text(), "");
    const std::uint16_t serial = old10->serial;
    VoiceSlot* taken = VoicePool::Acquire(Request(10, 300));
    // Under the default method equal priority may be taken. The two voices of priority 10 are the
    // candidates and the older stamp, 100, loses; the stamp of 50 is older still, but its priority
    // of 20 protects it.
    EXPECT_EQ(taken, old10);
    // A steal moves the serial on by two. The cast keeps the comparison right at the wrap: 65535 +
    // 2 is 65537 as an int, but 1 in 16 bits.
    EXPECT_EQ(old10->serial, std::uint16_t(serial + 2));
    EXPECT_EQ(releases_.owners.size(), 1u);
    // Priority 5 is below the 10, 10 and 20 now in the pool, so there is no voice to take.
    EXPECT_EQ(VoicePool::Acquire(Request(5, 400)), nullptr);
}

TEST_F(CueVoicePool, FullGroupVictimInAPoolThatCannotPlay)
{
    // Both pools could play the mono request; the narrower one is expected to get it, which puts
    // the group's voice where stereo cannot play.
    VoicePool* small = Pool(0, 1, 1, 48000, false);
    VoicePool* wide = Pool(0, 2, 2, 48000, false);
    VoiceRequest mono = Request(0, 10, 1);
    mono.groupKey = 7;
    VoiceSlot* grouped = VoicePool::Acquire(mono);
    ASSERT_NE(grouped, nullptr);
    EXPECT_EQ(grouped->pool, small);
    VoiceRequest stereo = Request(0, 20, 2);
    stereo.groupKey = 7;
    // A full group has to give up one of its own voices even though the wide pool has two free.
    // The victim's slot cannot play stereo, so it is just released and the new voice comes from
    // the other pool.
    stereo.groupFull = true;
    VoiceSlot* got = VoicePool::Acquire(stereo);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->pool, wide);
    EXPECT_EQ(grouped->owner, nullptr);
    EXPECT_EQ(small->InUse(), 0);
    EXPECT_EQ(releases_.owners.size(), 1u);
}

TEST_F(CueVoicePool, ReleasedBankStopsItsVoicesFirst)
{
    Pool(0, 4, 1, 48000, false);
    fixtures::PcmTestSpec s;
    // One second at the pool's rate, so the voices are still playing after the few server steps
    // below.
    s.frames = 48000;
    fixtures::AwbSpec bank;
    for (std::uint32_t id : {1u, 2u, 3u})
        bank.entries.push_back({id, fixtures::BuildPcmTest(s)});
    const fixtures::Bytes image = fixtures::BuildAwb(bank);
    CriAtomAwbHn awb = criAtomAwb_LoadFromMemory(image.data(), std::int32_t(image.size()), nullptr, 0);
    ASSERT_NE(awb, nullptr);
    std::vector<AtomPlayer*> playing;
    for (std::uint32_t id : {1u, 2u, 3u}) {
        VoiceSlot* v = VoicePool::Acquire(Request(0, id, 1));
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->player->SetWaveId(awb, id)) << messages_.Text();
        v->player->Start();
        v->player->Pause(false);
        playing.push_back(v->player);
    }
    for (int i = 0; i < 5; ++i)
        criAtomEx_ExecuteMain();
    for (AtomPlayer* p : playing)
        EXPECT_EQ(p->GetStatus(), kAtomPlayerPlaying) << messages_.Text();
    // The bank goes while three voices play from it, so the release itself has to stop them. The
    // slots still belong to the pool, which keeps the player pointers usable for the checks.
    criAtomAwb_Release(awb);
    for (AtomPlayer* p : playing)
        EXPECT_EQ(p->GetStatus(), kAtomPlayerStop);
    EXPECT_FALSE(playing[0]->SetWaveId(nullptr, 1));
}

} // namespace

namespace {

// The voice's give-back is logged with the slot's handle; a plain release
// is not.
class CueVoicePoolLog : public CueVoicePool {
protected:
    void SetUp() override
    {
        CueVoicePool::SetUp();
        monitor_.logCallback = [](void* user, const char* line) {
            // The line is copied into a string, so the pointer need not stay valid after the
            // callback returns.
            static_cast<std::vector<std::string>*>(user)->push_back(line);
        };
        monitor_.logUser = &lines_;
        monitor_.logMask = 0xFFFFFFFFu;
        MonitorAttach(&monitor_);
    }
    void TearDown() override
    {
        // The monitor and its lines are members of this fixture. Detaching first keeps the pool
        // teardown from logging and leaves no pointer to them behind.
        MonitorAttach(nullptr);
        CueVoicePool::TearDown();
    }
    int Logged(const char* tag) const
    {
        int n = 0;
        // Adds 0 or 1 per line, so a line that holds the tag twice still counts once.
        for (const std::string& l : lines_)
            n += l.find(tag) != std::string::npos;
        return n;
    }
    CriAtomMonitor monitor_;
    std::vector<std::string> lines_;
};

TEST_F(CueVoicePoolLog, ReleaseAndLogLogsTheHandleAndReleasesAsRelease)
{
    VoicePool* p = Pool(0, 2, 2, 48000, false);
    ASSERT_NE(p, nullptr);
    VoiceSlot* a = VoicePool::Acquire(Request(0, 1));
    VoiceSlot* b = VoicePool::Acquire(Request(0, 2));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Taken while b is still in use; after the release the slot would give another handle than the
    // one logged.
    const std::int32_t handle = p->Handle(b);
    VoicePool::Release(a);
    EXPECT_EQ(Logged("PlayerPool_ReleasePlayer"), 0);
    VoicePool::ReleaseAndLog(b);
    // An assertion, because with no such line the loop below would check nothing and pass.
    ASSERT_EQ(Logged("PlayerPool_ReleasePlayer"), 1);
    for (const std::string& l : lines_)
        if (l.find("PlayerPool_ReleasePlayer") != std::string::npos) {
            EXPECT_NE(l.find(std::to_string(handle)), std::string::npos) << l;
        }
    EXPECT_EQ(p->InUse(), 0);
    EXPECT_EQ(releases_.owners.size(), 2u) << "both owners were told";
    // Null is accepted and writes no line, so the count stays at 1.
    VoicePool::ReleaseAndLog(nullptr);
    EXPECT_EQ(Logged("PlayerPool_ReleasePlayer"), 1);
}

} // namespace
