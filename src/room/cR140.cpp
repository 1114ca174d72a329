/*
 * Drives one room's story state: bridge, gate, rocks, warps, lava and night effects, and camera
 * pitch. Persistent progress flags are the source of truth; Start and the placement hooks rebuild
 * the scene from them, so a restart gives the same picture as playing through. Update then polls
 * scene flags for where the player stands, sets further progress flags and steps the countdowns
 * and latches. The event hooks and placement hooks are static, so what they share with the room
 * object passes through progress flags or the two static members. Start must run before Update,
 * and Release undoes its registrations.
 */
#include "room/cR140.h"

#include "camera/CameraManager.h"
#include "camera/CameraTrack.h"
#include "camera/CameraTrackSet.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "gimmick/gm00/gm00d0.h"
#include "gimmick/gm01/gm01df.h"
#include "gimmick/gm02/gm022a.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/RoomScriptFlags.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "state/GameProgress.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/ViewerUi.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi140 = 3.14159265f;
constexpr float kClipNear140 = 0.5f, kClipFar140 = 75000.0f;
// Track pitch runs from 20 far away to 20 + 20 = 40 close up; TrackPitchFor does the blending.
constexpr float kPitchLow = 20.0f, kPitchSpan = 20.0f;
constexpr float kDebrisDrop = 270.0f;
constexpr float kClockBounds = 1.5f;
constexpr int kFallFlag = kRoom140FallFlag;
constexpr int kFallBridgeFlag = 15;
constexpr std::uint32_t kNightEffectFlags = 0x80000000u;
constexpr int kNightEffect = 9;
constexpr int kWarpEffect = 0;
const D3DXVECTOR4 kPitchCentre(-276.2f, -80.0f, -1233.9f, 1.0f);
const D3DXVECTOR4 kPitchLook(-246.6f, -75.6f, -1257.5f, 1.0f);

// Reads persistent progress flags. The small numbers given to TestSceneFlag belong to a different
// store, so the two sets of numbers must not be mixed.
int Flag140(int n)
{
    return IsProgressFlagSet(n);
}

void Collision140(int on, int group, int room = -1)
{
    SetRoomCollisionParam(on, group, room);
}

void Display140(int on, int group, int room)
{
    SetRoomObjectDisplayParam(on, group, room);
}

void Effect140(int on, int group, int room)
{
    SetRoomEffectParam(on, group, room);
}

void SetObjActive(cObj* object, int on)
{
    if (object == nullptr)
        return;
    if (on != 0)
        object->Activate();
    else
        object->Deactivate();
}

// The hook slots are positional: the second receives frame callbacks and the third receives event
// codes. A handler put in the wrong slot either fails to compile or is called for the wrong thing.
constexpr EventHooks kDoomHooks{nullptr, nullptr, cR140::OnDoomEventCode, nullptr};
constexpr EventHooks kGateHooks{nullptr, nullptr, cR140::OnGateEventCode, nullptr};
constexpr EventHooks kClockHooks{nullptr, cR140::OnSandClockEventFrame, cR140::OnSandClockEventCode, nullptr};
struct cR140HookRow {
    int event;
    const EventHooks* hooks;
};
// Events 34 and 48 share kClockHooks, so Release passes that set to UnregisterEventHooks twice.
// Start and Release both walk this table, which keeps registration and removal in step when a row
// is added.
constexpr cR140HookRow kR140HookRows[] = {{21, &kDoomHooks}, {36, &kGateHooks}, {34, &kClockHooks}, {48, &kClockHooks}};

constexpr std::int32_t kAny140 = ObjSetRule::kAnyNumber;
constexpr std::uint32_t kKeep140 = ObjSetRule::kAlwaysNear, kHold140 = ObjSetRule::kHeld;

} // namespace

std::int32_t cR140::gateWarpCountdown = 0;
std::int32_t cR140::rockLatch = 0;

const char* const cR140::kPhaseNames[kPhases] = {
    "cR140::ePhaseChapter03CaveStart",         "cR140::ePhaseChapter03CaveBridgeBreak",
    "cR140::ePhaseChapter03CaveGateOpen",      "cR140::ePhaseChapter03CaveGateClose",
    "cR140::ePhaseChapter03CaveBridgeRebuild", "cR140::ePhaseChapter03CaveBridgeFall",
    "cR140::ePhaseChapter03CaveSlope",         "cR140::ePhaseChapter03CaveVertical",
    "cR140::ePhaseChapter03CaveMountain",      "cR140::ePhaseChapter03CaveColosseum",
};

