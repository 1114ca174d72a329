#pragma once
// The sound effects and voices: the registered cue banks, the request rules
// (remap for the voice language, stop groups, spacing, the live-sound limit,
// refusal classes, chained cues, companion echoes) and every operation on
// the playing sounds by id or selector, by cue, by object or by tag. One
// static manager; its lock guards the bank list and the marked operations.
//
// Selectors: s = selector & 0x7FFFFFFF; 1 every sound, 4 tagged sounds of
// looping cues, 0 none, anything else the sound of that id; bit 31 inverts.

#include "sound/SoundPlayParam.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class cDatPack;
class cObj;
class cSoundBank;
struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

class SoundManager {
public:
    static constexpr std::uint32_t kSelectNone = 0;
    static constexpr std::uint32_t kSelectAll = 1;
    static constexpr std::uint32_t kSelectTaggedLoops = 4;
    static constexpr std::uint32_t kSelectInvert = 0x80000000u;
    static constexpr int kLiveLimit = 140;
    static constexpr std::int32_t kEchoCue = 600;
    static constexpr std::int32_t kRemapStep = 1000;
    static constexpr float kGroupStopFrames = 10.0f;
    static constexpr float kDefaultMaxDistance = 10.0f;
    static constexpr const char* kCoreWaveBank = "se\\core.awb";
    static constexpr const char* kCoreSettings = "se\\core.acf";

    // Life cycle. Startup fails without "se\\core.awb" in any binder slot
    // or when the settings do not register.
    static bool Startup();
    // Sound worker, once a frame; takes the lock.
    static void Update();
    // Update job, once a frame after the objects' frame: the sounds that
    // follow objects take their places; takes the lock.
    static void FollowSources();
    static void Shutdown();
    static bool IsStarted();
    // What the last failed Startup lacked (null after one that succeeded).
    static const char* StartupFailure();
    // Once per entered room when play begins: the effect master scale.
    static void UpdateRoomVolume();

    // The lock (re-entrant) for callers that walk banks themselves.
    static void Lock();
    static void Unlock();

    // Banks. Register: 1 when a bank for the block exists or was made.
    static int Register(void* block, std::uint32_t size, std::int32_t kind);
    static void Unregister(const void* block);
    // Not locked: every bank whose block lies in [start, start + length).
    static void DropRange(const void* start, std::size_t length);
    // An object pack's bank: its "sdx" member 1 with voice language 0, else
    // member 0 (also when 1 is missing). 1 when the pack has none, else the
    // result of Register.
    static int RegisterObjectBank(const cDatPack& pack, std::int32_t kind);
    // Unregisters the pack's first "sdx" member.
    static void UnregisterObjectBank(const cDatPack& pack);
    // Room banks of a room pack: 0 without an "sdx" member.
    static int RegisterRoomBanks(const cDatPack& pack);
    static void ReleaseRoomBanks(const cDatPack& pack);
    static int RoomBanksIdle(const cDatPack& pack);
    static void UnregisterRoomBanks(const cDatPack& pack);
    // Not locked. "room" is the current room's bank.
    static cSoundBank* FindBank(const char* name);
    static void EndScene();

    // Requests: the id of the first started sound, or 0.
    static std::uint32_t Play(const char* bank, std::int32_t cue, const SoundPlayParam& param);
    static std::uint32_t StartPrepared(const char* bank, std::int32_t cue);

    // Per-sound operations.
    static int IsPlaying(std::uint32_t selector);
    static void Fade(std::uint32_t selector, float target, float frames, float start);
    static void Stop(std::uint32_t selector, float frames);
    static void StopOnObject(const cObj* object, float frames);
    // Not locked: sounds of stop groups g != 0, g < group.
    static void StopGroupsBelow(std::int32_t group, float frames);
    static void HoldFor(std::uint32_t selector, float frames);
    static void DetachObject(const cObj* object);
    static void SetNearFactor(std::uint32_t selector, float value);
    static void SetAisac(std::uint32_t selector, const char* control, float value);
    static void SetPosition(std::uint32_t selector, const D3DXVECTOR4* position, float distanceOverride);
    static void PauseClass();
    static void ResumeClass();
    static void HoldClass2();
    static void ReleaseClass2();
    static void StopHeld();
    static void SetMuted(int on);
    static void StopTagged(std::int32_t tag);
    static void StopTaggedAll(std::int32_t tag);
    static void StopLoopingTagged(std::int32_t tag);

    // Per-cue operations; the defaults when the bank is missing.
    static void FadeCue(const char* bank, std::int32_t cue, float target, float frames, float start);
    static void StopCue(const char* bank, std::int32_t cue, float frames);
    static void StopCueOnObject(const char* bank, std::int32_t cue, const cObj* object, float frames);
    static void SetRestoreOnEnd(const char* bank, std::int32_t cue, float frames, float value);
    static void SetAisacOnObject(const char* bank, std::int32_t cue, const cObj* object, const char* control,
                                 float value);
    static float GetMaxDistance(const char* bank, std::int32_t cue);
    static std::int32_t GetPlayedFrames(const char* bank, std::int32_t cue);
    // The same for several cues of one bank, its name resolved once.
    static void GetPlayedFramesOf(const char* bank, const std::int32_t* cues, int count, std::int32_t* out);
    static float GetPlayedMs(const char* bank, std::int32_t cue);
    static int CueExists(const char* bank, std::int32_t cue);
    static int IsLoopCue(const char* bank, std::int32_t cue);
    static int IsCueNameMissing(const char* bank, std::int32_t cue);
    static int IsCueHeld(const char* bank, std::int32_t cue);
    static int IsCuePrepared(const char* bank, std::int32_t cue);
    static int IsCuePlaying(const char* bank, std::int32_t cue);
    // Played milliseconds of the sound of that id; -1 without one.
    static double GetPlayedMsById(std::uint32_t id);

    // Counts (not locked).
    static int CountSounds();
    static int CountActiveLoops();
    static int CountBanks();
    static cSoundBank* BankAt(int n);

    // The voice language: 0 Japanese voices, 1 the others.
    static int GetVoiceLanguage();
    static void SetVoiceLanguage(int language);
    // The cue after the remap for the voice language.
    static std::int32_t RemapCue(const char* bank, std::int32_t cue);
    // The binder through which "se\\core.awb" was found (null before).
    static CriFsBinderHn CoreBinder();
    // The sound state's mode word (its music effect word, set by
    // SoundSetStateMode): 1 and 4 keep the slow pitch off every sound, 2 off
    // the pitch-locked sources.
    static int GetStateMode();
    static void SetStateMode(int mode);
    // Sounds started while the global pause holds are never paused by it
    // and do not take the room's effect scale.
    static bool IsNoPauseState();
    static bool IsPitchLocked(const cObj* source);

    // The game's state the request rules read; the defaults ask the game
    // (tests replace them; an empty function restores the default).
    struct Hooks {
        // True while a cue of the refused-in-events class is refused.
        std::function<bool()> refuseEventCues;
        // Copies of a player-voice start: 0, 1 or 2.
        std::function<int()> echoCount;
        // True while the application is in the background.
        std::function<bool()> inBackground;
        // True when the source's pitch stays put in state mode 2.
        std::function<bool(const cObj*)> pitchLocked;
    };
    static void SetHooks(const Hooks& hooks);
};
