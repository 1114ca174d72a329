#pragma once
// Sound and movie start-up, per-frame steps and end. Stand-in: the cue
// runtime starts with the game's configuration and its server thread runs,
// but nothing is played; start-up succeeds whenever the player list does, no
// sound is ever found, and the timers the frame loop reads stay at their
// "none" values.

#include <cstdint>

class cDatPack;

int SoundStartup();
void SoundShutdown();
void SoundObjectsUpdate();
void SoundFrameStep();
void SoundKitFrameStep();
// Steps every player of the kit's player list; the mean of the timer read
// before and after (ms) is kept as the players' step time.
void SoundPlayersStep();
double SoundPlayersStepTime();
void SoundPollStep();
// Sets up the core cue and music data once the core pack is in.
void SoundCoreSteps();
void SoundReleaseCoreCueTables();
// Playback position of a sound in ms; -1 when there is no such sound.
double SoundGetPlaybackTime(int handle);
// Timer value (ms) at the start of the sound frame.
double SoundFrameStartTime();

// Registers the pack's "sdx" cue table as an object's cue bank in the
// group: 1 when the pack has none, 0 when it cannot be registered (no cue
// bank can be registered yet).
int SoundRegisterObjectBank(const cDatPack& pack, int group);

// The sound manager's scene steps: at scene start, at the play set-up, once
// a scene frame, and at the scene reset. Nothing plays yet, so they are idle.
void SoundSceneStart();
void SoundScenePlaySetUp();
void SoundSceneStep();
void SoundSceneReset();

int MovieStartup();
void MovieShutdown();
// Per-frame reap of the ended players (the movie front's update).
void MovieUpdate();
// The movie players' server step (sound job).
void MovieServerStep();
// Forwards a value to the player of a stored movie handle.
void MovieCall(std::uint32_t handle, int value);