// Spawn point and start delay for each entry of rocks, matched by index. The delays differ from
// rock to rock, from 0 to 120, so the six do not start together.
const cR140::cRockRow cR140::kRockTable[kRocks] = {
    {{-457.45f, -229.06f, -969.6f, 1.0f}, 0},   {{-477.15f, -229.06f, -957.37f, 1.0f}, 50},
    {{-415.77f, -229.06f, -902.15f, 1.0f}, 10}, {{-415.15f, -229.06f, -917.37f, 1.0f}, 80},
    {{-450.15f, -229.06f, -986.37f, 1.0f}, 95}, {{-467.15f, -229.06f, -917.37f, 1.0f}, 120},
};

// Number of rocks per burst, indexed by a random 0 to 4. Repeating 2 weights the draw: three of
// the five entries give two rocks, one gives a single rock and one gives three.
const int cR140::kBurstTable[5] = {1, 2, 2, 2, 3};

// constinit demands constant initialisation, so a row may hold only compile-time values, and the
// table is ready before any dynamic initialiser runs. The row with room -1 closes the list, so new
// rows go above it. The kGm00d0 rows marked kHold140 are the ones whose hold Start releases once
// kProminence is set.
constinit const ObjSetRule cR140::kPlacementRules[] = {
    {kRoom, kGm03a6, 50, cR140::GateObjectHook, -1, -1, 0},
    {kRoom, kGm0154, 0, cR140::BridgeHookA, -1, -1, 0},
    {kRoom, kGm0155, 10, cR140::BridgeHookB, -1, kFallBridgeActionEnd, 0},
    {kRoom, kGm016d, 11, cR140::BridgeHookB, -1, kFallBridgeActionEnd, 0},
    {kRoom, kGm0159, 20, cR140::BridgeDebrisHook, -1, -1, 0},
    {kRoom, kGm0159, 21, cR140::BridgeDebrisHook, -1, -1, 0},
    {kRoom, kGm0159, 22, cR140::BridgeDebrisHook, -1, -1, 0},
    {kRoom, kGm0159, 23, cR140::BridgeDebrisHook, -1, -1, 0},
    {kRoom, kGm0159, 24, cR140::BridgeDebrisHook, -1, -1, 0},
    {kRoom, kGm0163, 1, cR140::FallingBridgeHook, -1, -1, 0},
    {kRoom, kGm022a, 51, cR140::SandClockHook, kGateOpen, kRebuildDone, kKeep140},
    {kRoom, kGm0159, 20, nullptr, -1, kGateOpen, 0},
    {kRoom, kGm0159, 21, nullptr, -1, kGateOpen, 0},
    {kRoom, kGm0159, 22, nullptr, -1, kGateOpen, 0},
    {kRoom, kGm0159, 23, nullptr, -1, kGateOpen, 0},
    {kRoom, kGm0159, 24, nullptr, -1, kGateOpen, 0},
    {kRoom, kGm03a7, 52, nullptr, -1, kGateClose, 0},
    {kRoom, kGm01df, 52, nullptr, -1, kGateClose, 0},
    {kRoom, kGm0122, kAny140, nullptr, -1, kGateClose, 0},
    {kRoom, kGm0228, kAny140, nullptr, -1, kGateClose, 0},
    {kRoom, kGm0229, kAny140, nullptr, -1, kGateClose, 0},
    {kRoom, kGm016b, kAny140, cR140::ClockGimmickHook, -1, kGateClose, 0},
    {kRoom, kGm00d0, 40, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 41, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 42, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 43, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 44, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 45, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kGm00d0, 46, nullptr, -1, kNightBegin, kHold140},
    {kRoom, kEt1102, kAny140, nullptr, -1, -1, kKeep140},
    {kRoom, kEt0081, 0, nullptr, -1, -1, 0},
    {kRoom, kEt0081, 1, nullptr, kRebuildBridge, -1, 0},
    {kRoom, kEt1203, 0, nullptr, kGateOpen, kGateClose, kKeep140},
    {-1, 0, 0, nullptr, -1, -1, 0},
};

