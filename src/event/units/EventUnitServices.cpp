/*
 * Passes the event units' effect, fade, filter, light, room context, sound and vibration requests
 * to the engine's own managers and free functions. Most methods only rearrange arguments or fill
 * in fixed ones. The exception is the bank switches: SetBankSwitch notes what it turns on in a
 * file-level list, and ResetBankSwitches later turns those off and empties the list. Units get the
 * object through GetEventUnitServices, which returns the installed one or the static default.
 */
#include "event/units/EventUnitServices.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/RoomEffectSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/light/LightList.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "scene/RoomContextManager.h"
#include "scene/RoomObjectParams.h"
#include "sound/EventSoundApi.h"
#include "sound/SoundApi.h"

namespace {

EventUnitServices gUnitDefaults;
EventUnitServices* gUnitServices = &gUnitDefaults;

// The room switches the event turned on, for ResetBankSwitches.
struct cSwitchOn {
    // The room index after the owner base has been subtracted, as RoomEffectSet expects it, not
    // the bank owner.
    int room;
    int bit;
};
// Bounds the list of noted switches; SetBankSwitch checks it before each append.
constexpr int kSwitchesKept = 32;
cSwitchOn gSwitchesOn[kSwitchesKept];
int gSwitchesOnCount = 0;

} // namespace

// The data pointer is handed on as it is; no copy is made at this level.
void EventUnitServices::RegisterEffectBank(std::uint32_t owner, const char* name, const void* data, std::size_t size)
{
    EspManager::RegisterBank(owner, name, data, size);
}

void EventUnitServices::ReleaseEffectBank(std::uint32_t owner) { EspManager::ReleaseBank(owner, 0); }

int EventUnitServices::HasEffect(std::uint32_t owner, int effect) { return EspManager::HasEffect(owner, effect); }

void EventUnitServices::CallEffect(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                                   std::uint32_t flags)
{
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    // Gives the manager an explicit zero position along with the parent, where CallEffectOnObject
    // passes no position at all.
    EspManager::CallEffect(nullptr, owner, effect, timeScale, parent, &origin, nullptr, key, nullptr, flags);
}

void EventUnitServices::CallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                                           int key, std::uint32_t flags)
{
    EspManager::CallEffectOnObject(owner, effect, timeScale, parent, key, nullptr, flags);
}

// Placement comes from the matrix alone: there is no parent argument, and the flags are fixed at
// 0.
void EventUnitServices::CallEffectAtMatrix(std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                                           const D3DXMATRIX* matrix, int key)
{
    EspManager::CallEffectMatrixDefault(owner, effect, timeScale, matrix, key, nullptr, 0);
}

void EventUnitServices::KillEffectsByKey(int key) { EspManager::KillByKey(key, nullptr, 0); }

// Takes a frame count for the ending, unlike KillEffectsByKey; both find their effects by key.
void EventUnitServices::EndEffectsByKey(float frames, int key) { EspManager::EndByKey(frames, key, nullptr, 0); }

// Room banks' switches are the room effect set's requests; other owners'
// banks have no switches.
void EventUnitServices::SetBankSwitch(std::uint32_t owner, int bit, int on)
{
    // The range is half open: kRoomOwnerBase is room 0, and kRoomOwnerBase + kRoomIds is already
    // outside. The check must come before the subtraction, which on an unsigned owner below the
    // base would wrap to a huge number.
    if (owner < EspManager::kRoomOwnerBase || owner >= EspManager::kRoomOwnerBase + EspManager::kRoomIds)
        return;
    const int room = static_cast<int>(owner - EspManager::kRoomOwnerBase);
    RoomEffectSet::SetRequest(room, bit, on);
    // Only requests that turn a switch on are noted. Turning one off later does not remove its
    // entry, and turning it on twice takes two entries, so the reset may send the same off request
    // more than once.
    if (on != 0 && gSwitchesOnCount < kSwitchesKept)
        gSwitchesOn[gSwitchesOnCount++] = {room, bit};
}

void EventUnitServices::ResetBankSwitches()
{
    for (int i = 0; i < gSwitchesOnCount; ++i)
        RoomEffectSet::SetRequest(gSwitchesOn[i].room, gSwitchesOn[i].bit, 0);
    // Empties the list so the next event starts from nothing and a repeated reset does no work.
    gSwitchesOnCount = 0;
}

// The :: calls the free function of the same name; an unqualified call would come back to this
// method.
void EventUnitServices::SetRoomEffectParam(int on, int group, int room) { ::SetRoomEffectParam(on, group, room); }

