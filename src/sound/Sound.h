#pragma once
// Sound and movie start-up, per-frame steps and end: the order in which the
// cue runtime, the environment, the level meter, the sound state, the mix,
// the music and the sound manager start and stop, which of their steps run
// on which thread every frame, and the scene steps.

#include <cstdint>

class cDatPack;

// Stops at the first failure (0). A game folder without a data folder has
// no sound data: the start-up then runs without the sound manager's banks
// and says so once; a data folder without "se\\core.awb" fails.
// A start-up that fails part way has shut down what it started, as
// SoundShutdown would; SoundStartupFailure then says why (null after a
// start-up that succeeded).
int SoundStartup();
const char* SoundStartupFailure();
void SoundShutdown();
// The read statistics' bucket: the active loops plus the playing music
// tracks, at most 7.
int SoundActiveCountQuery(const char* path, std::uint32_t size);

// Main thread, pre-app phase: the runtime's frame (SoundRuntimeFrame).
void SoundKitFrameStep();
// The sound job's hooks, in this order: SoundObjectsUpdate (nothing),
// SoundPlayersStep (the player wrappers' worker pass, the level meter, the
// music, the sound manager, the count of playing sounds), SoundFrameStep
// (nothing; the update job calls it too), MovieServerStep (the movies).
void SoundObjectsUpdate();
void SoundPlayersStep();
// Update job, once the objects and cameras have moved: the sounds that
// follow objects take their places, which the sound job reads.
void SoundFollowSources();
void SoundFrameStep();
void SoundPollStep();
// The common-data hooks, once the core pack is in: the environment tables,
// the two music banks and the pack's cue table as the common bank.
void SoundCoreSteps(const cDatPack& corePack);
// Before the core pack goes: its bank leaves.
void SoundReleaseCoreCueTables();
// Played time (ms) of the sound of that id; -1 when there is none.
double SoundGetPlaybackTime(int handle);
// Timer value (ms) of the middle of the last players' worker pass.
double SoundFrameStartTime();

// The scene steps: at scene start (the room sound areas' pools), at the
// play set-up, when play begins in a room, once a scene frame (the areas,
// the sound log and state, the mix and the environment sends), at the scene
// reset and at the scene end.
void SoundSceneStart();
void SoundScenePlaySetUp();
void SoundSceneBeginPlay();
void SoundSceneUpdate();
// The scene frame's hook: SoundSceneUpdate.
void SoundSceneStep();
void SoundSceneReset();
void SoundSceneEnd();

int MovieStartup();
void MovieShutdown();
// Per-frame reap of the ended players (the movie front's update).
void MovieUpdate();
// The movie players' server step (sound job).
void MovieServerStep();
// Forwards a value to the player of a stored movie handle.
void MovieCall(std::uint32_t handle, int value);
