#pragma once
// Beat sync: a playback with a tempo, beats per bar and a beat mask runs
// its starts, stops, sequence starts and actions on the next beat whose bit
// is in the mask, as jobs queued on its record. Fixed pools of records and
// jobs. Used inside the server pass or under the cue layer's lock.

#include "cue/CueChain.h"

#include <cstddef>
#include <cstdint>

struct SequenceInfo;
struct SequenceActionItem;

enum eBeatSyncJob : int {
    kBeatJobStart = 1, kBeatJobStop = 2, kBeatJobSequence = 4, kBeatJobResume = 5, kBeatJobAction = 6,
};

struct BeatSyncJob {
    BeatSyncJob* next = nullptr;
    int type = 0;
    std::int32_t playbackId = -1;
    SequenceInfo* sequence = nullptr;
    SequenceActionItem* action = nullptr;
    bool inUse = false;
};

struct BeatSyncRecord {
    BeatSyncRecord* self = nullptr;
    BeatSyncRecord* next = nullptr;
    CueChain<BeatSyncJob, &BeatSyncJob::next> jobs;
    std::uint16_t serial = 0;
    float tempo = 0.0f;
    std::uint8_t beatsPerBar = 0, second = 0;
    std::uint32_t mask = 0;
    std::uint32_t lastBit = 0;
    std::int32_t offsetMs = 0;
    bool inUse = false;
};

class BeatSync {
public:
    static std::size_t WorkSize(std::int32_t count);
    static bool Initialize(std::int32_t count, void* work, std::size_t size);
    static void Finalize();
    static bool IsInitialized();

    static BeatSyncRecord* AllocateRecord();
    static BeatSyncJob* AllocateJob();
    static void Queue(BeatSyncRecord* record, BeatSyncJob* job);
    // A sequence job also frees its sequence info and action item.
    static void FreeJob(BeatSyncJob* job);
    // Inputs: the record, the playback's time in ms (negative ignored).
    // Output: the jobs run on this beat (0 off the beat or in the mask's
    // gaps).
    static int Tick(BeatSyncRecord* record, std::int64_t timeMs);
    // Runs every queued job at once and returns the record to the pool.
    static void Release(BeatSyncRecord* record);
    static std::int32_t FreeRecords();
    static std::int32_t FreeJobs();
};
