/*
 * Fades a scroll group in and out for a room's intro, together with the alternate screen filter, a
 * sound mix mode and, if one is found, a camera motion. Update drives it once per frame: it takes
 * a queued start, then runs Opening, Closing or, when idle, the hold countdown, which calls Stop
 * once the time is used up. Start leads to the opening and Stop to the closing, and both finish in
 * idle. The active flag tells the two idles apart: it is still set after an opening and clear
 * after a closing.
 */
#include "scene/RoomIntro.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/RoomContext.h"
#include "render/filter/cFilterManager.h"
#include "sound/SoundSceneCalls.h"
#include "state/CameraSetStore.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "state/TimeScale.h"
#include "state/SoundMixModes.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace RoomIntro {

namespace {

constexpr std::uint32_t kScriptControl = 0x80000000;

// Its address doubles as the key under which StartMotion kills effects, so the record must stay
// one fixed object.
cRecord gIntro;
// Frames the running sequence has taken (for the log).
int gSequenceFrames = 0;

const char* SequenceName() { return gIntro.state == kStopping ? "closing" : "opening"; }

// The developer key's room asks for its motions.
int RoomAsks() { return 1; }

cMotion CameraSetMotion(int room, int closing)
{
    const CameraSetStore::cEntry e = CameraSetStore::GetIntroEntry(room, closing);
    return cMotion{e.data, e.size};
}
MotionLookup gMotions = CameraSetMotion;

bool ScriptControl() { return GameFlags::Test(2, kScriptControl); }

void ActivateGroup() { ObjManager::ActivateScrollGroupAnyRoom(kGroup); }
void DeactivateGroup() { ObjManager::DeactivateScrollGroupAnyRoom(kGroup); }
void GroupAlpha(float alpha) { ObjManager::SetScrollGroupAlphaAnyRoom(alpha, kGroup); }

void FilterToVariant(int frames)
{
    if (FilterManager().Started())
        FilterManager().SelectAlternate(1, frames);
}
void FilterToVariantUnlessOff()
{
    if ((gIntro.flags & kFlagNoFilterBlend) == 0)
        FilterToVariant(kFilterFrames);
}
void FilterToBase()
{
    if (FilterManager().Started())
        FilterManager().SelectNormal(kFilterFrames);
}

void SetState(int state, int step)
{
    gIntro.state = static_cast<std::uint8_t>(state);
    gIntro.step = static_cast<std::uint8_t>(step);
}

// The forced word overrides the condition; without it a null condition counts as no.
int Ask(Condition c)
{
    if (gIntro.forced != 0)
        return 1;
    return c != nullptr ? c() : 0;
}

cCameraBase* Camera() { return CameraManager::GetCurrentCamera(); }
// Cameras 0-18.
constexpr int kCameraCount = 19;

// Kind 0 opening, 1 closing.
void StartMotion(int kind)
{
    // When script control is already on, it belongs to someone else: the sequence plays without
    // taking it and EndSequence will not end it.
    gIntro.tookControl = ScriptControl() ? 0 : 1;
    EspManager::KillByKey(0, &gIntro, 0);
    const int room = SceneManager::GetRoomId();
    cMotion m;
    if (kind == 0) {
        if (Ask(gIntro.opening) != 0)
            m = gMotions(room, 0);
    } else if (Ask(gIntro.closing) != 0) {
        m = gMotions(room, 1);
        // A room without a closing motion plays its opening motion again.
        if (m.data == nullptr)
            m = gMotions(room, 0);
    }
    // Decides what ends the sequence: the camera motion when there is one, else the fade.
    gIntro.motionPlaying = m.data != nullptr ? 1 : 0;
    if (m.data == nullptr)
        return;
    if (gIntro.tookControl != 0)
        ScenarioManager::BeginScriptControl(kIntroControl);
    HwDebugPrint("[RoomIntro] %s: camera motion of room %03x (%zu bytes)%s\n", SequenceName(), room, m.size,
                 gIntro.tookControl != 0 ? " under script control" : "");
    if (cCameraBase* c = Camera())
        c->PlayMotionByName(m.data, m.size, nullptr, 0.0f, 1.0f, 0.0f, 0);
}

// A missing camera or motion counts as finished, so a sequence cannot wait for an end that will
// not come.
bool MotionFinished()
{
    const cCameraBase* c = Camera();
    return c == nullptr || c->motion.data == nullptr || c->GetMotionResult() == 1;
}

void EndSequence()
{
    HwDebugPrint("[RoomIntro] %s done after %d frames\n", SequenceName(), gSequenceFrames);
    gIntro.forced = 0;
    // Both tests are needed: tookControl is set even when no motion was found, and in that case
    // script control was never begun.
    if (gIntro.motionPlaying != 0 && gIntro.tookControl != 0) {
        ScenarioManager::EndScriptControl(0);
        if (cCameraBase* c = Camera())
            c->ResetBehindPlayer(1);
    }
}

void HoldCountdown()
{
    // The time stands still while the intro is held or a script has control, and does not run at
    // all once the active flag is clear.
    if (RoomIntroActive() == 0 || (gIntro.flags & kFlagHold) != 0 || ScriptControl())
        return;
    // A hold time of 2 lasts two updates; the third finds 0 and starts the closing.
    if (gIntro.holdTime > 0.0f)
        gIntro.holdTime -= 1.0f;
    else
        Stop();
}

void Opening()
{
    // Step 0 falls through into step 1, so the set-up and the first frame share one update.
    if (gIntro.step == 0) {
        gSequenceFrames = 0;
        StartMotion(0);
        ActivateGroup();
        GroupAlpha(0.0f);
        SoundMixModes::SetIntro(1);
        gIntro.frame = kOpeningStart;
        FilterToVariantUnlessOff();
        gIntro.step = 1;
    }
    if (gIntro.step == 1) {
        ++gSequenceFrames;
        if (gIntro.frame < kFadeFrames)
            gIntro.frame += 1.0f;
        // While frame is below zero the group keeps the alpha of 0 given in step 0.
        if (gIntro.frame >= 0.0f)
            GroupAlpha(gIntro.frame / kFadeFrames);
        if (gIntro.motionPlaying != 0 ? MotionFinished() : gIntro.frame >= kFadeFrames)
            gIntro.step = 2;
        return;
    }
    // Reached on the update after step became 2. The active flag is left set, which lets the hold
    // countdown begin on the next idle update.
    EndSequence();
    SetState(kIdle, 0);
}

void Closing()
{
    if (gIntro.step == 0) {
        gSequenceFrames = 0;
        StartMotion(1);
        GroupAlpha(1.0f);
        SoundMixModes::SetIntro(0);
        gIntro.step = 1;
        gIntro.frame = kClosingStart;
    }
    if (gIntro.step == 1) {
        ++gSequenceFrames;
        if (gIntro.frame > 0.0f)
            gIntro.frame -= 1.0f;
        // An exact comparison works here because frame falls by 1 at a time; it needs
        // kClosingStart to lie a whole number of frames above kClosingFilterFrame, or the base
        // filter would not come back.
        if (gIntro.frame == kClosingFilterFrame)
            FilterToBase();
        if (gIntro.frame <= kFadeFrames)
            GroupAlpha(gIntro.frame / kFadeFrames);
        if (gIntro.motionPlaying != 0 ? MotionFinished() : gIntro.frame <= 0.0f)
            gIntro.step = 2;
        return;
    }
    EndSequence();
    // Waits for the end of the sequence; doing it in step 0 would cut the fade short by hiding the
    // group at once.
    DeactivateGroup();
    SetState(kIdle, 0);
}

} // namespace

