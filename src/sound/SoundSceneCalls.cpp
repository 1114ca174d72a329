/*
 * Answers the sound system's questions through function pointers that other systems write into one
 * static record. The pointer is read at each question, so a call handed in later counts from then
 * on.
 */
#include "sound/SoundSceneCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSoundSceneCalls gSoundSceneCalls;

int AskSoundScene(int (*call)(), int otherwise)
{
    return call != nullptr ? call() : otherwise;
}

} // namespace

cSoundSceneCalls& SoundSceneCalls()
{
    return gSoundSceneCalls;
}

int SoundSpecialGameMode() { return AskSoundScene(gSoundSceneCalls.specialGameMode, 0); }
int SoundLastRoom() { return AskSoundScene(gSoundSceneCalls.lastRoom, 0); }
int SoundEntryFadeKind() { return AskSoundScene(gSoundSceneCalls.entryFadeKind, 0); }
int SoundRoomIntroPlaying() { return AskSoundScene(gSoundSceneCalls.roomIntroPlaying, 0); }
// Closed is the resting state, so this is the one question that answers 1 without a call.
int SoundSubScreenClosed() { return AskSoundScene(gSoundSceneCalls.subScreenClosed, 1); }
int SoundBattleRunning() { return AskSoundScene(gSoundSceneCalls.battleRunning, 0); }
