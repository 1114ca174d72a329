/*
 * Gives the game flat sound calls and passes them on: sound effects to SoundManager, music to
 * BgmManager and BgmSelector, levels to SoundEnv and SoundMix, game modes to SoundState, room
 * areas to SoundAreaManager. While a sound-effect observer is set, the basic play calls and the
 * id-based stop, fade, position, near-factor and is-playing calls turn to a small recorder with
 * its own ids and do not reach SoundManager. A second observer is told of some stop, ramp and
 * pause calls without diverting them. Both observers and the recorder's state share one mutex.
 * Static initialisation hands seven of these functions to the object system's sound port.
 */
#include "sound/SoundApi.h"

#include "hw/math/HwFloatToInt.h"
#include "obj/ObjSoundPort.h"
#include "obj/RoomContext.h"
#include "sound/SoundManager.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmSelect.h"
#include "sound/bgm/BgmSelector.h"
#include "sound/bgm/SoundLog.h"
#include "sound/bgm/SoundState.h"
#include "sound/environment/SavedSoundState.h"
#include "sound/environment/SoundEnv.h"
#include "sound/environment/SoundMix.h"

#include <mutex>
#include <utility>

namespace {

// ---- The recorder of the test seams.
std::mutex gRecorderLock;
// Empty means recording is off. Setting it changes behaviour, not just reporting: the calls that
// test Recording() stop reaching SoundManager.
SoundSeObserver gSeObserver;
// Guarded by the same lock, but purely a listener: ReportSwitch tells it and the caller then
// carries on with its own work.
SoundSwitchObserver gSwitchObserver;
// The id given to the latest recorded start, 0 before the first one.
int gLastId = 0;
constexpr int kLive = 256;
// Ids that count as playing while recording. A slot holding 0 is free, which is why 0 can't be a
// real id.
int gLive[kLive] = {};
// The slot the next start overwrites, kept within 0 to 255 by the modulo. The 257th start reuses
// slot 0, so the first id then reads as silent even though nobody stopped it.
int gLiveNext = 0;

// The answer holds just for the moment of the test, as the lock is released on return. Record
// takes the lock again and rechecks the observer for itself.
bool Recording()
{
    std::lock_guard<std::mutex> hold(gRecorderLock);
    return static_cast<bool>(gSeObserver);
}

// Records the call; a start takes the next recorder id.
std::uint32_t Record(SoundSeCall call)
{
    // Held until the function returns, so also while the observer runs. The mutex is not
    // recursive: a sound-effect observer must not call back into a function here that tests
    // Recording() or sets an observer.
    std::lock_guard<std::mutex> hold(gRecorderLock);
    const bool start =
        call.kind == SoundSeCall::kPlayAt || call.kind == SoundSeCall::kPlayOnObject || call.kind == SoundSeCall::kPlay;
    // Starts alone take an id and a slot. Fades, moves and near-factor calls leave the ring as it
    // is, so a sound faded to 0 still counts as playing.
    if (start) {
        // Runs from 1 to 0x7FFFFFFF and then begins at 1 again. This avoids signed overflow, keeps
        // 0 free for "nothing played" and leaves bit 31 clear, which selectors use for inversion.
        gLastId = gLastId == 0x7FFFFFFF ? 1 : gLastId + 1;
        call.id = gLastId;
        gLive[gLiveNext] = call.id;
        gLiveNext = (gLiveNext + 1) % kLive;
    } else if (call.kind == SoundSeCall::kStop && call.id != 0) {
        // A recorded stop takes effect at once whatever its frame count: a stop over 30 frames
        // makes the id silent on the next query. The value is compared as one plain id, with no
        // expansion of group or inverted selectors.
        for (int& live : gLive)
            if (live == call.id)
                live = 0;
    }
    // The observer may have been removed between the caller's Recording() test and this lock.
    // Calling an empty std::function would throw.
    if (gSeObserver)
        gSeObserver(call);
    // A start answers its new id. Other kinds give back the id they came with, which their callers
    // drop.
    return static_cast<std::uint32_t>(call.id);
}

// Searches the ring of recorded starts. An id is silent once it was stopped or once 256 later
// starts have overwritten its slot.
int RecordedIsPlaying(std::uint32_t id)
{
    std::lock_guard<std::mutex> hold(gRecorderLock);
    // Free slots hold 0, so without this test id 0 would match an unused slot and count as
    // playing.
    if (id == 0)
        return 0;
    for (int live : gLive)
        if (static_cast<std::uint32_t>(live) == id)
            return 1;
    return 0;
}

// Copies the observer under the lock and calls the copy outside it, so a switch observer may
// itself call sound functions or replace itself. Record, by contrast, calls its observer with the
// lock held.
void ReportSwitch(const SoundSwitchCall& call)
{
    SoundSwitchObserver observer;
    {
        std::lock_guard<std::mutex> hold(gRecorderLock);
        observer = gSwitchObserver;
    }
    if (observer)
        observer(call);
}

// Fills the fields that the play calls share; the caller adds the rest, and the others keep the
// defaults of SoundSeCall.
SoundSeCall SeCall(SoundSeCall::eKind kind, const char* bank, int cue)
{
    SoundSeCall call;
    call.kind = kind;
    // The record holds a std::string, and building one from a null pointer is undefined, so a null
    // bank is recorded as empty text.
    call.bank = bank != nullptr ? bank : "";
    call.cue = cue;
    return call;
}

// The API takes const objects while the play parameters want a plain pointer. The const is dropped
// here in one place, and nothing in these functions writes to the object.
cObj* Mutable(const cObj* object)
{
    return const_cast<cObj*>(object);
}

// A music selector for every track but the selected ones.
std::int32_t Others(std::uint32_t selector)
{
    // The bit is set, not toggled: a selector that is already inverted comes back unchanged and
    // does not turn into the plain one.
    return static_cast<std::int32_t>(selector | BgmSelect::kInvert);
}

} // namespace