// Changes the record and the active flag only; the picture and sound follow in Opening on the next
// Update. The flags word is kept, so an earlier Hold or SetNoFilterBlend still applies.
void Start(Condition opening, Condition closing)
{
    gIntro.opening = opening;
    gIntro.closing = closing;
    gIntro.forced = 0;
    SetActiveFlag();
    SetState(kRunning, 0);
    gIntro.holdTime = kDefaultHoldTime;
}

namespace {

// Guards the three queue values and not the intro record, so a thread other than the one running
// Update should use QueueStart rather than Start.
std::mutex gQueuedLock;
bool gQueued = false;
Condition gQueuedOpening = nullptr, gQueuedClosing = nullptr;

void TakeQueuedStart()
{
    // The conditions are copied out so that Start runs after the lock is released.
    Condition opening = nullptr, closing = nullptr;
    {
        std::lock_guard<std::mutex> hold(gQueuedLock);
        if (!gQueued)
            return;
        gQueued = false;
        opening = gQueuedOpening;
        closing = gQueuedClosing;
    }
    Start(opening, closing);
}

} // namespace

// One request is kept: a second call before the next Update replaces the first.
void QueueStart(Condition opening, Condition closing)
{
    std::lock_guard<std::mutex> hold(gQueuedLock);
    gQueued = true;
    gQueuedOpening = opening;
    gQueuedClosing = closing;
}

int IsStartQueued()
{
    std::lock_guard<std::mutex> hold(gQueuedLock);
    return gQueued ? 1 : 0;
}

// Shows the intro without an opening: the state is not changed, the filter switches over zero
// frames, and from idle the hold countdown takes over. A hold of 0 does not clear a hold set
// earlier.
void StartHeld(int hold)
{
    SetActiveFlag();
    ActivateGroup();
    FilterToVariant(0);
    gIntro.holdTime = kDefaultHoldTime;
    if (hold != 0)
        gIntro.flags |= kFlagHold;
}