// Row 1 also depends on IsGateWarpIdle, which ties it to the downward warp countdown as well as to
// the gate flags. The 0xFFFF row closes the list.
constinit const MessageAreaManager::cCondition cR140::kTalkPoints[] = {
    {0, -1, kGateOpen, -1, nullptr},     {1, kGateOpen, kGateClose, -1, cR140::IsGateWarpIdle},
    {2, kGateClose, -1, -1, nullptr},    {3, kBreakBridgeEnd, kRebuildBridge, -1, nullptr},
    {4, -1, kSandClockTaken, -1, nullptr}, {6, kSandClockTaken, -1, -1, nullptr},
    {7, kNightEnd, -1, -1, nullptr},     {0xFFFF, -1, -1, -1, nullptr},
};

ObjSetPreloadPoint cR140::preloadPoints[] = {
    {{-612.8f, -205.0f, -966.6f, 1.0f}, -1, kFallBridge, 0, 0, 0, {}},
    {{-612.8f, -205.0f, -1967.6f, 1.0f}, -1, kFallBridge, 0, 0, 0, {}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, -1, -1, 0, 0, 1, {}},
};

// SceneFlagRegisterName takes no group argument, so a flag's group shows only in the SetPhaseGroup
// call above it. Moving a line past such a call changes its grouping. Groups 12, 17, 18 and 19
// have no flags registered here.
void cR140::RegisterFlagNames()
{
    SetPhaseGroup(9);
    SceneFlagRegisterName(kStarted, "SCE_FLAG_START");
    SceneFlagRegisterName(kStartupEvent, "SCE_FLAG_STARTUP_EVENT");
    SceneFlagRegisterName(kLavaSpotBegin, "SCE_FLAG_LAVA_SPOT_BEGIN");
    SceneFlagRegisterName(kLavaSpotEnd, "SCE_FLAG_LAVA_SPOT_END");
    SceneFlagRegisterName(kSeenDoom, "SCE_FLAG_SEEN_DOOM");
    SetPhaseGroup(10);
    SceneFlagRegisterName(kNearLittleBridge, "SCE_FLAG_NEAR_LITTLE_BRIDGE");
    SceneFlagRegisterName(kBreakBridgeBegin, "SCE_FLAG_BREAK_BRIDGE_BEGIN");
    SceneFlagRegisterName(kBreakBridgeEnd, "SCE_FLAG_BREAK_BRIDGE_END");
    SceneFlagRegisterName(kGateBattleBegin, "SCE_FLAG_GATE_BATTLE_BEGIN");
    SceneFlagRegisterName(kGateOpen, "SCE_FLAG_GATE_OPEN");
    SetPhaseGroup(11);
    SceneFlagRegisterName(kGetSandClock, "SCE_FLAG_GET_SAND_CLOCK");
    SceneFlagRegisterName(kGateClose, "SCE_FLAG_GATE_CLOSE");
    SetPhaseGroup(12);
    SetPhaseGroup(13);
    SceneFlagRegisterName(kRebuildBridge, "SCE_FLAG_REBUILD_BRIDGE");
    SetPhaseGroup(14);
    SceneFlagRegisterName(kFallBridge, "SCE_FLAG_FALL_BRIDGE");
    SceneFlagRegisterName(kFallBridgeActionBegin, "SCE_FLAG_FALL_BRIDGE_ACTION_BEGIN");
    SceneFlagRegisterName(kFallBridgeActionEnd, "SCE_FLAG_FALL_BRIDGE_ACTION_END");
    SetPhaseGroup(15);
    SceneFlagRegisterName(kProminence, "SCE_FLAG_PROMINENCE");
    SceneFlagRegisterName(kLavaChange, "SCE_FLAG_LAVA_CHANGE");
    SetPhaseGroup(16);
    SceneFlagRegisterName(kFallRockBegin, "SCE_FLAG_FALL_ROCK_BEGIN");
    SceneFlagRegisterName(kFallRockEnd, "SCE_FLAG_FALL_ROCK_END");
    SceneFlagRegisterName(kNightBegin, "SCE_FLAG_NIGHT_BEGIN");
    SceneFlagRegisterName(kNightEnd, "SCE_FLAG_NIGHT_END");
    SetPhaseGroup(17);
    SetPhaseGroup(18);
    SetPhaseGroup(19);
}