// ---- Playing.

std::uint32_t SoundPlaySe(const char* bank, std::int32_t cue)
{
    // The bank and cue are not looked up while recording, so a start gets a nonzero id even for a
    // bank that is not loaded.
    if (Recording())
        return Record(SeCall(SoundSeCall::kPlay, bank, cue));
    SoundPlayParam param;
    param.Init();
    return SoundManager::Play(bank, cue, param);
}

// Sets the object and part in the play parameters in place of a position.
std::uint32_t SoundPlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part)
{
    if (Recording()) {
        SoundSeCall call = SeCall(SoundSeCall::kPlayOnObject, bank, cue);
        call.object = object;
        call.part = part;
        return Record(call);
    }
    SoundPlayParam param;
    param.Init();
    param.source = Mutable(object);
    param.part = part;
    return SoundManager::Play(bank, cue, param);
}

std::uint32_t SoundPlaySeAt(const char* bank, std::int32_t cue, const D3DXVECTOR4* position, float distanceOverride)
{
    if (Recording()) {
        SoundSeCall call = SeCall(SoundSeCall::kPlayAt, bank, cue);
        // With no position the record keeps its default of (0, 0, 0, 1).
        if (position != nullptr)
            call.position = *position;
        call.parameter = distanceOverride;
        return Record(call);
    }
    SoundPlayParam param;
    param.Init();
    param.position = position;
    param.distanceOverride = distanceOverride;
    return SoundManager::Play(bank, cue, param);
}

// For callers that fill the play parameters themselves. Init is not called here, so the record
// must arrive fully set.
std::uint32_t SoundPlaySeParam(const char* bank, std::int32_t cue, const SoundPlayParam& param)
{
    if (Recording()) {
        SoundSeCall call = SeCall(SoundSeCall::kPlay, bank, cue);
        // Of the parameter record the recorder keeps the flags alone. Its kind is the plain kPlay,
        // so an object or position given in param does not show in the recorded call.
        call.flags = param.flags;
        return Record(call);
    }
    return SoundManager::Play(bank, cue, param);
}

std::uint32_t SoundStartPrepared(const char* bank, std::int32_t cue)
{
    return SoundManager::StartPrepared(bank, cue);
}

// ---- Controlling sounds.

