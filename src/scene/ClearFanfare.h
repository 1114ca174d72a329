#pragma once
// The battle-clear fanfare: two steps of core cue 160, 27 frames apart (60
// with kind flag 4), then music track 109 unless the kind has flag 2 or 4;
// and the queue of up to four items shown with it. Stepped once a frame
// by the battle frame. Game task.

#include <cstdint>

namespace ClearFanfare {

constexpr int kCue = 160;
constexpr int kTrack = 109;
constexpr int kStepFrames = 27;
constexpr int kLongStepFrames = 60;
constexpr int kNoMusic = 0x2;
constexpr int kLong = 0x4;
constexpr int kQueueSize = 4;

struct cQueueItem {
    int a;
    int b;
};

struct cState {
    int running = 0;
    int kind = 0;
    int steps = 0;       // cue steps played
    int countdown = 0;   // frames to the next step
    int musicRequested = 0;
    int queued = 0;
    cQueueItem queue[kQueueSize] = {};
};

void Update();
const cState& State();
// Back to idle with an empty queue (scene start and end).
void Reset();

} // namespace ClearFanfare

// Once while none runs and only while the player has health.
void StartClearFanfare(int kind);
// 0 when the queue is full.
int QueueClearFanfareItem(int a, int b);
void ClearClearFanfareQueue();
