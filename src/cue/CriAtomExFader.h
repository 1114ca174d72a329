#pragma once
// The player fader: cross-fades between the playback that ends and the one
// being started. The player side supplies the level, start and stop
// operations; the fader owns the timing, ticked in the server pass.

#include <cstdint>

struct CriAtomExFaderCallbacks {
    void (*SetFadeOutLevel)(void* object, std::uint32_t playback, float level) = nullptr;
    void (*StopFadeOut)(void* object, std::uint32_t playback) = nullptr;
    bool (*IsFadeOutAlive)(void* object, std::uint32_t playback) = nullptr;
    void (*SetFadeInLevel)(void* object, std::uint32_t playback, float level) = nullptr;
    bool (*PrepareFadeIn)(void* object, std::uint32_t playback) = nullptr;
    void (*StartFadeIn)(void* object, std::uint32_t playback) = nullptr;
    void* object = nullptr;
};

// Times and delays in milliseconds; a negative fade-out time: no fade-out.
struct CriAtomExFadeOutSide {
    bool present = false;
    std::uint32_t playback = 0;
    float delay = 0.0f, time = 0.0f, startLevel = 1.0f, hold = 0.0f;
};
struct CriAtomExFadeInSide {
    bool present = false;
    std::uint32_t playback = 0;
    float delay = 0.0f, time = 0.0f, scale = 1.0f;
};

enum eFaderState : int { kFaderIdle = 0, kFaderStartRequested = 1, kFaderFading = 2, kFaderDone = 3, kFaderNone = 4 };

struct CriAtomExFader;
constexpr float kFaderStepLimitMs = 67.0f;

// The work comes from the user allocator; null when it fails.
CriAtomExFader* criAtomExFader_Attach(const CriAtomExFaderCallbacks& callbacks);
void criAtomExFader_Detach(CriAtomExFader* fader);
int criAtomExFader_Count();
// Starts a cross-fade (state 1).
void criAtomExFader_Start(CriAtomExFader* fader, const CriAtomExFadeOutSide& out, const CriAtomExFadeInSide& in);
void criAtomExFader_SetPaused(CriAtomExFader* fader, bool paused);
// 4 for a null fader.
int criAtomExFader_GetState(const CriAtomExFader* fader);
void criAtomExFader_ClearState(CriAtomExFader* fader);
// Every fader, with the step since the previous tick limited to 67 ms.
void criAtomExFader_Tick(std::uint64_t nowUs);
void criAtomExFader_DetachAll();