void SoundStop(std::uint32_t selector, float frames)
{
    // The early return means that sounds SoundManager started before the observer was set are not
    // stopped by this call while recording lasts.
    if (Recording()) {
        SoundSeCall call;
        call.kind = SoundSeCall::kStop;
        call.id = static_cast<int>(selector);
        call.frames = frames;
        Record(call);
        return;
    }
    SoundManager::Stop(selector, frames);
}

// Goes through SoundStop, so it is recorded too, with 0 frames.
void SoundStopNow(std::uint32_t selector)
{
    SoundStop(selector, 0.0f);
}

void SoundFade(std::uint32_t selector, float target, float frames, float start)
{
    if (Recording()) {
        SoundSeCall call;
        call.kind = SoundSeCall::kFade;
        call.id = static_cast<int>(selector);
        call.parameter = target;
        call.frames = frames;
        // The raw start value is recorded: kSoundRampFromCurrent shows up as -655350 and is not
        // resolved to a level.
        call.start = start;
        Record(call);
        return;
    }
    SoundManager::Fade(selector, target, frames, start);
}

int SoundIsPlaying(std::uint32_t selector)
{
    if (Recording())
        return RecordedIsPlaying(selector);
    return SoundManager::IsPlaying(selector);
}

// Not diverted while recording: it goes to SoundManager and leaves the recorder's ring alone, so
// recorded ids on this object still count as playing.
void SoundStopOnObject(const cObj* object, float frames)
{
    SoundManager::StopOnObject(object, frames);
}

void SoundHoldFor(std::uint32_t selector, float frames)
{
    SoundManager::HoldFor(selector, frames);
}

void SoundDetachObject(const cObj* object)
{
    SoundManager::DetachObject(object);
}

// Recorded with the factor in the parameter field, which fades use for their target and positioned
// calls for the distance override.
void SoundSetNearFactor(std::uint32_t selector, float value)
{
    if (Recording()) {
        SoundSeCall call;
        call.kind = SoundSeCall::kSetNearFactor;
        call.id = static_cast<int>(selector);
        call.parameter = value;
        Record(call);
        return;
    }
    SoundManager::SetNearFactor(selector, value);
}

void SoundSetAisac(std::uint32_t selector, const char* control, float value)
{
    SoundManager::SetAisac(selector, control, value);
}

void SoundSetPosition(std::uint32_t selector, const D3DXVECTOR4* position, float distanceOverride)
{
    if (Recording()) {
        SoundSeCall call;
        call.kind = SoundSeCall::kSetPosition;
        call.id = static_cast<int>(selector);
        if (position != nullptr)
            call.position = *position;
        call.parameter = distanceOverride;
        Record(call);
        return;
    }
    SoundManager::SetPosition(selector, position, distanceOverride);
}

void SoundStopTagged(std::int32_t tag)
{
    SoundManager::StopTagged(tag);
}

void SoundStopTaggedAll(std::int32_t tag)
{
    SoundManager::StopTaggedAll(tag);
}

void SoundStopLoopingTagged(std::int32_t tag)
{
    SoundManager::StopLoopingTagged(tag);
}

void SoundStopHeld()
{
    SoundManager::StopHeld();
    BgmManager::StopHeld();
}

void SoundStopCue(const char* bank, std::int32_t cue, float frames)
{
    // Reported before the stop is carried out. The report names the cue number but not the bank,
    // and holds the frames as an integer, while the manager below gets the float.
    ReportSwitch({SoundSwitchCall::kStopCue, cue, Hw::TruncateToInt32(frames), 0.0f, 0.0f});
    SoundManager::StopCue(bank, cue, frames);
}

// Goes through SoundStopCue so that the switch observer hears of it as well.
void SoundStopCueImmediate(const char* bank, std::int32_t cue)
{
    SoundStopCue(bank, cue, 0.0f);
}

void SoundStopCueOnObject(const char* bank, std::int32_t cue, const cObj* object, float frames)
{
    SoundManager::StopCueOnObject(bank, cue, object, frames);
}

void SoundFadeCue(const char* bank, std::int32_t cue, float target, float frames, float start)
{
    SoundManager::FadeCue(bank, cue, target, frames, start);
}

void SoundSetRestoreOnEnd(const char* bank, std::int32_t cue, float frames, float value)
{
    SoundManager::SetRestoreOnEnd(bank, cue, frames, value);
}

