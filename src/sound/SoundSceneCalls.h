#pragma once
// What the sound system asks of the scene and the UI above it: whether the
// special game mode (the playable ending) runs, the room played before, the
// kind of the scene entry's fade, whether a room intro plays, whether the
// sub screen is closed and whether a battle runs. The scene and the UI hand
// their calls in from static initialisers beside them; a call not handed in
// answers as a plain game at rest: no special mode, last room 0, entry fade
// kind 0, no intro, the sub screen closed, no battle.

struct cSoundSceneCalls {
    int (*specialGameMode)() = nullptr;
    int (*lastRoom)() = nullptr;
    int (*entryFadeKind)() = nullptr;
    int (*roomIntroPlaying)() = nullptr;
    int (*subScreenClosed)() = nullptr;
    int (*battleRunning)() = nullptr;
};

// The one record of the calls; the systems write their parts into it from
// static initialisers.
cSoundSceneCalls& SoundSceneCalls();

int SoundSpecialGameMode();
int SoundLastRoom();
int SoundEntryFadeKind();
int SoundRoomIntroPlaying();
int SoundSubScreenClosed();
int SoundBattleRunning();
