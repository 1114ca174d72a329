#pragma once
// Sound and movie start-up, per-frame steps and end. The cue runtime, the
// player wrappers, the environment, the mix and the music start and step;
// the sound manager is a stand-in: no cue bank is registered.

#include <cstdint>

class cDatPack;

int SoundStartup();
void SoundShutdown();
void SoundObjectsUpdate();
void SoundFrameStep();
// Main thread, before the jobs: the runtime's frame.
void SoundKitFrameStep();
// Sound job: the player wrappers' worker pass, the listener.
void SoundPlayersStep();
void SoundPollStep();
// Sets up the core cue and music data once the core pack is in.
void SoundCoreSteps();
void SoundReleaseCoreCueTables();
// Playback position of a sound in ms; -1 when there is no such sound.
double SoundGetPlaybackTime(int handle);
// Timer value (ms) of the middle of the last players' worker pass.
double SoundFrameStartTime();

// Registers the pack's "sdx" cue table as an object's cue bank in the
// group: 1 when the pack has none, 0 when it cannot be registered (no cue
// bank can be registered yet).
int SoundRegisterObjectBank(const cDatPack& pack, int group);

// The scene steps: at scene start (the room sound areas' pools), at the
// play set-up, when play begins in a room, once a scene frame (the areas,
// the sound log and state, the mix and the environment sends), at the scene
// reset and at the scene end (every area gone at both).
void SoundSceneStart();
void SoundScenePlaySetUp();
void SoundSceneBeginPlay();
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