void SoundSetAisacOnObject(const char* bank, std::int32_t cue, const cObj* object, const char* control, float value)
{
    SoundManager::SetAisacOnObject(bank, cue, object, control, value);
}

void SoundStopSlowMotionCues()
{
    // 189 is left out of the run on purpose of the list, not by a range. A switch observer sees
    // six stops from one call: these five and the one below.
    for (std::int32_t cue : {185, 186, 187, 188, 190})
        SoundStopCue("core", cue, 10.0f);
    SoundStopCue("pl0010", 21, 30.0f);
}

void SoundStopPlayerCharge()
{
    SoundStopCue("pl0010", 365, 3.0f);
    SoundStopCue("pl0010", 366, 3.0f);
}

// ---- Queries.

int SoundBankExists(const char* bank)
{
    // The lock covers the search of the banks, which other threads may change. Just the yes or no
    // leaves the locked stretch, because the bank pointer could go stale after the unlock.
    SoundManager::Lock();
    const int found = SoundManager::FindBank(bank) != nullptr ? 1 : 0;
    SoundManager::Unlock();
    return found;
}

int SoundCueExists(const char* bank, std::int32_t cue)
{
    return SoundManager::CueExists(bank, cue);
}

int SoundIsLoopCue(const char* bank, std::int32_t cue)
{
    return SoundManager::IsLoopCue(bank, cue);
}

int SoundIsCueNameMissing(const char* bank, std::int32_t cue)
{
    return SoundManager::IsCueNameMissing(bank, cue);
}

int SoundIsCueHeld(const char* bank, std::int32_t cue)
{
    return SoundManager::IsCueHeld(bank, cue);
}

int SoundIsCuePrepared(const char* bank, std::int32_t cue)
{
    return SoundManager::IsCuePrepared(bank, cue);
}

int SoundIsCuePlaying(const char* bank, std::int32_t cue)
{
    return SoundManager::IsCuePlaying(bank, cue);
}

float SoundGetMaxDistance(const char* bank, std::int32_t cue)
{
    return SoundManager::GetMaxDistance(bank, cue);
}

std::int32_t SoundGetPlayedFrames(const char* bank, std::int32_t cue)
{
    return SoundManager::GetPlayedFrames(bank, cue);
}

// Writes its results through out, so the caller must supply room for count entries.
void SoundGetCuePositions(const char* bank, const std::int32_t* cues, int count, std::int32_t* out)
{
    SoundManager::GetPlayedFramesOf(bank, cues, count, out);
}

float SoundGetPlayedMs(const char* bank, std::int32_t cue)
{
    return SoundManager::GetPlayedMs(bank, cue);
}

// Adds music by CountPlaying, whereas SoundCountActive uses CountRunning, so the two totals can
// differ in their music part as well as in their sound part.
int SoundCountAll()
{
    return SoundManager::CountSounds() + BgmManager::CountPlaying();
}

int SoundCountActive()
{
    return SoundManager::CountActiveLoops() + BgmManager::CountRunning();
}

// ---- Banks.

int SoundRegisterBank(void* block, std::uint32_t size, std::int32_t kind)
{
    return SoundManager::Register(block, size, kind);
}

void SoundReleaseBank(const void* block)
{
    SoundManager::Unregister(block);
}

int SoundRegisterObjectBank(const cDatPack& pack, std::int32_t kind)
{
    return SoundManager::RegisterObjectBank(pack, kind);
}

void SoundReleaseObjectBank(const cDatPack& pack)
{
    SoundManager::UnregisterObjectBank(pack);
}

// Under the manager's lock: a pack goes on the update job while the sound
// worker steps the banks' sounds.
void SoundDropBanksIn(const void* start, std::size_t length)
{
    SoundManager::Lock();
    SoundManager::DropRange(start, length);
    SoundManager::Unlock();
}

// Areas are entered under the room id but banks under the pack, so the later room calls need the
// same context values to find both again.
void SoundRoomSetup(const cRoomContext& room)
{
    SoundAreaManager::AddRoom(room.roomId, room.pack);
    SoundManager::RegisterRoomBanks(room.pack);
}