// ---- the services

int cR140::IsPlayerInFallArea()
{
    return SceneFlagStore::Test(kFallFlag, SceneFlagStore::kInside, kRoom) != 0 ? 1 : 0;
}

// Needs both a broken bridge and rockLatch, which Update sets while scene flag 27 reports the
// player inside. Being static, it can be handed to gm00d0 as a plain callback.
int cR140::IsSerpentGateOpen()
{
    return IsBridgeBroken() != 0 && rockLatch != 0 ? 1 : 0;
}

// Covers the downward warp only; warpUpCountdown is a member of the room object and cannot be read
// from this static method.
int cR140::IsGateWarpIdle()
{
    return gateWarpCountdown <= 0 ? 1 : 0;
}

void cR140::ResetStatics()
{
    gateWarpCountdown = 0;
    rockLatch = 0;
}

// Broken from kBreakBridgeEnd until kRebuildBridge, and again whenever kBreakAgain is set, which
// overrides the rebuild. For example, with all three flags set the result is 1; with only the
// first two it is 0.
int cR140::IsBridgeBroken()
{
    return Flag140(kBreakAgain) != 0 || (Flag140(kBreakBridgeEnd) != 0 && Flag140(kRebuildBridge) == 0) ? 1 : 0;
}

// The gate is open only in the window between the two flags. kGateClose does not clear kGateOpen,
// so testing kGateOpen alone would report a closed gate as open.
int cR140::IsGateOpenState()
{
    return Flag140(kGateOpen) != 0 && Flag140(kGateClose) == 0 ? 1 : 0;
}

cGameObj* cR140::Placed(std::uint32_t id, int entry, int room)
{
    return OpeningRooms::FindPlaced(id, entry, room);
}

// ---- the slots

void cR140::Start()
{
    warpUpArmed = warpDownArmed = warpUpCountdown = clipOverride = 0;
    gateWarpCountdown = 0;
    // Distances used by TrackPitchFor: full pitch up to 45, lowest pitch from 100 outwards. They
    // are set here, so the pitch is meaningless before Start.
    pitchNear = 45.0f;
    pitchFar = 100.0f;
    gm00d0::SetSerpentGateQuery(IsSerpentGateOpen);

    SoundEnterQuiet(2);
    SoundPause(2, 2, -1);
    SoundSetStateType(4);

    if (Flag140(kBreakBridgeEnd) && !Flag140(kGateBattleBegin))
        SetRoomCameraTrackParam(1, 13, -1);
    // The intact bridge's display and collision (group 2) and the broken state's collision (group
    // 5) are switched as opposites, so exactly one of the two collision groups is requested on.
    const int broken = IsBridgeBroken();
    Display140(broken ? 0 : 1, 2, kCaveRoom);
    Collision140(broken ? 0 : 1, 2, kCaveRoom);
    Collision140(broken ? 1 : 0, 5, kCaveRoom);
    ObjSetHoldOfId(kGm016c, broken, -2);
    ApplyGateState();
    // The lava window runs from kFallBridgeActionEnd to kLavaChange. Effect groups 16 and 15 are
    // complements: 16 on inside the window, 15 on before and after it.
    const int lava = Flag140(kFallBridgeActionEnd) && !Flag140(kLavaChange) ? 1 : 0;
    Effect140(lava, 16, kRoom);
    Effect140(lava ? 0 : 1, 15, kRoom);
    ApplyNightState();
    if (Flag140(kProminence) && !Flag140(kNightBegin)) {
        SetPlacementHoldById(kGm00d0, 0, -1);
        HwDebugPrint("[cR140] gm00d0 holds released\n");
    }
    Collision140(0, 3);
    // Only the references are dropped here; ClearRocks is the method that also deactivates and
    // retires the rocks.
    for (cObjRef& r : rocks)
        r.Clear();
    SetProgressFlag(kStarted);

    // Once per room object: a restart's Start finds them in place.
    if (hooksRegistered == 0) {
        for (const cR140HookRow& r : kR140HookRows)
            RegisterEventHooks(1, kRoom, r.event, *r.hooks);
        hooksRegistered = 1;
        HwDebugPrint("[cR140] start\n");
    }
}