// The active flag drops at once while the fade takes the following updates, so IsPlaying still
// answers 1 until Closing is done.
void Stop()
{
    gIntro.forced = 0;
    ClearActiveFlag();
    SetState(kStopping, 0);
    gIntro.holdTime = 0.0f;
}

void Hold()
{
    gIntro.flags |= kFlagHold;
    // Refilled here so that the full default time runs after Release.
    gIntro.holdTime = kDefaultHoldTime;
}

void Release()
{
    gIntro.flags &= ~kFlagHold;
}

void SetNoFilterBlend(int on)
{
    gIntro.flags = on != 0 ? gIntro.flags | kFlagNoFilterBlend : gIntro.flags & ~kFlagNoFilterBlend;
}

float GetHoldTime()
{
    return gIntro.holdTime;
}

float GetDefaultHoldTime()
{
    return kDefaultHoldTime;
}

// Answers 0 between the opening and the closing, although RoomIntroActive is still 1 then.
int IsPlaying()
{
    return gIntro.state == kRunning || gIntro.state == kStopping ? 1 : 0;
}

void SetActiveFlag()
{
    GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
}

void ClearActiveFlag()
{
    GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kRoomIntro);
}

void SetActiveFlagTo(int on)
{
    if (on != 0)
        SetActiveFlag();
    else
        ClearActiveFlag();
}

const cRecord& Record()
{
    return gIntro;
}

void Reset()
{
    gIntro = cRecord{};
    ClearActiveFlag();
    std::lock_guard<std::mutex> hold(gQueuedLock);
    // Clearing this is enough, since the queued conditions are read only while it is set.
    gQueued = false;
}

// Brings a newly loaded room in line with the active flag. It needs the room's scroll pieces and
// filters in place, which RoomHooksStart loads earlier.
void OnRoomStart()
{
    if (RoomIntroActive() != 0) {
        ActivateGroup();
        FilterToVariantUnlessOff();
    } else {
        DeactivateGroup();
        FilterToBase();
    }
}

void StartRoom(const cRoomContext& room)
{
    OnRoomStart();
    // The key's presence is tested first because a missing key reads as 0 and would match room 0.
    // The value is cut to 12 bits, so 1110 in hex selects room 110.
    if (DevSettings::Find(kDevKey) != nullptr && room.roomId == static_cast<int>(DevSettings::GetHex(kDevKey, 0) & 0xfff)) {
        HwDebugPrint("[RoomIntro] room %03x starts its intro\n", room.roomId);
        Start(RoomAsks, RoomAsks);
    }
}

// Stops the camera motions whose data lies in the room's pack, before that memory goes away;
// motions from elsewhere play on.
void ReleaseRoom(const cRoomContext& room)
{
    const auto* begin = static_cast<const std::uint8_t*>(room.pack.Pack());
    if (begin == nullptr)
        return;
    const std::uint8_t* end = begin + room.pack.PackSize();
    for (int n = 0; n < kCameraCount; ++n) {
        cCameraBase* c = CameraManager::GetCamera(n);
        const auto* data = static_cast<const std::uint8_t*>(c != nullptr ? c->motion.data : nullptr);
        // The end is exclusive. The pointers may belong to different blocks, where std::less still
        // gives a fixed order and a plain comparison need not.
        if (data != nullptr && std::less_equal<>()(begin, data) && std::less<>()(data, end)) {
            HwDebugPrint("[RoomIntro] room %03x released: camera %d's motion stops\n", room.roomId, n);
            c->StopMotion();
        }
    }
}

void Update()
{
    // Taken before the switch, so a queued start plays its first frame in this same update.
    TakeQueuedStart();
    switch (gIntro.state) {
    case kIdle:
        HoldCountdown();
        break;
    case kRunning:
        Opening();
        break;
    case kStopping:
        Closing();
        break;
    default:
        break;
    }
}

int PlayRoomEffect(const void* keyOwner, int effectNumber)
{
    std::uint32_t owner = 0;
    // Returns 0 without a call when the current room has no effect owner or that owner lacks the
    // number.
    if (EspManager::RoomOwnerId(SceneManager::GetRoomId(), &owner) == 0 || EspManager::HasEffect(owner, effectNumber) == 0)
        return 0;
    return EspManager::CallEffect(nullptr, owner, effectNumber, &GlobalTimeScaleHandles[0], nullptr, nullptr, nullptr,
                                  0, keyOwner, 0);
}

void SetMotionLookup(MotionLookup lookup)
{
    gMotions = lookup != nullptr ? lookup : CameraSetMotion;
}

} // namespace RoomIntro

int RoomIntroActive()
{
    return GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro) ? 1 : 0;
}

namespace {

// The sound system's question (sound/SoundSceneCalls.h).
[[maybe_unused]] const bool gSoundRoomIntro = (SoundSceneCalls().roomIntroPlaying = RoomIntro::IsPlaying, true);

} // namespace