// First step of taking a room down. The banks are released here but unregistered later, in
// SoundRoomDestroy, so that sounds still using them can end first.
void SoundRoomRelease(const cRoomContext& room)
{
    SoundAreaManager::RemoveRoom(room.roomId);
    SoundManager::ReleaseRoomBanks(room.pack);
}

// Asked between SoundRoomRelease and SoundRoomDestroy: the banks may be dropped once this says
// they are idle.
int SoundRoomIsIdle(const cRoomContext& room)
{
    return SoundManager::RoomBanksIdle(room.pack);
}

// Last step of taking a room down; it drops the banks, while the areas already went in
// SoundRoomRelease.
void SoundRoomDestroy(const cRoomContext& room)
{
    SoundManager::UnregisterRoomBanks(room.pack);
}

void SoundRoomCreate(const cRoomContext&) {}

// There is no wait on the sound side: the room's areas and banks are entered directly in
// SoundRoomSetup.
int SoundRoomIsReady(const cRoomContext&)
{
    return 1;
}

int SoundEventIsReady(const void*)
{
    return 1;
}

int SoundEventCanStart(const void*)
{
    return 1;
}

void SoundEventEnd(const void*) {}

int VoiceLanguage()
{
    return SoundManager::GetVoiceLanguage();
}

// SoundRegisterObjectBank picks a pack's member by this value, so it has to be set before the
// packs register. SoundStartup therefore sets it ahead of the sound manager's start.
void SetVoiceLanguage(int language)
{
    SoundManager::SetVoiceLanguage(language);
}

// ---- Output and mix.

int SoundIsOutputAvailable()
{
    return 1;
}

int SoundGetHeadphone()
{
    return SoundEnv::GetHeadphone();
}

void SoundSetHeadphone(int on)
{
    SoundEnv::SetHeadphone(on);
}

float SoundGetSeVolume()
{
    return SoundEnv::GetSeOptionVolume();
}

void SoundSetSeVolume(float value)
{
    SoundEnv::SetSeOptionVolume(value);
}

float SoundGetBgmVolume()
{
    return SoundEnv::GetBgmOptionVolume();
}

void SoundSetBgmVolume(float value)
{
    SoundEnv::SetBgmOptionVolume(value);
}

std::array<float, 4> SoundGetListenerPos()
{
    return SoundEnv::GetListenerPos();
}

void SoundFadeMasters(float target, float frames, float start)
{
    // One report stands for both ramps below. SoundFadeSeMaster and SoundFadeCategory make no
    // report.
    ReportSwitch({SoundSwitchCall::kLevelRamp, 0, Hw::TruncateToInt32(frames), target, start});
    SoundMix::FadeSeMaster(target, frames, start);
    SoundMix::FadeBgmMaster(target, frames, start);
}

void SoundFadeSeMaster(float target, float frames, float start)
{
    SoundMix::FadeSeMaster(target, frames, start);
}

void SoundFadeCategory(int k, float target, float frames, float start, float delay)
{
    SoundMix::FadeCategory(k, target, frames, start, delay);
}

// Goes through SoundFadeMasters, so a switch observer sees it as a level ramp with target 0.
void SoundFadeOutAll(float frames)
{
    SoundFadeMasters(0.0f, frames, kSoundRampFromCurrent);
}

// Three separate switches that have to move together; changing one alone would leave, for
// instance, the music held while effects are still heard.
void SoundSetAllFrozen(int on)
{
    BgmManager::SetHoldAll(on != 0);
    SoundMix::SetFrozen(on);
    SoundManager::SetMuted(on);
}

void SoundSetEventPaused(int paused)
{
    SoundSetAllFrozen(paused);
}

// ---- Sound state.

void SoundPauseAll()
{
    // A value of 1 marks the entry and SoundResumeAll reports 0, so an observer can follow the
    // mode without asking SoundState.
    ReportSwitch({SoundSwitchCall::kMovieMode, 1, 0, 0.0f, 0.0f});
    SoundState::PauseEnter();
}

void SoundResumeAll()
{
    ReportSwitch({SoundSwitchCall::kMovieMode, 0, 0, 0.0f, 0.0f});
    SoundState::PauseLeave();
}