// GateObjectHook applies the same rule to the object it is given. Here the object may not be
// placed yet, and SetObjActive then ignores the null, so the two cover each other whichever runs
// first.
void cR140::ApplyGateState()
{
    const int open = IsGateOpenState();
    Display140(open, 50, kCaveRoom);
    Effect140(1, 4, kRoom);
    SetObjActive(Placed(kGm03a6, 50), open);
}

// Collision group 60 follows kNightEnd, while display group 60 is switched off in both cases.
void cR140::ApplyNightState()
{
    if (Flag140(kNightEnd)) {
        EspManager::CallEffect(nullptr, kEffectBank, kNightEffect, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                               kNightEffectFlags);
        Collision140(1, 60);
        HwDebugPrint("[cR140] night effect\n");
    } else {
        Collision140(0, 60);
    }
    Display140(0, 60, kShaftRoom);
}

void cR140::Update()
{
    // The progress flag is checked first, so once it is set the area is no longer tested and later
    // visits change nothing. The other begin and end flags below work the same way.
    if (!Flag140(kLavaSpotBegin) && TestSceneFlag(17, SceneFlagStore::kInside))
        SetProgressFlag(kLavaSpotBegin);
    if (!Flag140(kLavaSpotEnd) && TestSceneFlag(18, SceneFlagStore::kInside))
        SetProgressFlag(kLavaSpotEnd);
    CheckTriggers();
    // Tests kEntered rather than kInside, unlike the other checks in this method.
    if (TestSceneFlag(9, SceneFlagStore::kEntered))
        if (pl0000* p = MainPlayer())
            p->EndSlowState(0);
    if (!Flag140(kRebuildBridge) && Flag140(kBreakBridgeBegin)) {
        if (TestSceneFlag(27, SceneFlagStore::kInside)) {
            // The latch limits SpawnRocks to once per stay in the area. Leaving clears it, so
            // coming back refills whatever slots have become empty. Without it the start delays
            // would be set again on every update.
            if (rockLatch == 0) {
                rockLatch = 1;
                SpawnRocks();
            }
        } else {
            rockLatch = 0;
        }
    }
    // Down runs before up, because UpdateGateWarpUp gives way while gateWarpCountdown is nonzero.
    // A downward warp started in this update therefore blocks the upward one at once.
    UpdateGateWarpDown();
    UpdateGateWarpUp();
    if (!Flag140(kFallRockBegin) && TestSceneFlag(4, SceneFlagStore::kInside)) {
        // Zeroing the timer lets UpdateFallingRocks, called further down, drop the first burst in
        // this same update unless the end flag is set too.
        rockTimer = 0;
        SetProgressFlag(kFallRockBegin);
    }
    if (!Flag140(kFallRockEnd) && TestSceneFlag(5, SceneFlagStore::kInside))
        SetProgressFlag(kFallRockEnd);
    UpdateFallingRocks();
    UpdateCaveClipRange();
    // Starting and ending are exclusive branches, so an intro begun in this call can end in the
    // next one at the earliest.
    if (RoomIntroActive() == 0) {
        if (TestSceneFlag(0, SceneFlagStore::kInside))
            SetRoomIntro(1);
    } else if (TestSceneFlag(30, SceneFlagStore::kInside)) {
        EndRoomIntro(1);
        if (pl0000* p = MainPlayer())
            p->CheckSlopeStart();
    }
    UpdateTrackPitch();
}

// Clearing hooksRegistered lets a later Start register the hooks again. The static latch and
// countdown outlive the room object, so they are reset here as well, or the next visit would begin
// with old values.
void cR140::Release()
{
    SetPadVibration(0, 0.0f, 0.0f, 1, 0);
    ClearRocks();
    for (const cR140HookRow& r : kR140HookRows)
        UnregisterEventHooks(*r.hooks);
    hooksRegistered = 0;
    gm00d0::SetSerpentGateQuery(nullptr);
    ResetStatics();
    HwDebugPrint("[cR140] release\n");
}

