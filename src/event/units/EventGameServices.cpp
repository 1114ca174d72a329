/*
 * Forwards the event units' requests to the game's managers: prompts to cButtonMash, subtitles to
 * cMessPlayer, and the rest to battle, room, camera, HUD and piece services. Units reach it
 * through GetEventGameServices, which returns either the installed object or the static default.
 * The methods keep no state of their own; what lasts between calls lives in the managers. Some
 * calls belong in pairs, such as StartRoomIntro with FinishRoomIntro, or binding a text with
 * ReleaseSubtitles.
 */
#include "event/units/EventGameServices.h"

#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "hw/app/FramePacer.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjManager.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/EndingMode.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/ScenarioManager.h"
#include "scene/ScenarioResult.h"
#include "scene/cButtonMash.h"
#include "sound/bgm/BgmManager.h"
#include "ui/HudShown.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/cMessPlayer.h"

namespace {

EventGameServices gGameDefaults;
// Points at the defaults from the start, so the getter can be used before anything is installed.
EventGameServices* gGameServices = &gGameDefaults;

// These values select the matching cButtonMash query, so a slot must be asked about with the kind
// that started it.
enum : int { kPromptPress = 0, kPromptMash = 1, kPromptInput = 2 };

} // namespace

int EventGameServices::StartPress(int button) { return cButtonMash::StartPress(button, 0, 1); }

int EventGameServices::StartMash(int frames, int presses, int button)
{
    return cButtonMash::Start(frames, presses, button, 0);
}

int EventGameServices::StartInput(int frames, int button, int direction)
{
    return cButtonMash::StartInput(frames, button, direction);
}

// An unknown kind answers 0 here and in IsPromptFailed, so a caller waiting for either result sees
// a prompt that is still undecided.
int EventGameServices::IsPromptSucceeded(int kind, int slot)
{
    switch (kind) {
    case kPromptPress:
        return cButtonMash::IsPressSucceeded(slot);
    case kPromptMash:
        return cButtonMash::IsMashSucceeded(slot);
    case kPromptInput:
        return cButtonMash::IsInputSucceeded(slot);
    default:
        return 0;
    }
}

// Success and failure are separate queries; a 0 from one does not imply the other.
int EventGameServices::IsPromptFailed(int kind, int slot)
{
    switch (kind) {
    case kPromptPress:
        return cButtonMash::IsPressFailed(slot);
    case kPromptMash:
        return cButtonMash::IsMashFailed(slot);
    case kPromptInput:
        return cButtonMash::IsInputFailed(slot);
    default:
        return 0;
    }
}

int EventGameServices::GetMashSlotWord(int slot) { return cButtonMash::GetSlotWord(slot); }

void EventGameServices::ResetPrompts() { cButtonMash::Reset(); }

void EventGameServices::PlayMessage(int id) { MessPlayerManager::Play(id, 0, 1, 1); }

int EventGameServices::IsMessageShowing(int id) { return MessPlayerManager::IsShowing(id); }

int EventGameServices::RoomMessageBase(int room) { return MessageAreaManager::GetRoomMessageBase(room); }

// A new binding first gives back the file of the one before.
void EventGameServices::BindEventText(const void* data, std::size_t size, int number)
{
    cMessPlayer::Instance().StopEvent();
    cMessPlayer::Instance().PlayEventData(data, size, number);
}

void EventGameServices::BindRoomEventText(int room, int number)
{
    // Stops first, as BindEventText does, so the two kinds of binding can replace each other.
    cMessPlayer::Instance().StopEvent();
    cMessPlayer::Instance().PlayRoomEvent(room, number);
}

void EventGameServices::SetSubtitleClock(int cut, float frame) { cMessPlayer::Instance().SetSelector(cut, frame); }

void EventGameServices::ReleaseSubtitles() { cMessPlayer::Instance().StopEvent(); }

void EventGameServices::SetBarrier(int on, int n, int flags, std::uint32_t owner)
{
    // Shared by both calls so that the on and off sides pass the same value.
    constexpr int kBarrierEffect = 0xffff;
    if (on != 0)
        BattleBarrierOn(n, flags, static_cast<int>(owner), kBarrierEffect);
    else
        BattleBarrierOff(n, flags, static_cast<int>(owner), kBarrierEffect);
}