void SoundSetStateMode(std::int32_t mode)
{
    SoundState::SetMusicEffectWord(mode);
}

void SoundBeginSlowMotion()
{
    SoundState::SlowEnter();
}

void SoundEndSlowMotion()
{
    SoundState::SlowLeave();
}

void SoundBeginWorldSlow(std::int32_t frames, std::int32_t kind)
{
    SoundState::FinishEnter(frames, kind);
}

void SoundEndWorldSlow()
{
    SoundState::FinishLeave();
}

void SoundBeginSpecialBgm(std::int32_t kind)
{
    SoundState::SummonEnter(kind);
}

void SoundEndSpecialBgm()
{
    SoundState::SummonLeave();
}

// The argument is accepted and ignored; the state entered is the same for any value.
void SoundBeginAltBgm(std::int32_t)
{
    SoundState::SpecialDuckEnter();
}

void SoundEndAltBgm()
{
    SoundState::SpecialDuckLeave();
}

void SoundBeginHardPause(std::uint32_t flags)
{
    SoundState::BarrierEnter(flags);
}

void SoundEndHardPause(std::uint32_t flags)
{
    SoundState::BarrierLeave(flags);
}

// Enters the battle state of SoundState, not a general pause. SoundPauseAll and
// SoundPauseForReason lead to other states.
void SoundPause(std::uint32_t flags, std::int32_t bank, std::int32_t track)
{
    SoundState::BeginBattle(flags, bank, track);
}

void SoundResume(std::uint32_t flags)
{
    SoundState::EndBattle(flags);
}

void SoundBeginMusicOff()
{
    SoundState::ReplayEnter();
}

void SoundSetMusicOffHold()
{
    SoundState::ReplayJingleEnter();
}

void SoundBeginDim()
{
    SoundState::ResultEnter();
}

void SoundEndDim()
{
    SoundState::ResultLeave();
}

void SoundSetBgmStateType(std::int32_t type)
{
    SoundState::SetAreaType(type);
}

void SoundBeginSituationBgm()
{
    SoundState::NightEnter();
}

void SoundEndSituationBgm()
{
    SoundState::NightLeave();
}

int SoundIsSituationBgm()
{
    return SoundState::Test(SoundState::kNight) ? 1 : 0;
}

void SoundBeginMenuPause()
{
    SoundState::SubScreenEnter();
}

void SoundEndMenuPause()
{
    SoundState::SubScreenLeave();
}

void SoundBeginRoomMusic()
{
    SoundState::RoomMusicEnter();
}

void SoundEndRoomMusic()
{
    SoundState::RoomMusicLeave();
}

// Reasons overlap freely. With 0x100 and then 0x200 begun, ending 0x100 leaves 0x200 set and the
// sound stays paused until that one ends too.
void SoundPauseForReason(std::uint32_t bit)
{
    SoundState::ExplanationEnter(bit);
}

void SoundResumeForReason(std::uint32_t bit)
{
    SoundState::ExplanationLeave(bit);
}

void SoundBeginMenu100()
{
    SoundPauseForReason(0x100);
}

void SoundEndMenu100()
{
    SoundResumeForReason(0x100);
}

void SoundBeginMenu200()
{
    SoundPauseForReason(0x200);
}

void SoundEndMenu200()
{
    SoundResumeForReason(0x200);
}

void SoundBeginMenu400()
{
    SoundPauseForReason(0x400);
}

void SoundEndMenu400()
{
    SoundResumeForReason(0x400);
}

// Any command other than 1 or 2, 0 included, does nothing.
void SoundApplyHardPauseCommand(int command)
{
    if (command == 1)
        SoundBeginHardPause(0);
    else if (command == 2)
        SoundEndHardPause(0);
}

void SoundApplyPauseScene(int command)
{
    // The flags are bit sets: 5 is 4 + 1, 13 is 8 + 4 + 1 and 12 is 8 + 4. Commands 3 and 4 resume
    // with the flags that 1 and 2 paused with, while 6 and 7 are 1 and 2 without the lowest bit.
    switch (command) {
    case 1: SoundPause(5, -1, -1); break;
    case 2: SoundPause(13, -1, -1); break;
    case 3: SoundResume(5); break;
    case 4: SoundResume(13); break;
    case 5: SoundResume(1); break;
    case 6: SoundPause(4, -1, -1); break;
    case 7: SoundPause(12, -1, -1); break;
    case 8: SoundPause(0, -1, -1); break;
    default: break;
    }
}