// ---- the per-frame rules

void cR140::SpawnRocks()
{
    ObjSpawnInfo spawn;
    spawn.variant = kRockVariant;
    for (int i = 0; i < kRocks; ++i) {
        if (rocks[i].Get() == nullptr) {
            spawn.position = kRockTable[i].position;
            rocks[i].Set(OpeningRooms::Create(kGm00d0, &spawn));
            if (rocks[i].Get() == nullptr)
                HwDebugPrint("[cR140] rock %d refused\n", i);
        }
        if (cObj* rock = rocks[i].Get())
            gm00d0::SetStartDelay(rock, kRockTable[i].delay);
    }
}

void cR140::ClearRocks()
{
    for (cObjRef& r : rocks) {
        if (cObj* rock = r.Get()) {
            rock->Deactivate();
            rock->Retire();
        }
        r.Clear();
    }
}

// Has three stages: arm in area 10, trigger in area 11, then count down and move the player down
// by kWarpDrop. A countdown starting at 3 is set in one call and the move comes in the third call
// after it. If the view or player is missing at zero, the warp is skipped and not retried.
void cR140::UpdateGateWarpDown()
{
    cPlayerView* view = MainPlayerView();
    if (gateWarpCountdown > 0) {
        warpDownArmed = 0;
        if (--gateWarpCountdown == 0 && view != nullptr && gPlayer != nullptr) {
            D3DXVECTOR4 p = gPlayer->Position();
            p.y -= kWarpDrop;
            view->WarpToIdle(p, gPlayer->Angles(), 0, 0, 1, 1, 1);
            HwDebugPrint("[cR140] warp down\n");
        }
        gateWarpCountdown = std::max(gateWarpCountdown, 0);
        return;
    }
    if (warpDownArmed != 0 && TestSceneFlag(11, SceneFlagStore::kInside)) {
        if (IsGateOpenState()) {
            warpDownArmed = 0;
            gateWarpCountdown = kWarpFrames;
            EspManager::CallEffectOnObject(kEffectBank, kWarpEffect, nullptr, nullptr, 0, this, 0);
            if (gm01df* light = gm01df::Of(Placed(kGm01df, 52)))
                light->PlayCue1();
        }
        return;
    }
    gateWarpCountdown = 0;
    // The arm is rewritten on each pass with whether the player is in area 10 now, so it normally
    // lasts one update: in 10 on this update and 11 on the next triggers, a gap between them
    // disarms. Inside area 35 the old value is held instead.
    if (IsGateOpenState() && TestSceneFlag(35, SceneFlagStore::kInside) == 0)
        warpDownArmed = TestSceneFlag(10, SceneFlagStore::kInside);
}

// Mirror of the downward warp, armed by area 12, triggered by area 13 and held by area 36. It does
// not ask whether the gate is open, so the player can still come back up after it closes.
void cR140::UpdateGateWarpUp()
{
    if (gateWarpCountdown != 0)
        return;
    if (warpUpCountdown > 0) {
        warpUpArmed = 0;
        if (--warpUpCountdown == 0) {
            cPlayerView* view = MainPlayerView();
            if (view != nullptr && gPlayer != nullptr) {
                D3DXVECTOR4 p = gPlayer->Position();
                p.y += kWarpDrop;
                view->WarpToIdle(p, gPlayer->Angles(), 0, 0, 1, 1, 1);
                HwDebugPrint("[cR140] warp up\n");
            }
            // Coming up with the sand clock is what closes the gate. This sits outside the null
            // check, so the script starts even when the move itself was skipped; kGateClose keeps
            // it from starting again later.
            if (Flag140(kGetSandClock) && !Flag140(kGateClose))
                StartScript(&cR140::GateCloseTask, 0, 0x800000);
        }
        return;
    }
    if (warpUpArmed != 0 && TestSceneFlag(13, SceneFlagStore::kInside)) {
        warpUpArmed = 0;
        warpUpCountdown = kWarpFrames;
        EspManager::CallEffectOnObject(kEffectBank, kWarpEffect, nullptr, nullptr, 0, this, 0);
        if (gm01df* light = gm01df::Of(Placed(kGm01df, 52)))
            light->PlayCue2();
        return;
    }
    if (TestSceneFlag(36, SceneFlagStore::kInside) == 0)
        warpUpArmed = TestSceneFlag(12, SceneFlagStore::kInside);
}