void EventUnitServices::SetFade(int id, std::uint32_t start, std::uint32_t end, int frames, std::uint32_t flags,
                                int order, int orderingTable, int bucket)
{
    cFadeManager::Set(id, start, end, frames, flags, order, orderingTable, bucket);
}

// Addresses the fade by the id given to SetFade, as RemoveFade does.
void EventUnitServices::SetFadeProgress(int id, float t) { cFadeManager::SetProgress(id, t); }

void EventUnitServices::RemoveFade(int id) { cFadeManager::Remove(id); }

void EventUnitServices::RegisterFilterPresets(std::uint32_t key, const void* block, std::size_t size)
{
    // The manager takes a 32-bit size, so the block must be smaller than 4 GiB.
    FilterManager().RegisterBank(key, block, static_cast<std::uint32_t>(size));
}

void EventUnitServices::ReleaseFilterPresets() { FilterManager().RemoveEventBank(); }

void EventUnitServices::SaveFilterState() { FilterManager().SaveCurrentAsTool(); }

void EventUnitServices::SelectFilterPreset(std::uint32_t set, std::uint32_t index)
{
    FilterManager().ShowBankSet(set, index);
}

void EventUnitServices::BlendFilterPresets(std::uint32_t setA, std::uint32_t indexA, std::uint32_t setB,
                                           std::uint32_t indexB, float t)
{
    FilterManager().BlendBankSets(setA, indexA, setB, indexB, t);
}

// Reduces any nonzero value to 1 before it reaches the manager.
void EventUnitServices::EnableRangeFilter(int on) { FilterManager().SetDofLocked(on != 0 ? 1 : 0); }

// The 5 in the parameter is not enforced by the language, which passes a plain pointer; the caller
// must supply five floats, and they are handed over in order.
void EventUnitServices::SetRangeFilter(const float values[5])
{
    FilterManager().SetDepthOfField(values[0], values[1], values[2], values[3], values[4]);
}

void EventUnitServices::SetRangeExtra(int value) { FilterManager().Requests().dofKindRequest = value; }

void EventUnitServices::SetFilterMode(int on) { FilterManager().SetMode(on); }

void EventUnitServices::SetFilterSwitchA(int on, std::int32_t value, float amount)
{
    cFilterRequests& r = FilterManager().Requests();
    r.blurRequest = on;
    // The variant and amount are written only when turning on. Turning off clears the request word
    // alone and leaves the last values in place.
    if (on != 0) {
        r.blurVariant = value;
        r.blurAmount = amount;
    }
}

void EventUnitServices::SetFilterSwitchB(int on, int value)
{
    cFilterRequests& r = FilterManager().Requests();
    r.sourceRequest = on;
    // Same rule as in SetFilterSwitchA: the kind keeps its last value while the request is off.
    if (on != 0)
        r.sourceKind = value;
}

void EventUnitServices::RequestLightReset() { LightList::RequestReset(); }

// A null block is a request to reset the list. A block that SetCutSceneData refuses, answering 0,
// is only reported in the debug output; no reset follows.
void EventUnitServices::SetEventLights(const void* block, std::size_t size)
{
    if (block == nullptr)
        LightList::Reset();
    else if (LightList::SetCutSceneData(block, size) == 0)
        HwDebugPrint("[Light] the event light block of %zu bytes is refused", size);
}

void EventUnitServices::RestoreActorLights() { LightList::RestoreActorLights(); }

void EventUnitServices::ResetEventLights() { LightList::ResetEventLights(); }

void EventUnitServices::SetEventContext(int room, const void* block, std::size_t size)
{
    RoomContextManager::SetEventContext(room, block, size);
}

void EventUnitServices::ReleaseEventContext() { RoomContextManager::ReleaseEventContext(); }

void EventUnitServices::StopEventStartCues() { SoundStopEventStartCues(); }

// Selects by key, while StopPreparedEventSounds is the separate call for prepared sounds, so
// stopping both kinds takes both calls.
void EventUnitServices::StopEventSounds(std::int32_t key) { SoundStopEventSounds(key); }

void EventUnitServices::StopPreparedEventSounds(std::int32_t key) { SoundStopPreparedEventSounds(key); }

int EventUnitServices::BankHasCue(const char* bank, std::int32_t cue) { return SoundBankHasCue(bank, cue); }

int EventUnitServices::IsCuePlaying(const char* bank, std::int32_t cue) { return SoundIsCuePlaying(bank, cue); }

int EventUnitServices::IsCueSoundReady(const char* bank, std::int32_t cue)
{
    return SoundIsCueSoundReady(bank, cue);
}

std::uint32_t EventUnitServices::ReleaseHeld(const char* bank, std::int32_t cue) { return SoundReleaseHeld(bank, cue); }