void SoundApplySlowCommand(int command)
{
    if (command == 1)
        SoundBeginSlowMotion();
    else if (command == 2)
        SoundEndSlowMotion();
}

void SoundSavedAdd(std::int32_t key, float level, std::uint32_t value)
{
    // The entry's order is track, flags, level, which differs from the parameter order, so value
    // and level change places here.
    SoundLog::Append({key, value, level});
}

void SoundSavedRemove(std::int32_t key)
{
    SoundLog::ForgetTrack(key);
}

void SoundClearSavedPause()
{
    SavedSoundStateClearBattle();
}

void SoundSaveBgm()
{
    BgmManager::SnapshotAudible();
}

void SoundLoadBgm()
{
    BgmManager::RestoreSnapshot();
}

void SoundSavedSetPause(int on)
{
    // Alters the log's copy of the battle bit alone. SoundPause and SoundResume are the calls that
    // change the running state.
    SoundLog::ChangeBits(SoundState::kBattle, on != 0);
}

void SoundSavedSetSlot(int number, int set)
{
    SoundAreaManager::SaveMusicAreaState(number, set);
}

// ---- Background music.

std::uint32_t SoundBgmPlay(std::int32_t bank, std::int32_t track, std::uint32_t flags)
{
    return BgmManager::Play(bank, track, flags);
}

void SoundBgmFade(std::int32_t selector, float target, float frames, float start, float delay)
{
    BgmManager::Fade(selector, target, frames, start, delay);
}

void SoundBgmFadeOthers(std::int32_t selector, float target, float frames, float start, float delay)
{
    // Music selectors are signed here, but the inversion works on the top bit, so the value passes
    // through unsigned and back.
    BgmManager::Fade(Others(static_cast<std::uint32_t>(selector)), target, frames, start, delay);
}

void SoundBgmStop(std::int32_t selector, float frames)
{
    BgmManager::Stop(selector, frames);
}

void SoundBgmStopSelected(std::int32_t selector, float frames)
{
    BgmManager::Stop(selector, frames);
}

void SoundBgmStopOthers(std::int32_t selector, float frames)
{
    BgmManager::Stop(Others(static_cast<std::uint32_t>(selector)), frames);
}

void SoundBgmStopOthersNow(std::int32_t selector)
{
    SoundBgmStopOthers(selector, 0.0f);
}

void SoundBgmFadeOtherTracks(std::int32_t bank, std::int32_t track, float target, float frames, float start,
                             float delay)
{
    // An id of 0 means the track was not found. There is then nothing to spare, so the fade goes
    // to all tracks instead of to an inverted 0.
    if (const std::uint32_t id = BgmManager::TrackIdOf(bank, track))
        BgmManager::Fade(Others(id), target, frames, start, delay);
    else
        BgmManager::Fade(BgmSelect::kAll, target, frames, start, delay);
}

void SoundBgmTrackSetPosition(std::int32_t selector, const float position[4])
{
    BgmManager::SetPosition(selector, position);
}

void SoundBgmTrackFlagsA(std::int32_t selector, std::uint32_t bits)
{
    BgmManager::OrRequestFlags(selector, bits);
}

void SoundBgmTrackFlagsB(std::int32_t selector, std::uint32_t bits)
{
    BgmManager::ClearRequestFlags(selector, bits);
}

void SoundBgmSetValueBySelector(std::int32_t selector, std::uint32_t value)
{
    // Replaces the whole set, so bits missing from value are lost: writing 1024 also clears the 32
    // and 64 that SoundBgmTrackSetFlagPair keeps.
    BgmManager::SetRequestFlags(selector, value);
}

