#pragma once
// The game sound API's room sound-area calls, as room scripts use them: the
// first argument is a room id, matched against each area's room.

// An ambient area on (level 1.0) or off (0.0) over the frames (negative:
// the area's own fade) from the start level.
void SoundAreaSetLevel(int room, int number, int on, float frames, float from);
void SoundAreaFadeAmbient(int room, int number, float target, float frames, float from);
// The enabled word of the room's environment areas of that number.
void SoundAreaEnableEnv(int room, int number, int enabled);
// Music area command 0-12 (1-4 that area, 5-8 the others, 9-12 every area;
// on, off, restore, erase).
void SoundAreaControl(int room, int number, int command);
// The saved switch byte of a music area number below 64: 1 when set, 2
// when clear.
void SoundSavedSetSlot(int number, int set);
