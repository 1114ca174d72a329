#pragma once
// AtomEx players: what game code plays cues through. A player holds the cue
// to play (a cue of a loaded cue sheet), a parameter set every playback it
// starts inherits, and the list of its playbacks; its status follows them
// in every full server pass. Every call takes the cue layer's lock.

#include "cue/CueChain.h"
#include "cue/CueExpansion.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/SoundPlayer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

struct CriAtomExAcbObj;
using CriAtomExAcbHn = CriAtomExAcbObj*;
struct criAtomExSoundObject;
struct CriAtomExRngInterface;

enum CriAtomExPlayerAllocationMethod : std::int32_t {
    CRIATOMEXPLAYER_ALLOCATE_VOICE_ONCE = 0,
    CRIATOMEXPLAYER_RETRY_VOICE_ALLOCATION = 1,
};

struct CriAtomExPlayerConfig {
    std::int32_t allocation_method;
    std::int32_t max_path_strings;
    std::int32_t max_path;
    bool updates_time;
};

enum eCriAtomExPlayerStatus : int {
    CRIATOMEXPLAYER_STATUS_STOP = 0, CRIATOMEXPLAYER_STATUS_PREP = 1, CRIATOMEXPLAYER_STATUS_PLAYING = 2,
    CRIATOMEXPLAYER_STATUS_PLAYEND = 3, CRIATOMEXPLAYER_STATUS_ERROR = 4,
};
enum eCriAtomExPlaybackStatus : int {
    CRIATOMEXPLAYBACK_STATUS_PREP = 1, CRIATOMEXPLAYBACK_STATUS_PLAYING = 2, CRIATOMEXPLAYBACK_STATUS_REMOVED = 3,
};

using CriAtomExPlaybackId = std::uint32_t;
constexpr CriAtomExPlaybackId kCriAtomExInvalidPlaybackId = 0xFFFFFFFFu;

// Data source kinds: none, a cue by id (2-3 other cue-sheet sources,
// above 3 direct sources).
enum ePlayerData : int { kPlayerNoData = 0, kPlayerCueId = 1 };

// The player record; other modules of the cue layer read its fields.
struct CriAtomExPlayerObj {
    CriAtomExPlayerObj* next = nullptr;
    // Written by the server tick under the kit lock, read by the status
    // query without it.
    std::atomic<int> status{CRIATOMEXPLAYER_STATUS_STOP};
    bool started = false;
    int grace = 0;
    bool paused = false;
    bool updatesTime = true;
    bool setUp = false;
    int dataKind = kPlayerNoData;
    CriAtomExAcbHn acb = nullptr;
    std::int32_t cueId = -1;
    CueRecord cue;
    SoundPlayer soundPlayer;
    ParameterSet* set = nullptr;
    const CriAtomExRngInterface* rngIf = nullptr;
    void* rng[2] = {nullptr, nullptr};
    std::int32_t groupOverride = -1;
    std::int32_t syncPlaybackId = -1;
    std::int32_t lastPlaybackId = -1;
    std::int64_t lastTime = -1;
    std::int64_t startTimeMs = 0;
    std::int32_t priorityOffset = 0;
    CueChain<ExPlaybackInfo, &ExPlaybackInfo::playerNext> playbacks;
    // Installed by a player fader: told of stops and of each start.
    void (*stopHook)(CriAtomExPlayerObj* player, void* user) = nullptr;
    void* stopUser = nullptr;
    void (*startHook)(CriAtomExPlayerObj* player, void* user, std::int32_t playbackId) = nullptr;
    void* startUser = nullptr;
    criAtomExSoundObject* soundObject = nullptr;
    CriAtomExPlayerObj* objectNext = nullptr;
    CriAtomExPlayerConfig config{};
    std::uint64_t created = 0;
    std::uint64_t thread = 0;
    // The allocation the player lives in when the user allocator gave it.
    void* ownedWork = nullptr;
};
using CriAtomExPlayerHn = CriAtomExPlayerObj*;