void cR140::UpdateFallingRocks()
{
    if (!Flag140(kFallRockBegin) || Flag140(kFallRockEnd))
        return;
    // A timer of 60 is counted down over 60 calls and the burst comes on the 61st.
    if (rockTimer > 0) {
        --rockTimer;
        return;
    }
    // The clamp keeps the index inside the five entries whatever the generator returns.
    const int n = kBurstTable[std::clamp(gRandom.RangeInt(0, 4), 0, 4)];
    for (int i = 0; i < n; ++i) {
        const float r1 = gRandom.RangeFloat(-3.0f, 3.0f);
        const float r2 = gRandom.RangeFloat(-3.0f, 3.0f);
        const float r3 = gRandom.RangeFloat(-3.0f, 3.0f);
        ObjSpawnInfo spawn;
        // Scatters each rock up to 3 units per axis around (-388, -85, -1160); x, for example,
        // falls between -391 and -385.
        spawn.position = D3DXVECTOR4(r1 - 388.0f, r2 - 85.0f, r3 - 1160.0f, 1.0f);
        OpeningRooms::Create(kGm000b, &spawn);
    }
    rockTimer = gRandom.RangeInt(60, 120);
}

void cR140::UpdateCaveClipRange()
{
    cCamera& camera = CameraManager::MainCamera();
    const int inside = TestSceneFlagKey(2, SceneFlagStore::kInside);
    // Saves the camera values only on the way in, guarded by clipOverride. Saving on every update
    // would overwrite them with the room's own range and leave nothing to restore.
    if (inside != 0 && clipOverride == 0) {
        savedNear = camera.GetNear();
        savedFar = camera.GetFar();
        savedFrustumFar = camera.GetFrustumFar();
        camera.SetNear(kClipNear140);
        camera.SetFar(kClipFar140);
        // The qualified call picks the cCameraFrustum version of SetFar. Its value is separate
        // from the camera's far distance, so it is saved and restored separately.
        camera.cCameraFrustum::SetFar(kClipFar140);
        clipOverride = 1;
    } else if (inside == 0 && clipOverride == 1) {
        camera.SetNear(savedNear);
        camera.SetFar(savedFar);
        camera.cCameraFrustum::SetFar(savedFrustumFar);
        clipOverride = 0;
    }
}

// Blends by ground distance from kPitchCentre, but measures facing towards kPitchLook. With the
// range 45 to 100, a distance of 72.5 gives t = 1 - 27.5 / 55 = 0.5 and a pitch of 30. Facing more
// than a quarter turn away gives 0, not the low value of 20.
float cR140::TrackPitchFor(const D3DXVECTOR4& position, float yaw) const
{
    const float d = Hw::DistanceXZ(position, kPitchCentre);
    const float span = pitchFar - pitchNear;
    // A zero span would divide by zero, so it counts as fully near.
    const float t = span != 0.0f ? std::clamp(1.0f - (d - pitchNear) / span, 0.0f, 1.0f) : 1.0f;
    float rel = std::atan2(kPitchLook.x - position.x, kPitchLook.z - position.z) - yaw;
    // Wraps the difference into -pi to pi. A bearing of 3.0 with a yaw of -3.0 differs by 6.0,
    // which becomes about -0.28 and correctly counts as facing the point.
    rel = std::remainder(rel, 2.0f * kPi140);
    if (rel > kPi140 / 2.0f || rel < -kPi140 / 2.0f)
        return 0.0f;
    return kPitchLow + kPitchSpan * t;
}

void cR140::UpdateTrackPitch()
{
    if (gPlayer == nullptr)
        return;
    trackPitch = TrackPitchFor(gPlayer->Position(), gPlayer->Angles().y);
    // Tracks 0 and 1 both receive the pitch; a missing track or record is skipped. memcpy writes
    // the float into the raw record without relying on its alignment.
    for (int key = 0; key < 2; ++key)
        if (CameraTrack* track = CameraTrackSet::FindTrack(key, kRoom); track != nullptr && track->record != nullptr)
            std::memcpy(track->record + CameraTrackLayout::kPitch, &trackPitch, sizeof trackPitch);
}