std::uint32_t EventGameServices::BankOwnerOfRoom(int room)
{
    std::uint32_t owner = 0;
    // The owner is read only after the lookup has reported a bank; otherwise the no-owner value is
    // returned and the local 0 is not used.
    return EspManager::BankIdOfRoom(room, &owner) != 0 ? owner : 0x7fffffffu;
}

// The leading :: in the body picks the free function. Without it the name would find this member
// and the call would recurse without end. The other methods here that share a free function's name
// need it too.
void EventGameServices::SetRoomCollisionParam(int value, int key, int room)
{
    ::SetRoomCollisionParam(value, key, room);
}

void EventGameServices::BattleBegin() { ::BattleBegin(); }

void EventGameServices::SetEnemySet(int group, int enable)
{
    if (enable != 0)
        EnemySetEnable(group);
    else
        EnemySetDisable(group);
}

void EventGameServices::SetRoomObjectDisplayParam(int value, int key, int room)
{
    ::SetRoomObjectDisplayParam(value, key, room);
}

// A nonzero second goes to PlaySecond instead of Play; the kind and number are passed on
// unchanged.
void EventGameServices::PlayEvent(int kind, int number, int second)
{
    if (second != 0)
        EventPlayer::Instance().PlaySecond(kind, number, 1);
    else
        EventPlayer::Instance().Play(kind, number, 1);
}

void EventGameServices::PreloadEvent(int kind, int number) { EventManager::RequestEvent(kind, number); }

void EventGameServices::CameraTrackSetEnable(int track) { CameraTrackSet::EnableTrack(track, -1); }

void EventGameServices::CameraTrackSetDisable(int track) { CameraTrackSet::DisableTrack(track, -1); }

void EventGameServices::HudSetShown(int shown) { ::HudSetShown(shown); }

void EventGameServices::BattleResultSeqSetFlag4() { ::BattleResultSeqSetFlag4(); }

void EventGameServices::PlayBgmTrack159() { BgmManager::Play(EndingMode::kBgmGroup, EndingMode::kBgmTrack, 0); }

std::uint32_t EventGameServices::GetMenuTriggerBits() { return gInputMapper.recordB.pressed; }

void EventGameServices::SetResultValue(int value) { ScenarioManager::SetResultValue(value); }

// The hold follows the start, and the intro stays held until FinishRoomIntro releases it.
void EventGameServices::StartRoomIntro()
{
    ScenarioManager::StartRoomIntro();
    RoomIntro::Hold();
}

// Undoes StartRoomIntro: the hold is released first, then the intro is stopped.
void EventGameServices::FinishRoomIntro()
{
    RoomIntro::Release();
    RoomIntro::Stop();
}

// Without a current camera it returns 0 and leaves both outputs unwritten, so callers must test
// the result before using them. Neither pointer may be null.
int EventGameServices::GetClipPlanes(float* nearPlane, float* farPlane)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return 0;
    *nearPlane = camera->GetNear();
    *farPlane = camera->GetFar();
    return 1;
}

void EventGameServices::SetClipPlanes(float nearPlane, float farPlane)
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return;
    camera->SetNear(nearPlane);
    camera->SetFar(farPlane);
    // The class-qualified call runs the cCameraFrustum version of SetFar directly, whatever a
    // derived class declares, so the far plane is given through both.
    camera->cCameraFrustum::SetFar(farPlane);
}

void EventGameServices::SetFramePacerResync(int on) { ::SetFramePacerResync(on); }

float EventGameServices::GetPieceAlpha(int objectId, int key)
{
    // The sign is tested before the cast to unsigned. Id -1 with key 7 asks for scroll group 7 in
    // any room, while id 0 asks for piece 7 of object 0.
    return objectId < 0 ? ObjManager::GetScrollGroupAlphaAnyRoom(key)
                        : ObjManager::GetPieceAlpha(static_cast<std::uint32_t>(objectId), key);
}

void EventGameServices::SetPieceAlpha(float alpha, int objectId, int key)
{
    // Splits on the sign exactly as GetPieceAlpha does, so an alpha that was read can be written
    // back with the same id and key.
    if (objectId < 0)
        ObjManager::SetScrollGroupAlphaAnyRoom(alpha, key);
    else
        ObjManager::SetPieceAlpha(alpha, static_cast<std::uint32_t>(objectId), key);
}

// Stores only the pointer and takes no ownership: an installed object must outlive its use here,
// or be replaced by null first.
void SetEventGameServices(EventGameServices* services) { gGameServices = services != nullptr ? services : &gGameDefaults; }

EventGameServices& GetEventGameServices() { return *gGameServices; }
