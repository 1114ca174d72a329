#pragma once
// Sound effects that game objects start and stop by sound id. Stand-in: no
// cue plays; each start answers a new nonzero id that counts as playing
// until it is stopped (the latest 256 are kept), and an observer (tests)
// sees every call.

#include "platform/math/D3DXMath.h"

#include <functional>
#include <string>

struct SoundSeCall {
    enum eKind { kPlayAt, kPlayOnObject, kStop, kPlay, kSetPosition, kSetNearFactor, kFade };
    eKind kind = kPlayAt;
    std::string bank;
    int cue = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float parameter = 0.0f;
    const void* object = nullptr;
    int part = 0;
    int id = 0;
    float frames = 0.0f;
    // Fade: the start value (-655350 the current one).
    float start = 0.0f;
};
using SoundSeObserver = std::function<void(const SoundSeCall&)>;
// Replaces the observer (empty: none) and returns the previous one.
SoundSeObserver SoundSetSeObserver(SoundSeObserver observer);

// Plays the cue without a place; answers the sound id.
int SoundPlaySe(const char* bank, int cue);
// Plays the cue at a fixed world position; answers the sound id.
int SoundPlaySeAt(const char* bank, int cue, const D3DXVECTOR4* position, float parameter);
// Plays the cue on the object (or one of its parts); answers the sound id.
int SoundPlaySeOnObject(const char* bank, int cue, const void* object, int part);
// Stops that sound over the given frames (0 at once).
void SoundStop(int id, float frames);
// Makes the sound fixed-position at the point, with the distance override.
void SoundSetPosition(int id, const D3DXVECTOR4* position, float parameter);
void SoundSetNearFactor(int id, float factor);
// Fades the sound's level to target over the frames from start.
void SoundFade(int id, float target, float frames, float start);
// 1 while the sound plays.
int SoundIsPlaying(int id);
// The cue's maximum distance in the bank (stand-in: 0).
float SoundGetMaxDistance(const char* bank, int cue);
// 1 when the bank's cue has no name (stand-in: 0).
int SoundIsCueNameMissing(const char* bank, int cue);
