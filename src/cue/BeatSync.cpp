#include "cue/BeatSync.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CueWork.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/Sequencer.h"
#include "platform/kit/Kit.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

struct cPools {
    bool ready = false;
    BeatSyncRecord* records = nullptr;
    std::int32_t recordCount = 0;
    BeatSyncJob* jobs = nullptr;
    std::int32_t jobCount = 0;
    CueChain<BeatSyncRecord, &BeatSyncRecord::next> freeRecords;
    CueChain<BeatSyncJob, &BeatSyncJob::next> freeJobs;
};
cPools gPools;

std::size_t RecordBytes(std::int32_t n) { return CueWorkRound(sizeof(BeatSyncRecord) * std::size_t(n)); }

// ms of a length in beats at the tempo; 0 when it is not a usable number.
std::uint32_t Milliseconds(float tempo, double beats)
{
    if (!(tempo > 0.0f))
        return 0;
    const double ms = std::trunc(60.0 / tempo * beats * 1000.0);
    return ms >= 1.0 && ms < 4294967296.0 ? static_cast<std::uint32_t>(ms) : 0;
}

// Runs a job at once (the beat has come or the record goes).
void Execute(BeatSyncJob* job, bool resumePrepared)
{
    switch (job->type) {
    case kBeatJobStop:
        ExPlaybackInfos::Stop(ExPlaybackInfos::Find(job->playbackId), false);
        break;
    case kBeatJobSequence:
        if (job->sequence)
            Sequencer::Activate(job->sequence);
        job->sequence = nullptr;
        if (job->action)
            ExPlaybackInfos::ApplyAction(ExPlaybackInfos::Find(job->playbackId), job->action, false, true);
        break;
    case kBeatJobAction:
        ExPlaybackInfos::ApplyAction(ExPlaybackInfos::Find(job->playbackId), job->action, false, false);
        break;
    case kBeatJobResume:
        if (resumePrepared)
            ExPlayback_Resume(job->playbackId);
        break;
    default:
        break;
    }
}

} // namespace

std::size_t BeatSync::WorkSize(std::int32_t count)
{
    if (count < 0)
        return 0;
    return RecordBytes(count) + CueWorkRound(sizeof(BeatSyncJob) * 2 * std::size_t(count)) + kCueWorkAlignment;
}

bool BeatSync::Initialize(std::int32_t count, void* work, std::size_t size)
{
    const std::size_t need = WorkSize(count);
    void* at = work;
    std::size_t space = size;
    if (gPools.ready || count < 0 || !work || size < need ||
        !std::align(kCueWorkAlignment, need - kCueWorkAlignment, at, space))
        return false;
    gPools = cPools{};
    auto* base = static_cast<std::uint8_t*>(at);
    gPools.records = reinterpret_cast<BeatSyncRecord*>(base);
    gPools.jobs = reinterpret_cast<BeatSyncJob*>(base + RecordBytes(count));
    for (std::int32_t i = 0; i < count; ++i) {
        BeatSyncRecord* r = new (&gPools.records[i]) BeatSyncRecord();
        r->self = r;
        gPools.freeRecords.PushBack(r);
    }
    for (std::int32_t i = 0; i < 2 * count; ++i)
        gPools.freeJobs.PushBack(new (&gPools.jobs[i]) BeatSyncJob());
    gPools.recordCount = count;
    gPools.jobCount = 2 * count;
    gPools.ready = true;
    return true;
}

void BeatSync::Finalize()
{
    if (!gPools.ready)
        return;
    if (gPools.freeRecords.count != gPools.recordCount)
        Kit::Report("E2013061705:Library gets finalized though BeatSync is still used.");
    gPools = cPools{};
}

bool BeatSync::IsInitialized() { return gPools.ready; }

