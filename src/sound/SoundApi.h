#pragma once
// The game sound API: flat functions over the static sound managers. Sound
// effects and voices go to the sound manager; the output, mix, sound state,
// music and room sound-area calls forward to their managers with fixed
// argument shapes.
//
// Bank names: "core", "room" (the current room's bank) or an object or
// weapon name. Frame counts are f32 (0 = at once); a fade start of
// kSoundRampFromCurrent starts from the current value. Sound ids are u32
// (0 = nothing played). Selectors: 0 none, 1 all, 4 tagged loops, other =
// one sound id; bit 31 inverts.

#include "platform/math/D3DXMath.h"
#include "sound/SoundPlayParam.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class cDatPack;
class cObj;
struct cRoomContext;

// A fade start at or below this value means "from the current level".
constexpr float kSoundRampFromCurrent = -655350.0f;

// ---- Playing: the sound id of the first started sound, or 0.
std::uint32_t SoundPlaySe(const char* bank, std::int32_t cue);
std::uint32_t SoundPlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part);
// The position is read at the start.
std::uint32_t SoundPlaySeAt(const char* bank, std::int32_t cue, const D3DXVECTOR4* position, float distanceOverride);
std::uint32_t SoundPlaySeParam(const char* bank, std::int32_t cue, const SoundPlayParam& param);
// Releases the start hold of the cue's first prepared instance.
std::uint32_t SoundStartPrepared(const char* bank, std::int32_t cue);

// ---- Controlling sounds.
void SoundStop(std::uint32_t selector, float frames);
// The sound of the id a play call answered (the same stop).
inline void SoundStopById(std::uint32_t id, float frames) { SoundStop(id, frames); }
void SoundStopNow(std::uint32_t selector);
void SoundFade(std::uint32_t selector, float target, float frames, float start);
int SoundIsPlaying(std::uint32_t selector);
void SoundStopOnObject(const cObj* object, float frames);
// Every sound playing on the object, over the frames.
inline void SoundStopAllOnObject(const cObj* object, float frames)
{
    SoundStopOnObject(object, frames);
}
void SoundHoldFor(std::uint32_t selector, float frames);
void SoundDetachObject(const cObj* object);
void SoundSetNearFactor(std::uint32_t selector, float value);
void SoundSetAisac(std::uint32_t selector, const char* control, float value);
void SoundSetPosition(std::uint32_t selector, const D3DXVECTOR4* position, float distanceOverride);
void SoundStopTagged(std::int32_t tag);
void SoundStopTaggedAll(std::int32_t tag);
void SoundStopLoopingTagged(std::int32_t tag);
// Every held sound stops now, then the held music tracks.
void SoundStopHeld();
void SoundStopCue(const char* bank, std::int32_t cue, float frames);
void SoundStopCueImmediate(const char* bank, std::int32_t cue);
void SoundStopCueOnObject(const char* bank, std::int32_t cue, const cObj* object, float frames);
void SoundFadeCue(const char* bank, std::int32_t cue, float target, float frames, float start);
void SoundSetRestoreOnEnd(const char* bank, std::int32_t cue, float frames, float value);
void SoundSetAisacOnObject(const char* bank, std::int32_t cue, const cObj* object, const char* control, float value);
// "core" cues 185-188 and 190 over 10 frames, "pl0010" cue 21 over 30.
void SoundStopSlowMotionCues();
// "pl0010" cues 365 and 366 over 3 frames.
void SoundStopPlayerCharge();

// ---- Queries (the sound manager's defaults when the bank is missing).
int SoundBankExists(const char* bank);
int SoundCueExists(const char* bank, std::int32_t cue);
// The name the object code asks it by.
inline int SoundHasCue(const char* bank, std::int32_t cue)
{
    return SoundCueExists(bank, cue);
}
int SoundIsLoopCue(const char* bank, std::int32_t cue);
int SoundIsCueNameMissing(const char* bank, std::int32_t cue);
int SoundIsCueHeld(const char* bank, std::int32_t cue);
int SoundIsCuePrepared(const char* bank, std::int32_t cue);
int SoundIsCuePlaying(const char* bank, std::int32_t cue);
float SoundGetMaxDistance(const char* bank, std::int32_t cue);
std::int32_t SoundGetPlayedFrames(const char* bank, std::int32_t cue);
// The play position (frames) of the cue's first live instance; -1 when none plays.
inline std::int32_t SoundGetCuePosition(const char* bank, std::int32_t cue) { return SoundGetPlayedFrames(bank, cue); }
// The positions of several cues of one bank (-1 for each that is silent).
void SoundGetCuePositions(const char* bank, const std::int32_t* cues, int count, std::int32_t* out);
float SoundGetPlayedMs(const char* bank, std::int32_t cue);
// Live sounds plus music tracks; active loops plus active music tracks.
int SoundCountAll();
int SoundCountActive();