// ---- the placement hooks

void cR140::GateObjectHook(cObj* object)
{
    SetObjActive(object, IsGateOpenState());
}

void cR140::BridgeHookA(cObj* object)
{
    if (object == nullptr)
        return;
    if (IsBridgeBroken()) {
        object->SetAction(cObj::kModeNormal, 1, 0, 0);
    } else {
        object->SetAction(cObj::kModeNormal, 2, 0, 0);
        object->ResetPose();
    }
}

void cR140::BridgeHookB(cObj* object)
{
    if (object != nullptr)
        object->SetAction(cObj::kModeNormal, IsBridgeBroken() ? 1 : 0, 0, 0);
}

void cR140::BridgeDebrisHook(cObj* object)
{
    // The flag test must come before the static_cast, which does no run-time check of its own.
    if (object == nullptr || IsBridgeBroken() == 0 || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* o = static_cast<cGameObj*>(object);
    // Starts from savedPosition, not the current position, so running the hook twice does not
    // lower the piece twice. A saved height of -50 gives -320 each time.
    D3DXVECTOR4 home = o->savedPosition;
    home.y -= kDebrisDrop;
    o->Position() = home;
    o->SetAction(cObj::kModeNormal, 2, 0, 0);
}

void cR140::FallingBridgeHook(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* o = static_cast<cGameObj*>(object);
    if (Flag140(kFallBridge))
        o->SetAction(cObj::kModeNormal, 2, 0, 0);
    // The attachment is made whether or not the bridge has fallen; only the action above depends
    // on kFallBridge.
    SceneFlagStore::AttachToObject(kFallBridgeFlag, o, 0, -1);
}

void cR140::SandClockHook(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    // From taking the clock until the bridge is rebuilt, a newly placed clock is passed to the
    // player, which restores the carried state when the room is set up again.
    if (Flag140(kGetSandClock) && !Flag140(kRebuildBridge))
        if (pl0000* p = MainPlayer())
            p->TakeSandClock(static_cast<cGameObj*>(object));
}

// Collision groups 15 and 16 swap when the clock is taken: 15 before, 16 after. The swap does not
// depend on the object being a cGameObj; only the motion does.
void cR140::ClockGimmickHook(cObj* object)
{
    if (object == nullptr)
        return;
    object->ExpandBounds(kClockBounds);
    if (Flag140(kGetSandClock)) {
        if ((object->flags.load() & cObj::kFlagGameObj) != 0) {
            cGameObj* clock = static_cast<cGameObj*>(object);
            if (clock->PlayMotionFile("gm016b.dat\\gm016b_001.mot", 0.0f, -1.0f, 0.0f) != 0)
                clock->StepScriptMotion();
        }
        Collision140(0, 15);
        Collision140(1, 16);
    } else {
        object->ResetPose();
        Collision140(1, 15);
        Collision140(0, 16);
    }
}

// ---- the event hooks

void cR140::OnDoomEventCode(int, float, int code)
{
    if (code == 0)
        ShowAreaTitle(3);
}

void cR140::OnGateEventCode(int, float, int code)
{
    if (code == 0)
        ShowAreaTitle(4);
}

void cR140::OnSandClockEventFrame(EventHookContext context)
{
    SandClockEventAt(EventHookArgs::GetCutNumber(context), EventHookArgs::GetCutTime(context));
}

void cR140::SandClockEventAt(int cut, float time)
{
    // The comparison is exact, so the bit is cleared only when cut 0 reports a time of precisely
    // zero. Any later frame, even at 0.01, leaves it alone.
    if (cut == 0 && time == 0.0f)
        GameFlags::ClearBits(kControlWord, kTaskBit);
}

void cR140::OnSandClockEventCode(int, float, int code)
{
    // The clock is looked up on each code and may be absent, in which case the code is ignored.
    // Codes other than 1 and 2 do nothing.
    cGameObj* clock = Placed(kGm022a, 51, -2);
    if (clock == nullptr)
        return;
    if (code == 1)
        gm022a::StartTimeSlow(clock);
    else if (code == 2)
        gm022a::EndTimeSlow(clock, 1);
}
