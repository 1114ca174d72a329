#pragma once
// The game's set-up of the cue runtime: allocator and error log, the
// runtime's configuration, the streaming bandwidth and the two voice pools,
// the player wrappers' heap and lists, the output speaker mode; the frame's
// main-thread step; shut-down.

#include "cue/CriAtomExConfig.h"

#include <cstddef>

class cErrorLog;

namespace Hw {
class cHeap;
}

struct SoundRuntimeSetupRecord {
    // Size of the heap of the player wrappers (the game gives 0x30000).
    std::size_t playerHeapSize;
    // The game runs the runtime's own server thread; tests take the single
    // model and run the passes themselves.
    int threadModel = CRIATOMEX_THREAD_MODEL_MULTI;
};

// The runtime's configuration as the game hands it over.
CriAtomExPlatformConfig SoundRuntimeConfig(int threadModel);

// False only when the player heap cannot be made. A runtime that fails to
// initialise reports through the error log and leaves the runtime not
// ready (every player wrapper then does nothing).
bool SoundRuntimeSetup(const SoundRuntimeSetupRecord& record, Hw::cHeap* parent);
void SoundRuntimeShutdown();
// Main thread, once a frame before the update: the player lists' merge and
// snapshot, the environment effects' push, one runtime server pass.
void SoundRuntimeFrame();
bool SoundRuntimeIsReady();
// The heap the runtime allocates from (null before set-up).
Hw::cHeap* SoundRuntimeHeap();

// Output mode (the set-up's choice); the runtime's speaker mode follows it.
// Set returns 1.
enum SoundOutputMode : int { kMonauralMode = 0, kStereoMode = 1, kSurroundMode = 2 };
int SoundOutputModeSet(int mode);
int SoundOutputModeGet();

// The on-screen log of the runtime's messages.
cErrorLog& SoundErrorLog();

// Timer value (ms) of the middle of the last completed worker pass of the
// player wrappers, published by the merge that followed it.
float SoundCuePlayerPassTime();

// Called by the start-up right after the runtime set-up; does nothing.
void SoundStartupHook(float value);
// Always false: no system music plays over the game.
bool SystemMusicActive();