// ---- Banks.
int SoundRegisterBank(void* block, std::uint32_t size, std::int32_t kind);
void SoundReleaseBank(const void* block);
// The pack's "sdx" member 1 while VoiceLanguage is 0, else member 0 (also
// when 1 is missing); 1 when the pack has none.
int SoundRegisterObjectBank(const cDatPack& pack, std::int32_t kind);
void SoundReleaseObjectBank(const cDatPack& pack);
// Every bank whose cue table lies in the released memory (the file
// manager's hook).
void SoundDropBanksIn(const void* start, std::size_t length);
// The room load slot's sound steps: set-up (the room's sound areas and its
// cue banks), release (the areas go, the room's sounds stop and its banks
// are disabled), the idle test, and the banks' drop.
void SoundRoomSetup(const cRoomContext& room);
void SoundRoomRelease(const cRoomContext& room);
int SoundRoomIsIdle(const cRoomContext& room);
void SoundRoomDestroy(const cRoomContext& room);
void SoundRoomCreate(const cRoomContext& room);
int SoundRoomIsReady(const cRoomContext& room);
// The event manager's hooks: 1, 1 and nothing.
int SoundEventIsReady(const void* event);
int SoundEventCanStart(const void* event);
void SoundEventEnd(const void* event);

// The sound layer's voice language: 0 Japanese voices, 1 the others. Set at
// start-up from the game language until the options set it.
int VoiceLanguage();
void SetVoiceLanguage(int language);
// The voice-language option word as the menus read it.
inline int SoundVoiceLanguage()
{
    return VoiceLanguage();
}

// ---- Output and mix.
int SoundIsOutputAvailable();
int SoundGetHeadphone();
void SoundSetHeadphone(int on);
float SoundGetSeVolume();
void SoundSetSeVolume(float value);
float SoundGetBgmVolume();
void SoundSetBgmVolume(float value);
std::array<float, 4> SoundGetListenerPos();
void SoundFadeMasters(float target, float frames, float start);
void SoundFadeSeMaster(float target, float frames, float start);
void SoundFadeCategory(int k, float target, float frames, float start, float delay);
// Both masters to 0 over the frames from their current values.
void SoundFadeOutAll(float frames);
// Music paused or resumed, the mix frozen, every sound muted or not.
void SoundSetAllFrozen(int on);
// The event pause: music paused, the mix frozen and the sound effects
// muted, or all let go (SoundSetAllFrozen).
void SoundSetEventPaused(int paused);

// ---- Sound state: each sets or clears its bit and runs its scene.
void SoundPauseAll();
void SoundResumeAll();
void SoundSetStateMode(std::int32_t mode);
void SoundBeginSlowMotion();
void SoundEndSlowMotion();
void SoundBeginWorldSlow(std::int32_t frames, std::int32_t kind);
void SoundEndWorldSlow();
void SoundBeginSpecialBgm(std::int32_t kind);
void SoundEndSpecialBgm();
void SoundBeginAltBgm(std::int32_t value);
void SoundEndAltBgm();
void SoundBeginHardPause(std::uint32_t flags);
void SoundEndHardPause(std::uint32_t flags);
// The battle state: its music is the track of that bank and number.
void SoundPause(std::uint32_t flags, std::int32_t bank, std::int32_t track);
void SoundResume(std::uint32_t flags);
void SoundBeginMusicOff();
void SoundSetMusicOffHold();
void SoundBeginDim();
void SoundEndDim();
void SoundSetBgmStateType(std::int32_t type);
void SoundBeginSituationBgm();
void SoundEndSituationBgm();
int SoundIsSituationBgm();
void SoundBeginMenuPause();
void SoundEndMenuPause();
void SoundBeginRoomMusic();
void SoundEndRoomMusic();
// Game sound paused for one reason bit (0x100 the info page, 0x200 the
// notices, 0x400); it stays paused while any reason bit holds.
void SoundPauseForReason(std::uint32_t bit);
void SoundResumeForReason(std::uint32_t bit);
void SoundBeginMenu100();
void SoundEndMenu100();
void SoundBeginMenu200();
void SoundEndMenu200();
void SoundBeginMenu400();
void SoundEndMenu400();
// 1 begins the hard pause (0), 2 ends it.
void SoundApplyHardPauseCommand(int command);
// Commands 1-8: pause with flags 5, 13, resume 5, 13, 1, pause 4, 12, 0.
void SoundApplyPauseScene(int command);
// 1 begins the slow motion, 2 ends it.
void SoundApplySlowCommand(int command);

// The saved list (the sound log's entries {track, flags, level}, at most
// 8): adding does nothing when 8 are held; removing zeroes the keys of the
// matching entries.
void SoundSavedAdd(std::int32_t key, float level, std::uint32_t value);
void SoundSavedRemove(std::int32_t key);
// The saved battle bit cleared; the audible music tracks saved; the saved
// ones played again.
void SoundClearSavedPause();
void SoundSaveBgm();
void SoundLoadBgm();
// Bit 0x10 of the saved mirror.
void SoundSavedSetPause(int on);
// The saved switch byte of a music area number below 64: 1 when set, 2
// when clear.
void SoundSavedSetSlot(int number, int set);