BeatSyncRecord* BeatSync::AllocateRecord()
{
    BeatSyncRecord* r = gPools.freeRecords.PopFront();
    if (!r) {
        Kit::Report("W2013061709:Can not allocate beat-sync info. (Increase max_virtual_voices of CriAtomExConfig.)");
        return nullptr;
    }
    const std::uint16_t serial = static_cast<std::uint16_t>(r->serial + 1);
    *r = BeatSyncRecord();
    r->self = r;
    r->serial = serial;
    r->inUse = true;
    return r;
}

BeatSyncJob* BeatSync::AllocateJob()
{
    BeatSyncJob* j = gPools.freeJobs.PopFront();
    if (!j) {
        Kit::Report("W2013061809:Can not allocate beat-sync job. (Increase max_virtual_voices of CriAtomExConfig.)");
        return nullptr;
    }
    *j = BeatSyncJob();
    j->inUse = true;
    return j;
}

void BeatSync::Queue(BeatSyncRecord* record, BeatSyncJob* job)
{
    if (record && job)
        record->jobs.PushBack(job);
    else
        FreeJob(job);
}

void BeatSync::FreeJob(BeatSyncJob* job)
{
    if (!job || !job->inUse)
        return;
    if (job->sequence)
        Sequencer::FreeInfo(job->sequence);
    if (job->action)
        Sequencer::ReleaseAction(job->action);
    *job = BeatSyncJob();
    gPools.freeJobs.PushBack(job);
}

// Inputs: the record and the playback's time. State: the last beat bit and
// the job queue. Output: on a new beat of the mask, prepared playbacks that
// play are resumed and the other jobs run once none waits any more.
int BeatSync::Tick(BeatSyncRecord* record, std::int64_t timeMs)
{
    if (!record || timeMs < 0)
        return 0;
    const float frequency = criAtomEx_GetServerFrequency();
    const std::int64_t lookAhead = static_cast<std::int64_t>(3000.0f / (frequency > 0.0f ? frequency : 60.0f));
    const std::uint32_t beat = Milliseconds(record->tempo, 1.0);
    const std::uint32_t bar = Milliseconds(record->tempo, record->beatsPerBar);
    if (beat == 0 || bar == 0)
        return 0;
    const std::uint32_t at = static_cast<std::uint32_t>(timeMs + lookAhead - record->offsetMs);
    const std::uint32_t bit = 1u << ((at % bar) / beat % 32);
    if (bit == record->lastBit)
        return 0;
    record->lastBit = bit;
    if (!(bit & record->mask))
        return 0;
    int done = 0, waiting = 0;
    const std::int32_t queued = record->jobs.count;
    for (std::int32_t i = 0; i < queued; ++i) {
        BeatSyncJob* job = record->jobs.PopFront();
        if (!job)
            break;
        if (job->type != kBeatJobStart && job->type != kBeatJobResume) {
            record->jobs.PushBack(job);
            continue;
        }
        const int status = criAtomExPlayback_GetStatus(static_cast<CriAtomExPlaybackId>(job->playbackId));
        if (status == CRIATOMEXPLAYBACK_STATUS_PREP) {
            ++waiting;
            record->jobs.PushBack(job);
            continue;
        }
        if (status == CRIATOMEXPLAYBACK_STATUS_PLAYING) {
            ExPlayback_Resume(job->playbackId);
            ++done;
        }
        FreeJob(job);
    }
    if (done == 0 && waiting > 0)
        return 0;
    while (BeatSyncJob* job = record->jobs.PopFront()) {
        Execute(job, false);
        FreeJob(job);
        ++done;
    }
    return done;
}

void BeatSync::Release(BeatSyncRecord* record)
{
    if (!record || !record->inUse)
        return;
    while (BeatSyncJob* job = record->jobs.PopFront()) {
        Execute(job, true);
        FreeJob(job);
    }
    const std::uint16_t serial = static_cast<std::uint16_t>(record->serial + 1);
    *record = BeatSyncRecord();
    record->self = record;
    record->serial = serial;
    gPools.freeRecords.PushBack(record);
}

std::int32_t BeatSync::FreeRecords() { return gPools.freeRecords.count; }
std::int32_t BeatSync::FreeJobs() { return gPools.freeJobs.count; }
