#include "sound/SoundSceneCalls.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cSoundSceneCalls gSoundSceneCalls;

int Ask(int (*call)(), int otherwise)
{
    return call != nullptr ? call() : otherwise;
}

} // namespace

cSoundSceneCalls& SoundSceneCalls()
{
    return gSoundSceneCalls;
}

int SoundSpecialGameMode() { return Ask(gSoundSceneCalls.specialGameMode, 0); }
int SoundLastRoom() { return Ask(gSoundSceneCalls.lastRoom, 0); }
int SoundEntryFadeKind() { return Ask(gSoundSceneCalls.entryFadeKind, 0); }
int SoundRoomIntroPlaying() { return Ask(gSoundSceneCalls.roomIntroPlaying, 0); }
int SoundSubScreenClosed() { return Ask(gSoundSceneCalls.subScreenClosed, 1); }
int SoundBattleRunning() { return Ask(gSoundSceneCalls.battleRunning, 0); }