// ---- Background music (forwarders to the music manager).
std::uint32_t SoundBgmPlay(std::int32_t bank, std::int32_t track, std::uint32_t flags);
void SoundBgmFade(std::int32_t selector, float target, float frames, float start, float delay);
// The same for every track but the selected ones.
void SoundBgmFadeOthers(std::int32_t selector, float target, float frames, float start, float delay);
void SoundBgmStop(std::int32_t selector, float frames);
void SoundBgmStopSelected(std::int32_t selector, float frames);
// Every track but the selected ones (over the frames; at once).
void SoundBgmStopOthers(std::int32_t selector, float frames);
void SoundBgmStopOthersNow(std::int32_t selector);
// One track of a bank by its number.
void SoundBgmFadeTrack(std::int32_t bank, std::int32_t track, float target, float frames, float start, float delay);
void SoundBgmStopTrack(std::int32_t bank, std::int32_t track, float frames);
inline void SoundBgmTrackFadeOut(std::int32_t bank, std::int32_t track, float frames)
{
    SoundBgmStopTrack(bank, track, frames);
}
// Every other track than that one.
void SoundBgmFadeOtherTracks(std::int32_t bank, std::int32_t track, float target, float frames, float start,
                             float delay);
// The selected tracks' place, and their request flags: A sets bits, B
// clears them; the pair with the flag set clears 32 and sets 64, clear the
// other way round.
void SoundBgmTrackSetPosition(std::int32_t selector, const float position[4]);
void SoundBgmTrackFlagsA(std::int32_t selector, std::uint32_t bits);
void SoundBgmTrackFlagsB(std::int32_t selector, std::uint32_t bits);
void SoundBgmTrackSetFlagPair(std::int32_t selector, int flag);
// The room scripts' names: the continuous-play pair of the selected
// tracks (continuous: 64 on, 32 off; else the reverse), and their request
// flags replaced by a value (1024: not held by the global pause).
inline void SoundBgmSetTrackFlags(std::int32_t selector, int continuous)
{
    SoundBgmTrackSetFlagPair(selector, continuous);
}
void SoundBgmSetValueBySelector(std::int32_t selector, std::uint32_t value);
// The situations' music: A the day track, B the night track (track 14
// leaves A as it is).
std::uint32_t SoundBgmPlaySituationA(std::uint32_t flags);
std::uint32_t SoundBgmPlaySituationB(std::uint32_t flags);
void SoundBgmSetSituationA(std::int32_t bank, std::int32_t track);
void SoundBgmSetSituationB(std::int32_t bank, std::int32_t track);
int SoundBgmIsSelected(std::int32_t selector);
std::uint32_t SoundBgmFindTrack(std::int32_t bank, std::int32_t track);
int SoundBgmHasTrack(std::int32_t bank, std::int32_t track);
// The music channel operation of the movie front (operation, value): no
// music track control takes it yet.
void SoundBgmChannel(int operation, float value);

// ---- Room sound areas: the first argument is a room id, matched against
// each area's room.
// An ambient area on (level 1.0) or off (0.0) over the frames (negative:
// the area's own fade) from the start level.
void SoundAreaSetLevel(int room, int number, int on, float frames, float from);
void SoundAreaFadeAmbient(int room, int number, float target, float frames, float from);
// The enabled word of the room's environment areas of that number.
void SoundAreaEnableEnv(int room, int number, int enabled);
// Music area command 0-12 (1-4 that area, 5-8 the others, 9-12 every area;
// on, off, restore, erase).
void SoundAreaControl(int room, int number, int command);
inline void SoundBgmAreaSwitch(int room, int number, int command) { SoundAreaControl(room, number, command); }

// ---- Test seams.
// The sound-effect calls as a recorder sees them. While an observer is set
// the calls are recorded and answered by the recorder (each start a new
// nonzero id that counts as playing until stopped; the latest 256 are
// kept) instead of reaching the sound manager.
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
    // Play with a parameter record: its flags.
    std::uint32_t flags = 0;
};
using SoundSeObserver = std::function<void(const SoundSeCall&)>;
// Replaces the observer (empty: none) and returns the previous one.
SoundSeObserver SoundSetSeObserver(SoundSeObserver observer);

// The mix switches as an observer sees them; the calls still take effect.
struct SoundSwitchCall {
    enum eKind { kMovieMode, kLevelRamp, kVolumeRamp, kStopCue, kChannel };
    eKind kind = kMovieMode;
    int a = 0;          // on, sound id, cue, operation
    int frames = 0;     // ramp or stop frames
    float value = 0.0f; // ramp target, channel value
    float start = 0.0f; // ramp start
};
using SoundSwitchObserver = std::function<void(const SoundSwitchCall&)>;
SoundSwitchObserver SoundSetSwitchObserver(SoundSwitchObserver observer);