std::uint32_t EventUnitServices::PlaySe(const char* bank, std::int32_t cue, const SoundPlayParam& param)
{
    return SoundPlaySeParam(bank, cue, param);
}

std::uint32_t EventUnitServices::PlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object,
                                                std::int32_t part)
{
    return SoundPlaySeOnObject(bank, cue, object, part);
}

void EventUnitServices::SetCueFader(const char* bank, std::int32_t cue, float target, float frames)
{
    SoundSetCueFader(bank, cue, target, frames);
}

void EventUnitServices::SetAisac(std::uint32_t sound, const char* control, float value)
{
    SoundSetAisac(sound, control, value);
}

void EventUnitServices::FadeBySelector(std::uint32_t selector, float target, float frames, float start)
{
    SoundFadeBySelector(selector, target, frames, start);
}

// Works on a selector; StopCue is the counterpart that names its sound by bank and cue.
void EventUnitServices::StopBySelector(std::uint32_t selector, float frames) { SoundStop(selector, frames); }

void EventUnitServices::FadeCue(const char* bank, std::int32_t cue, float target, float frames, float start)
{
    SoundFadeCue(bank, cue, target, frames, start);
}

void EventUnitServices::StopCue(const char* bank, std::int32_t cue, float frames) { SoundStopCue(bank, cue, frames); }

void EventUnitServices::AreaSetLevel(int room, int area, int on, float frames, float start)
{
    SoundAreaSetLevel(room, area, on, frames, start);
}

// Takes a target level where AreaSetLevel takes an on or off value; the frames and start arguments
// have the same places in both.
void EventUnitServices::AreaSetLevelTo(int room, int area, float target, float frames, float start)
{
    SoundAreaSetLevelTo(room, area, target, frames, start);
}

void EventUnitServices::SetMixLevel(int channel, float target, float frames, float start, float extra)
{
    SoundSetMixLevel(channel, target, frames, start, extra);
}

void EventUnitServices::BgmFade(int selector, float target, float frames, float start, float extra)
{
    SoundBgmFade(selector, target, frames, start, extra);
}

// The block goes through unread, as in the other Bgm methods that take one, so its layout is a
// matter for the sound code alone.
std::uint32_t EventUnitServices::BgmRequest(const std::uint8_t* block, int playNow)
{
    return SoundBgmRequest(block, playNow);
}

void EventUnitServices::BgmApplyParams(std::uint32_t track, const std::uint8_t* block)
{
    SoundBgmApplyParams(track, block);
}

void EventUnitServices::BgmApplyFade(std::uint32_t track, const std::uint8_t* block)
{
    SoundBgmApplyFade(track, block);
}

void EventUnitServices::BgmApplyControlFades(std::uint32_t track, const std::uint8_t* block)
{
    SoundBgmApplyControlFades(track, block);
}

int EventUnitServices::BgmRequestHasMusic(const std::uint8_t* block) { return SoundBgmRequestHasMusic(block); }

int EventUnitServices::BgmRequestIsReady(const std::uint8_t* block) { return SoundBgmRequestIsReady(block); }

void EventUnitServices::BgmRequestPrepare(const std::uint8_t* block) { SoundBgmRequestPrepare(block); }

// This method and those after it that repeat a free function's name rely on the :: to leave the
// class scope; dropping it would make them call themselves.
void EventUnitServices::SoundSwitchA(int value) { ::SoundSwitchA(value); }

void EventUnitServices::SoundSwitchB(int value) { ::SoundSwitchB(value); }

void EventUnitServices::SoundSwitchC(int value) { ::SoundSwitchC(value); }

void EventUnitServices::SoundSetMode(int value) { ::SoundSetMode(value); }

void EventUnitServices::SoundAreaControl(int room, int area, int command) { ::SoundAreaControl(room, area, command); }

void EventUnitServices::ReleaseEventBgm() { SoundReleaseEventBgm(0); }

void EventUnitServices::SetPadVibration(int pad, float low, float high, int frames, int mode)
{
    ::SetPadVibration(pad, low, high, frames, mode);
}

void EventUnitServices::ClearPadVibration(int pad) { ::ClearPadVibration(pad); }

// The object is not owned or deleted here, so it has to stay alive while installed. Passing null
// returns to the static defaults.
void SetEventUnitServices(EventUnitServices* services)
{
    gUnitServices = services != nullptr ? services : &gUnitDefaults;
}

// The pointer starts at the defaults and the setter replaces null, so the dereference has an
// object even before an install.
EventUnitServices& GetEventUnitServices() { return *gUnitServices; }