// Keeps 32 and 64 opposite to each other and leaves other request bits alone. With flag 0, 1088
// (1024 + 64) becomes 1120 and then 1056; with flag 1, 1056 becomes 1024 and then 1088.
void SoundBgmTrackSetFlagPair(std::int32_t selector, int flag)
{
    if (flag != 0) {
        SoundBgmTrackFlagsB(selector, 32);
        SoundBgmTrackFlagsA(selector, 64);
    } else {
        SoundBgmTrackFlagsA(selector, 32);
        SoundBgmTrackFlagsB(selector, 64);
    }
}

void SoundBgmFadeTrack(std::int32_t bank, std::int32_t track, float target, float frames, float start, float delay)
{
    // Unlike SoundBgmFadeOtherTracks, a track that is not found means no fade at all.
    if (const std::uint32_t id = BgmManager::TrackIdOf(bank, track))
        BgmManager::Fade(static_cast<std::int32_t>(id), target, frames, start, delay);
}

void SoundBgmStopTrack(std::int32_t bank, std::int32_t track, float frames)
{
    if (const std::uint32_t id = BgmManager::TrackIdOf(bank, track))
        BgmManager::Stop(static_cast<std::int32_t>(id), frames);
}

std::uint32_t SoundBgmPlaySituationA(std::uint32_t flags)
{
    return BgmSelector::PlayDay(flags);
}

std::uint32_t SoundBgmPlaySituationB(std::uint32_t flags)
{
    return BgmSelector::PlayNight(flags);
}

void SoundBgmSetSituationA(std::int32_t bank, std::int32_t track)
{
    BgmSelector::SetDay(bank, track);
}

void SoundBgmSetSituationB(std::int32_t bank, std::int32_t track)
{
    BgmSelector::SetNight(bank, track);
}

int SoundBgmIsSelected(std::int32_t selector)
{
    return BgmManager::Exists(selector);
}

// Answers the track's id, usable as a selector in the calls above, or 0 when there is none.
// SoundBgmHasTrack gives just the yes or no.
std::uint32_t SoundBgmFindTrack(std::int32_t bank, std::int32_t track)
{
    return BgmManager::TrackIdOf(bank, track);
}

int SoundBgmHasTrack(std::int32_t bank, std::int32_t track)
{
    return BgmManager::IsTrackPlaying(bank, track);
}

void SoundBgmChannel(int operation, float value)
{
    // The report is all that happens: without a switch observer the call has no effect on the
    // music.
    ReportSwitch({SoundSwitchCall::kChannel, operation, 0, value, 0.0f});
}

// ---- Room sound areas.

void SoundAreaSetLevel(int room, int number, int on, float frames, float from)
{
    SoundAreaManager::SetAmbientOn(room, number, on, frames, from);
}

void SoundAreaFadeAmbient(int room, int number, float target, float frames, float from)
{
    SoundAreaManager::FadeAmbient(room, number, target, frames, from);
}

void SoundAreaEnableEnv(int room, int number, int enabled)
{
    SoundAreaManager::EnableEnvArea(room, number, enabled);
}

void SoundAreaControl(int room, int number, int command)
{
    SoundAreaManager::MusicAreaCommand(room, number, command);
}

// ---- Test seams.

SoundSeObserver SoundSetSeObserver(SoundSeObserver observer)
{
    // The previous observer is swapped into the parameter and returned, so a test can put it back
    // later. Ids and the ring are not reset by the swap. As Record calls the observer under this
    // lock, no call to the old one is still running once this returns.
    std::lock_guard<std::mutex> hold(gRecorderLock);
    std::swap(gSeObserver, observer);
    return observer;
}

SoundSwitchObserver SoundSetSwitchObserver(SoundSwitchObserver observer)
{
    // ReportSwitch runs a copy outside the lock, so on another thread the old observer may still
    // be in a call after this returns. What it refers to must live that long.
    std::lock_guard<std::mutex> hold(gRecorderLock);
    std::swap(gSwitchObserver, observer);
    return observer;
}

namespace {

// The object system's sound calls (obj/ObjSoundPort.h).
[[maybe_unused]] const bool gObjectSounds = SetObjSoundPort(
    {SoundPlaySe, SoundPlaySeOnObject, SoundPlaySeAt, SoundStop, SoundRegisterObjectBank, SoundRegisterBank,
     SoundReleaseBank});

} // namespace