CriAtomExPlayerConfig criAtomExPlayer_DefaultConfig();
// -1 for a bad configuration.
std::int32_t criAtomExPlayer_CalculateWorkSize(const CriAtomExPlayerConfig* config);
// Without work the user allocator gives it.
CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void* work, std::int32_t workSize);
// Returns once the player is stopped; never from inside a server pass.
void criAtomExPlayer_Destroy(CriAtomExPlayerHn player);
int criAtomExPlayer_GetStatus(CriAtomExPlayerHn player);
void criAtomExPlayer_SetCueId(CriAtomExPlayerHn player, CriAtomExAcbHn acb, std::int32_t id);
CriAtomExPlaybackId criAtomExPlayer_Start(CriAtomExPlayerHn player);
// A start whose sounds wait paused (resumed by criAtomExPlayer_Pause off).
CriAtomExPlaybackId criAtomExPlayer_Prepare(CriAtomExPlayerHn player);
void criAtomExPlayer_Stop(CriAtomExPlayerHn player);
void criAtomExPlayer_StopWithoutReleaseTime(CriAtomExPlayerHn player);
void criAtomExPlayer_Pause(CriAtomExPlayerHn player, bool on);
bool criAtomExPlayer_IsPaused(CriAtomExPlayerHn player);
void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn player);
CriAtomExPlaybackId criAtomExPlayer_GetLastPlaybackId(CriAtomExPlayerHn player);
std::int64_t criAtomExPlayer_GetTime(CriAtomExPlayerHn player);
// The position playbacks start at (ms).
void criAtomExPlayer_SetStartTime(CriAtomExPlayerHn player, std::int64_t ms);

// Parameters of the player's set; effective on later starts, and on running
// playbacks after criAtomExPlayer_UpdateAll.
void criAtomExPlayer_SetVolume(CriAtomExPlayerHn player, float volume);
void criAtomExPlayer_SetParameter3(CriAtomExPlayerHn player, float cents);
void criAtomExPlayer_SetParameter4(CriAtomExPlayerHn player, float degrees);
void criAtomExPlayer_SetParameter5(CriAtomExPlayerHn player, float distance);
void criAtomExPlayer_SetParameter6(CriAtomExPlayerHn player, float volume);
void criAtomExPlayer_SetParameter12(CriAtomExPlayerHn player, std::int32_t channel, std::int32_t speaker, float value);
void criAtomExPlayer_SetParameterPair76(CriAtomExPlayerHn player, float low, float high);
void criAtomExPlayer_SetParameter94(CriAtomExPlayerHn player, std::int32_t n, float value);
void criAtomExPlayer_SetParameter102(CriAtomExPlayerHn player, std::int32_t n, float value);
void criAtomExPlayer_SetAisacControlByName(CriAtomExPlayerHn player, const char* name, float value);
// The selector's label for selector synths (control 4000 + selector).
void criAtomExPlayer_SetSelectorLabel(CriAtomExPlayerHn player, const char* selector, const char* label);

void criAtomExPlayback_Stop(CriAtomExPlaybackId id);
void criAtomExPlayback_StopWithoutReleaseTime(CriAtomExPlaybackId id);
int criAtomExPlayback_GetStatus(CriAtomExPlaybackId id);
std::int64_t criAtomExPlayback_GetTime(CriAtomExPlaybackId id);
bool criAtomExPlayback_GetNumPlayedSamples(CriAtomExPlaybackId id, std::int64_t* samples, std::int32_t* rate);

// The player list (started with the cue layer) and the per-pass update.
bool ExPlayer_Initialize();
void ExPlayer_Finalize();
std::int32_t ExPlayer_Count();
CriAtomExPlayerHn ExPlayer_First();
// Every player, once per full server pass.
void ExPlayer_UpdateAll();
// A cue sheet goes: its playbacks stop and its players lose their data.
void ExPlayer_ReleaseCueSheet(CriAtomExAcbHn acb);
// A voice of the player's sound player can be had (virtual voices left).
bool ExPlayer_HasFreeVoice();
// A value in [min, max] from the player's generator for the calling thread.
std::int32_t ExPlayer_Random(CriAtomExPlayerHn player, std::int32_t min, std::int32_t max);
// Starts the prepared sounds of a playback (beat sync).
void ExPlayback_Resume(std::int32_t id);
// Stops a playback through its player (release honoured) and marks it.
void ExPlayback_StopForLimit(ExPlaybackInfo* info);
