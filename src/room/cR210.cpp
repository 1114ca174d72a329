/*
 * Keeps the sub-rooms of one large room in step with the progress flags, which are the state
 * nearly all the code here shares. Start rebuilds everything from those flags through RestoreState
 * and SetUpSubRoom, Update then runs the trigger table followed by the watcher table, and Release
 * lets go of the crowds and event hooks. Spawn callbacks read the same flags to put an object into
 * the state that fits the story so far. Many tests ask for one flag up and a later one still down,
 * which marks a stage in progress, so the meaning depends on flags rising in story order.
 */
#include "room/cR210.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookTables.h"
#include "gimmick/gm02/gm0210.h"
#include "hit/ColGroupSets.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "scene/BattleServices.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/SceneFlagStore.h"
#include "sound/SavedBgmTracks.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "state/GameProgress.h"

namespace {

using R = cR210;

int F210(int n)
{
    return IsProgressFlagSet(n);
}

constexpr int kFlagParamType = 7, kRoomParamType = 6;
// The position in this array is the sub-room number that SetUpSubRoom switches on, so reordering
// the entries would select the wrong case.
constexpr int kSubRoomFlags[4] = {60, 61, 62, 63};
constexpr float kGodWorldFar = 25000.0f, kAirportFar = 75000.0f, kBossFar = 10000.0f;

void Display210(int on, int group, int room = -1)
{
    SetRoomObjectDisplayParam(on != 0 ? 1 : 0, group, room);
}

// Both room bounds are included, and each room gets ten calls, for groups 50 to 59. Callers turn
// everything off this way first and then switch on the few groups they want.
void DisplaysOff210(int firstRoom, int lastRoom)
{
    for (int room = firstRoom; room <= lastRoom; ++room)
        for (int group = 50; group <= 59; ++group)
            Display210(0, group, room);
}

// The far distance is set through cCamera and again through the cCameraFrustum base by a qualified
// call, so that both are given the same value.
void FarClip210(float far)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetFar(far);
    camera.cCameraFrustum::SetFar(far);
}

// Callback for the ObjSetForEach functions, which hand over plain cObj pointers. The flag test has
// to come before the static_cast, since only objects carrying kFlagGameObj may be treated as
// cGameObj.
void SetValue0(cObj* o)
{
    if (o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
        static_cast<cGameObj*>(o)->OnCommand(0);
}

void SetValue1(cObj* o)
{
    if (o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
        static_cast<cGameObj*>(o)->OnCommand(1);
}

// An object that is already retired is passed over, so running RestoreState again does not retire
// it a second time.
void RetireAndClean(cObj* o)
{
    if (o != nullptr && !o->IsRetired())
        o->Retire();
}

// The four slots are start, frame, code and end, in that order, and nullptr leaves a stage without
// a hook. These tables have static lifetime, and Release passes the same objects to
// UnregisterEventHooks that Start registered.
constexpr EventHooks kEvent6Hooks210{nullptr, nullptr, cR210::OnEvent6Code, nullptr};
constexpr EventHooks kEvent9Hooks210{nullptr, nullptr, cR210::OnEvent9Code, nullptr};
constexpr EventHooks kEvent10Hooks210{nullptr, cR210::OnEvent10Frame, nullptr, cR210::OnEvent10End};
constexpr EventHooks kEvent14Hooks210{nullptr, cR210::OnEvent14Frame, cR210::OnEvent14Code, nullptr};
constexpr EventHooks kEvent15Hooks210{cR210::OnEvent15Start, nullptr, nullptr, nullptr};
constexpr EventHooks kEvent18Hooks210{nullptr, nullptr, cR210::OnEvent18Code, nullptr};
constexpr EventHooks kEvent25Hooks210{nullptr, cR210::OnEvent25Frame, cR210::OnEvent25Code, nullptr};
constexpr EventHooks kEvent26Hooks210{nullptr, cR210::OnEvent26Frame, nullptr, nullptr};
constexpr EventHooks kEvent48Hooks210{nullptr, cR210::OnEvent48Frame, nullptr, nullptr};
constexpr EventHooks kEvent53Hooks210{nullptr, nullptr, cR210::OnEvent53Code, nullptr};
constexpr EventHooks kEvent46Hooks210{cR210::OnEvent46Start, cR210::OnEvent46Frame, nullptr, nullptr};
constexpr EventHooks kEvent47Hooks210{cR210::OnEvent47Start, nullptr, nullptr, nullptr};
// One table of these rows drives both registration in Start and removal in Release, so a row added
// there is covered on both sides.
struct cR210HookRow {
    int kind;
    int number;
    const EventHooks* hooks;
};
// The room's soft events (kind 1) and the shared events it keeps (kind 0).
constexpr cR210HookRow kR210HookRows[] = {
    {1, 6, &kEvent6Hooks210},   {1, 9, &kEvent9Hooks210},   {1, 10, &kEvent10Hooks210}, {1, 14, &kEvent14Hooks210},
    {1, 15, &kEvent15Hooks210}, {1, 18, &kEvent18Hooks210}, {1, 25, &kEvent25Hooks210}, {1, 26, &kEvent26Hooks210},
    {1, 48, &kEvent48Hooks210}, {1, 53, &kEvent53Hooks210}, {0, 46, &kEvent46Hooks210}, {0, 47, &kEvent47Hooks210},
};

} // namespace

// Gives every listed flag a name under its phase group. The rows of one group stand together, so
// SetPhaseGroup is called just once per group.
void cR210::RegisterFlagNames()
{
    struct cName {
        int group;
        int flag;
        const char* name;
    };
    static constexpr cName kNames[] = {
        {0, SCE_FLAG_MISSION_START, "SCE_FLAG_MISSION_START"},
        {0, SCE_FLAG_R211_START, "SCE_FLAG_R211_START"},
        {0, SCE_FLAG_R211_BREAK_SAKU, "SCE_FLAG_R211_BREAK_SAKU"},
        {0, SCE_FLAG_R211_SWITCH_1, "SCE_FLAG_R211_SWITCH_1"},
        {0, SCE_FLAG_R211_CAMERA_START, "SCE_FLAG_R211_CAMERA_START"},
        {1, SCE_FLAG_R211_SNAKE, "SCE_FLAG_R211_SNAKE"},
        {1, SCE_FLAG_R211_SNAKE_EV_BEGIN, "SCE_FLAG_R211_SNAKE_EV_BEGIN"},
        {1, SCE_FLAG_R211_SNAKE_END, "SCE_FLAG_R211_SNAKE_END"},
        {1, SCE_FLAG_R211_SNAKE_SLOW_END, "SCE_FLAG_R211_SNAKE_SLOW_END"},
        {1, SCE_FLAG_R211_CAMERA_RIZIZO02, "SCE_FLAG_R211_CAMERA_RIZIZO02"},
        {1, SCE_FLAG_R211_CAMERA_RIZIZO02_END, "SCE_FLAG_R211_CAMERA_RIZIZO02_END"},
        {1, SCE_FLAG_R211_SWITCH2_FIGHT_BEGIN, "SCE_FLAG_R211_SWITCH2_FIGHT_BEGIN"},
        {1, SCE_FLAG_R211_SWITCH_2, "SCE_FLAG_R211_SWITCH_2"},
        {2, SCE_FLAG_R211_SARU, "SCE_FLAG_R211_SARU"},
        {2, SCE_FLAG_R211_SARU_END, "SCE_FLAG_R211_SARU_END"},
        {2, SCE_FLAG_R211_CAMERA_RIZIZO00, "SCE_FLAG_R211_CAMERA_RIZIZO00"},
        {3, SCE_FLAG_R211_BRIDGE_POISON, "SCE_FLAG_R211_BRIDGE_POISON"},
        {3, SCE_FLAG_R211_BRIDGE_POISON_EV_END, "SCE_FLAG_R211_BRIDGE_POISON_EV_END"},
        {3, SCE_FLAG_R211_BRIDGE, "SCE_FLAG_R211_BRIDGE"},
        {3, SCE_FLAG_R211_BRIDGE_END, "SCE_FLAG_R211_BRIDGE_END"},
        {4, SCE_FLAG_R211_FIND_RIZIZO_BEGIN, "SCE_FLAG_R211_FIND_RIZIZO_BEGIN"},
        {4, SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END, "SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END"},
        {5, SCE_FLAG_R211_FIND_RIZIZO, "SCE_FLAG_R211_FIND_RIZIZO"},
        {5, SCE_FLAG_R211_FIND_RIZIZO_CLEAR, "SCE_FLAG_R211_FIND_RIZIZO_CLEAR"},
        {6, SCE_FLAG_R212_SHOW_TOMADO, "SCE_FLAG_R212_SHOW_TOMADO"},
        {6, SCE_FLAG_R212_TUTORIAL, "SCE_FLAG_R212_TUTORIAL"},
        {7, SCE_FLAG_R212_ARCH_FIGHT, "SCE_FLAG_R212_ARCH_FIGHT"},
        {7, SCE_FLAG_R212_ARCH_FIGHT_REPLAY, "SCE_FLAG_R212_ARCH_FIGHT_REPLAY"},
        {7, SCE_FLAG_R212_ARCH_FIGHT_2, "SCE_FLAG_R212_ARCH_FIGHT_2"},
        {7, SCE_FLAG_R212_ARCH_FIGHT_CLEAR, "SCE_FLAG_R212_ARCH_FIGHT_CLEAR"},
        {8, SCE_FLAG_R212_GATE_EVENT, "SCE_FLAG_R212_GATE_EVENT"},
        {9, SCE_FLAG_R213_IN, "SCE_FLAG_R213_IN"},
        {9, SCE_FLAG_R213_ARCH_FIGHT, "SCE_FLAG_R213_ARCH_FIGHT"},
        {9, SCE_FLAG_R213_ARCH_FIGHT_EV_START, "SCE_FLAG_R213_ARCH_FIGHT_EV_START"},
        {9, SCE_FLAG_R213_ARCH_FIGHT_EV_CAMERA_START, "SCE_FLAG_R213_ARCH_FIGHT_EV_CAMERA_START"},
        {9, SCE_FLAG_R213_ARCH_FIGHT_EV_END, "SCE_FLAG_R213_ARCH_FIGHT_EV_END"},
        {9, SCE_FLAG_R213_ARCH_FIGHT_BEGIN, "SCE_FLAG_R213_ARCH_FIGHT_BEGIN"},
        {10, SCE_FLAG_R213_ARCH_FIGHT_END, "SCE_FLAG_R213_ARCH_FIGHT_END"},
        {10, SCE_FLAG_R213_ARCH_CLEAR, "SCE_FLAG_R213_ARCH_CLEAR"},
        {11, SCE_FLAG_R213_TAKE_RIZIZO, "SCE_FLAG_R213_TAKE_RIZIZO"},
        {12, SCE_FLAG_R213_REITAI, "SCE_FLAG_R213_REITAI"},
        {12, SCE_FLAG_R213_REITAI_BEGIN_EV_END, "SCE_FLAG_R213_REITAI_BEGIN_EV_END"},
        {12, SCE_FLAG_R213_REITAI_FIGHT, "SCE_FLAG_R213_REITAI_FIGHT"},
        {12, SCE_FLAG_R213_REITAI_CHANGE_EV_END, "SCE_FLAG_R213_REITAI_CHANGE_EV_END"},
        {12, SCE_FLAG_R213_REITAI_END, "SCE_FLAG_R213_REITAI_END"},
        {13, SCE_FLAG_R213_GATE, "SCE_FLAG_R213_GATE"},
        {13, SCE_FLAG_R213_GATE_CLEAR, "SCE_FLAG_R213_GATE_CLEAR"},
        {13, SCE_FLAG_R214_IN_OLD, "SCE_FLAG_R214_IN_OLD"},
        {13, SCE_FLAG_R214_ZUVE_EV, "SCE_FLAG_R214_ZUVE_EV"},
        {13, SCE_FLAG_R214_ZUVE_EV_END, "SCE_FLAG_R214_ZUVE_EV_END"},
        {14, SCE_FLAG_R214_IN, "SCE_FLAG_R214_IN"},
        {14, SCE_FLAG_R214_BOSS_ENTRY, "SCE_FLAG_R214_BOSS_ENTRY"},
        {14, SCE_FLAG_R214_BOSS_ENTRY_EV_END, "SCE_FLAG_R214_BOSS_ENTRY_EV_END"},
        {14, SCE_FLAG_R214_BOSS_BEGIN, "SCE_FLAG_R214_BOSS_BEGIN"},
        {14, SCE_FLAG_BOSS_RESTART_A, "SCE_FLAG_BOSS_RESTART_A"},
        {14, SCE_FLAG_BOSS_RESTART_B, "SCE_FLAG_BOSS_RESTART_B"},
        {14, SCE_FLAG_R214_BOSS_FINISH_EVENT, "SCE_FLAG_R214_BOSS_FINISH_EVENT"},
        {15, SCE_FLAG_R214_BOSS_FINISH_EVENT00, "SCE_FLAG_R214_BOSS_FINISH_EVENT00"},
        {15, SCE_FLAG_R214_BOSS_FINISH_EVENT01, "SCE_FLAG_R214_BOSS_FINISH_EVENT01"},
        {15, SCE_FLAG_R214_BOSS_FINISH_EVENT02, "SCE_FLAG_R214_BOSS_FINISH_EVENT02"},
        {15, SCE_FLAG_MISSION_END, "SCE_FLAG_MISSION_END"},
    };
    // The list itself marks a start at phase 3 (the clean-up watcher waits).
    if (GetTargetPhase() == 3)
        SetProgressFlag(kPhase3);
    else
        ClearProgressFlag(kPhase3);
    // No row uses -1, so the first row always selects its group. The five rows of group 0 then
    // cause one SetPhaseGroup(0), and SCE_FLAG_R211_SNAKE causes SetPhaseGroup(1).
    int group = -1;
    for (const cName& n : kNames) {
        // The group is switched before the name is registered, so a name is never registered while
        // the previous row's group is still selected.
        if (n.group != group)
            SetPhaseGroup(group = n.group);
        SceneFlagRegisterName(n.flag, n.name);
    }
}

// Corrects the saved music for a start in the middle of the story. Each test looks at a stage that
// can be entered directly, and a start outside these stages leaves the saved tracks as they are.
void cR210::OnPhaseStart()
{
    if (F210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR) && !F210(SCE_FLAG_R212_GATE_EVENT)) {
        DropSavedBgmTrack(36);
        DropSavedBgmTrack(49);
        SetSavedBgmBattle(0);
    }
    if (F210(SCE_FLAG_R211_BRIDGE_END) && !F210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN))
        SetSavedBgmBattle(0);
    // A boss restart sets battle music up afresh: situation 105 is chosen, the battle mark is set,
    // track 105 is saved at volume value 1.0, and track 42 is dropped from the saved list.
    if (F210(SCE_FLAG_BOSS_RESTART_A)) {
        SoundSetBgmSituation(0, 105);
        SetSavedBgmBattle(1);
        SaveBgmTrack(105, 1.0f, 0);
        DropSavedBgmTrack(42);
    }
}

// True from the start of the fight until its clear flag goes up. The conditional operator binds
// more loosely than &&, so the whole test is turned into 1 or 0.
int cR210::IsR212ArchFightRunning()
{
    return F210(SCE_FLAG_R212_ARCH_FIGHT) && !F210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR) ? 1 : 0;
}

cGameObj* cR210::Placed(std::uint32_t id, int entry)
{
    return OpeningRooms::FindPlaced(id, entry, kRoom);
}

// May return null, so callers must check. A spawned game object that has already retired by the
// end of the wait gives null at once; only when the spawn yields nothing, or something that is not
// a game object, is the already placed one looked up.
cGameObj* cR210::BringOut(std::uint32_t id, int entry) const
{
    if (cObj* o = SpawnSetObjectAndWait(id, entry, kRoom); o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
        return o->IsRetired() ? nullptr : static_cast<cGameObj*>(o);
    return Placed(id, entry);
}

int cR210::PlayRoomEvent(int kind, int number)
{
    HwDebugPrint("[cR210] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

// The key, not the effect number, is what KillRoomEffects needs later. RoomEffect(0, 1) starts
// effect 0 under key 1, so KillRoomEffects(1) ends it. The owner passed is this room object, and
// both calls must use the same one.
int cR210::RoomEffect(int effect, int key) const
{
    return EspManager::CallEffectOnObject(kEffectBank, effect, nullptr, nullptr, key, this, 0);
}

void cR210::KillRoomEffects(int key) const
{
    EspManager::EndByKey(0.0f, key, this, 1);
}

// ---- the slots

// Start. In: the progress flags of the room, its scene flags 60-63. Out:
// the sub-rooms' groups, effects, sound areas and placements as the flags
// say, the room's fields cleared, the crowds bound, the event hooks in.
void cR210::Start()
{
    // Must be cleared before RestoreState, which starts the gate effect only while this is 0 and
    // then sets it to 1. Clearing it afterwards would lose that mark.
    gateEffectStarted = 0;
    RestoreState();
    SetProgressFlag(SCE_FLAG_MISSION_START);
    for (int area = 0; area < 4; ++area)
        SetRoomCameraTrackParam(0, area, -1);
    cGameProgress::SetFlagSet3(2);
    finishStarted = 0;
    bellRung = 0;
    replayTimer = 0;
    fallHandled = 0;
    bgmFaded = 0;
    EnemySetSetEnabled(30, 0);
    // The three crowds are given the numbers 4, 5 and 6 in order. WatchCrowds relies on this order
    // when it decides which of them are wanted.
    for (int i = 0; i < 3; ++i)
        crowds[i].Init(4 + i);
    SetUpSubRoom();
    soundAreaCounter = 0;
    // Start may run again without a Release between, and this mark keeps the hooks from being
    // registered twice. Rows of kind 1 are tied to this room; those of kind 0 are registered with
    // room -1.
    if (hooksRegistered == 0) {
        for (const cR210HookRow& r : kR210HookRows)
            RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, *r.hooks);
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR210] start (boss began %d)\n", bossBeganAtStart);
}

// Writes display, clip and parameter values from flags and keeps no count of its own, so it can be
// run repeatedly, by Start and by WatchSubRoom. If no sub-room flag is set, nothing is changed.
void cR210::SetUpSubRoom()
{
    int which = -1;
    // Searches from the highest index down and stops at the first hit, so a later sub-room wins
    // where two overlap. With flags 61 and 62 both set, index 3 fails, index 2 matches, and index
    // 1 is not looked at.
    for (int i = 3; i >= 0 && which < 0; --i)
        if (TestSceneFlag(kSubRoomFlags[i], SceneFlagStore::kInside) != 0)
            which = i;
    switch (which) {
    case 0:
    case 1:
        // The first two sub-rooms share this case. Group 50 is shown in both, group 51 only in the
        // first.
        DisplaysOff210(kRoom, kAirportRoom);
        Display210(1, 50, kRoom);
        if (which == 0)
            Display210(1, 51, kRoom);
        break;
    case 2:
        FarClip210(kGodWorldFar);
        DisplaysOff210(kRoom, 0x21A);
        Display210(1, 53, kGodRoom);
        RoomObjectParams::SetRoomObjectParam(kRoomParamType, 1, -1, kAirportRoom);
        // Parameter 20 is 0 until the gate event and again once the SCE_FLAG_R213_REITAI stage
        // starts. Only between those two are 20 and 21 both set to 1.
        if (!F210(SCE_FLAG_R212_GATE_EVENT) || F210(SCE_FLAG_R213_REITAI)) {
            RoomObjectParams::SetRoomObjectParam(kFlagParamType, 0, 20, kGodRoom);
        } else {
            RoomObjectParams::SetRoomObjectParam(kFlagParamType, 1, 20, kGodRoom);
            RoomObjectParams::SetRoomObjectParam(kFlagParamType, 1, 21, kGodRoom);
        }
        break;
    case 3:
        // Until SCE_FLAG_R213_IN is up, being inside this area changes nothing, and the clip
        // distance and groups of the earlier sub-room stay in force.
        if (!F210(SCE_FLAG_R213_IN))
            break;
        // The short distance of 10000 holds only during the boss stage, from its begin flag to its
        // finish event. Before and after it the distance is 75000.
        FarClip210(F210(SCE_FLAG_R214_BOSS_BEGIN) && !F210(SCE_FLAG_R214_BOSS_FINISH_EVENT) ? kBossFar : kAirportFar);
        DisplaysOff210(kRoom, 0x21A);
        if (F210(SCE_FLAG_R214_ZUVE_EV_END))
            SetRoomFlagAll(1, kAirportRoom);
        else
            RoomObjectParams::ClearFlagParams();
        // This test comes after the one on SCE_FLAG_R214_ZUVE_EV_END, so once the finish event
        // flag is up the flag parameters are cleared even if they were set just above.
        if (F210(SCE_FLAG_R214_BOSS_FINISH_EVENT)) {
            RoomObjectParams::ClearFlagParams();
            Display210(1, 54, kAirportRoom);
            Display210(1, 55, kAirportRoom);
        } else {
            Display210(1, 54, kAirportRoom);
            if (F210(SCE_FLAG_R214_BOSS_BEGIN))
                Display210(1, 56, kAirportRoom);
            RoomObjectParams::SetRoomObjectParam(kRoomParamType, 0, 45, kAirportRoom);
            RoomObjectParams::SetRoomObjectParam(kRoomParamType, 0, 45, 0x21A);
        }
        // Whichever branch ran, groups 54 and 55 end up shown in both of these rooms. Room 0x21B
        // lies outside the range switched off above, so its other groups are not touched here.
        for (int room : {kAirportRoom, 0x21B}) {
            Display210(1, 54, room);
            Display210(1, 55, room);
        }
        break;
    default: break;
    }
}

// RestoreState re-applies the persistent state of the sub-rooms from the
// flags, in a fixed order (the Start of a normal entry, a restart and a
// chapter start at a phase run the same steps).
void cR210::RestoreState()
{
    // These first settings do not depend on any flag and form the base for the conditional steps
    // that follow.
    SetRoomCollisionParam(1, 60, -1);
    SetRoomCollisionParam(0, 10, -1);
    SetRoomFilterParam(0, 12, -1);
    SetRoomEffectParam(0, 30, -1);
    SetPlacementBlockByNumber(38, 0, kRoom);
    SoundAreaEnableEnv(kRoom, 1,
                       F210(SCE_FLAG_R211_SNAKE) && !F210(SCE_FLAG_R211_BRIDGE_POISON) ? 1 : 0);
    if (F210(SCE_FLAG_R211_BRIDGE_POISON))
        SetRoomEffectParam(0, 6, -1);
    if (!F210(SCE_FLAG_R211_SNAKE))
        ColGroupSets::SetGroupBitAll(1);
    if (F210(SCE_FLAG_R211_CAMERA_RIZIZO02) && !F210(SCE_FLAG_R211_CAMERA_RIZIZO02_END))
        SoundAreaEnableEnv(kRoom, 2, 1);
    // The two stages cannot hold together, since one needs the poison flag down and the other
    // needs it up. Entries 57 and 58 are retired in both, 67 and 68 only before the poison, and
    // enemy set 27 is enabled only after it.
    const bool bridgeDue = F210(SCE_FLAG_R211_CAMERA_RIZIZO00) && !F210(SCE_FLAG_R211_BRIDGE_POISON);
    const bool bridgeFight = F210(SCE_FLAG_R211_BRIDGE_POISON) && !F210(SCE_FLAG_R211_BRIDGE_END);
    if (bridgeDue || bridgeFight) {
        for (int entry : {57, 58})
            ObjSetForEachMatch(kEm0000, entry, RetireAndClean, kRoom);
        if (bridgeDue)
            for (int entry : {67, 68})
                ObjSetForEachMatch(kEm0000, entry, RetireAndClean, kRoom);
        if (bridgeFight)
            EnemySetSetEnabled(27, 1);
        BattleResultSeqStart(kBridgeVerse);
    }
    if (F210(SCE_FLAG_R212_SHOW_TOMADO))
        SetRoomFilterParam(0, 11, -1);
    if (F210(SCE_FLAG_R211_SARU) && gGameProgress.difficulty == 4)
        ObjSetForEachOfId(kEt0106, SetValue1, kRoom);
    if (!F210(SCE_FLAG_R213_ARCH_FIGHT))
        for (std::uint32_t id : {0x40007u, 0xc0041u})
            SetPlacementBlockById(id, 1, kRoom);
    // Every start has a matching kill on the other branch, so an effect left from an earlier state
    // under this key is ended when its stage is over. The effects under keys 4 and 1 below work
    // the same way.
    if (F210(SCE_FLAG_R211_BRIDGE) && !F210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR))
        RoomEffect(5, 0);
    else
        KillRoomEffects(0);
    // For the time between the two arch fights' clear flags, these placements are held or blocked
    // so that the set does not bring them out in the usual way.
    if (F210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR) && !F210(SCE_FLAG_R213_ARCH_CLEAR)) {
        SetPlacementHold(kEm0072, 5, 0, kRoom);
        for (std::uint32_t id : {0x500c0u, 0xc0037u, 0xc0022u, kGm0188})
            SetPlacementBlockById(id, 1, kRoom);
    }
    if (F210(SCE_FLAG_R213_ARCH_FIGHT_BEGIN) && !F210(SCE_FLAG_R213_ARCH_FIGHT_END)) {
        SetPlacementHold(kEm0071, 7, 0, kRoom);
        SetPlacementHold(kPl0045, 6, 0, kRoom);
        SetPlacementHold(kEm1010, 16, 0, kRoom);
        EnemySetSetEnabled(4, 0);
    }
    if (F210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR))
        SetRoomEffectParam(0, 18, -1);
    if (F210(SCE_FLAG_R211_CAMERA_RIZIZO02) && !F210(SCE_FLAG_R211_CAMERA_RIZIZO02_END))
        RoomEffect(4, 4);
    else
        KillRoomEffects(4);
    if (!F210(SCE_FLAG_R211_SNAKE))
        RoomEffect(0, 1);
    else
        KillRoomEffects(1);
    SoundAreaControl(kRoom, 3, F210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR) ? 1 : 2);
    SoundAreaEnableEnv(kRoom, 3, F210(SCE_FLAG_R214_ZUVE_EV_END) ? 0 : 1);
    if (F210(SCE_FLAG_R213_ARCH_FIGHT))
        SoundAreaControl(kRoom, 20, 1);
    if (F210(3))
        ObjSetForEachMatch(kEt0081, 80, SetValue0, kRoom);
    // The mark keeps the effect from being started again while it is already on. It is reset only
    // in Start, just before this function is called.
    if (F210(SCE_FLAG_R213_GATE_CLEAR) && gateEffectStarted == 0) {
        RoomEffect(6, 6);
        gateEffectStarted = 1;
    }
    // Records whether the boss stage had begun at the moment of the restore. A boss flag raised
    // later during play does not change it until the state is restored again.
    bossBeganAtStart = 0;
    if (F210(SCE_FLAG_R214_BOSS_BEGIN)) {
        bossBeganAtStart = 1;
        ObjSetForEachMatch(kEm0200, 9, SetValue0, kRoom);
        if (F210(SCE_FLAG_R212_GATE_EVENT))
            ObjSetForEachMatch(kEm0200, 9, SetValue0, kRoom);
    }
    if (F210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR) && !F210(SCE_FLAG_R212_GATE_EVENT))
        ObjSetForEachMatch(kPl0045, 6, SetValue0, kRoom);
    if (!F210(SCE_FLAG_R213_GATE_CLEAR))
        for (int group : {2, 23, 31})
            SetRoomEffectParam(0, group, -1);
    // Filter 27 is 1 until the search's opening event has ended and 0 from then on, the point at
    // which filter 28 is also set to 1.
    SetRoomFilterParam(F210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END) ? 0 : 1, 27, -1);
    if (F210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END))
        SetRoomFilterParam(1, 28, -1);
    if (F210(SCE_FLAG_R213_ARCH_CLEAR) && !F210(SCE_FLAG_R213_REITAI))
        Display210(0, 30, kGodRoom);
    if (F210(SCE_FLAG_R211_BRIDGE_POISON)) {
        SetRoomCollisionParam(0, 0, kApproachRoom);
        Display210(0, 71, kGodRoom);
    }
}

void cR210::Update()
{
    // Triggers run before watchers, so a flag that a trigger raises directly is seen by the
    // watchers in the same update.
    RunTriggerTable();
    RunWatcherTable();
}

// The leading :: in the body is required. Inside the class the plain name finds this member, which
// takes no arguments and hides the shared function. RunWatcherTable needs it for the same reason.
void cR210::RunTriggerTable()
{
    ::RunTriggerTable(*this, kTriggerTable);
}

void cR210::RunWatcherTable()
{
    ::RunWatcherTable(*this, kWatchers);
}

// The crowds are released every time, the hooks only if Start registered them. Resetting the mark
// lets the next Start register them again.
void cR210::Release()
{
    for (RoomCrowd& c : crowds)
        c.Release();
    if (hooksRegistered != 0) {
        for (const cR210HookRow& r : kR210HookRows)
            UnregisterEventHooks(*r.hooks);
        hooksRegistered = 0;
    }
}

// ---- watchers of the whole room

void cR210::WatchNothing()
{
}

void cR210::WatchSubRoom()
{
    SetUpSubRoom();
}

// Crowds 0 and 1 follow the street stage and crowd 2 the later one. With the street stage over,
// SCE_FLAG_R214_IN_OLD up and SCE_FLAG_R214_ZUVE_EV still down, the three get 0, 0 and 1. Update
// runs for all of them even when unwanted, after every wish has been set.
void cR210::WatchCrowds()
{
    const int street = F210(SCE_FLAG_R211_START) && !F210(SCE_FLAG_R211_CAMERA_START) ? 1 : 0;
    const int old = F210(SCE_FLAG_R214_IN_OLD) && !F210(SCE_FLAG_R214_ZUVE_EV) ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        const int on = i < 2 ? street : old;
        crowds[i].SetWanted(on);
        crowds[i].SetSpawning(on);
    }
    for (RoomCrowd& c : crowds)
        c.Update();
}

// ---- spawn callbacks of the placement rules

namespace {

// Turns a spawn callback's cObj into a cGameObj, or null if there is no object or it lacks the
// flag. The callbacks that go through it therefore do nothing for other kinds of object.
cGameObj* Game210(cObj* object)
{
    return object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(object)
                                                                                : nullptr;
}

void Put210(cGameObj* o, float x, float y, float z, float yaw)
{
    o->SetPosRot(D3DXVECTOR4(x, y, z, 1.0f), D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f), 1);
}

} // namespace

void cR210::OnSwitchSpawn(cObj* object)
{
    // Reset, then shut and locked once the child search began.
    GimmickSwitchSetState(object, 0);
    if (F210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END))
        GimmickSwitchSet(object, 1, kShutAtOnce210);
}

void cR210::OnSpringSpawn(cObj* object)
{
    if (cGameObj* spring = Game210(object); spring != nullptr && F210(SCE_FLAG_R211_SNAKE_END))
        spring->SetAction(cObj::kModeNormal, 0, 0, 0);
}

void cR210::OnStreetGateSpawn(cObj* object)
{
    // Unlocked between the child found and the tornado, else shut and locked.
    const bool off = F210(SCE_FLAG_R211_FIND_RIZIZO_CLEAR) && !F210(SCE_FLAG_R212_SHOW_TOMADO);
    if (off)
        GimmickSwitchSetState(object, 0);
    else
        GimmickSwitchSet(object, 1, kShutAtOnce210);
}

// Applies only while the second switch has not been used; after that a newly spawned piece keeps
// the state it was placed with.
void cR210::OnMirrorPieceSpawn(cObj* object)
{
    if (cGameObj* piece = Game210(object); piece != nullptr && !F210(SCE_FLAG_R211_SWITCH_2))
        piece->SetAction(cObj::kModeNormal, 2, 0, 0);
}

// The bar is switched off on every spawn until the snake stage has ended, so spawning it again
// earlier does not bring it into play.
void cR210::OnGateBarSpawn(cObj* object)
{
    if (object != nullptr && !F210(SCE_FLAG_R211_SNAKE_END))
        object->Disable();
}

void cR210::OnPillarSpawn(cObj* object)
{
    if (object != nullptr)
        object->Deactivate();
}

void cR210::OnLockSpawn(cObj* object)
{
    if (cGameObj* lock = Game210(object); lock != nullptr && F210(SCE_FLAG_R211_CAMERA_RIZIZO02_END))
        lock->OnCommand(0);
}

// Once the bridge flag is up, a wall that spawns again is broken at once, so the passage does not
// close after a restart.
void cR210::OnBridgeWallSpawn(cObj* object)
{
    if (object != nullptr && F210(SCE_FLAG_R211_BRIDGE))
        ObjBreakPieces(object, -1);
}

void cR210::OnSinkerSpawn(cObj* object)
{
    if (cGameObj* e = Game210(object)) {
        // Position() gives a reference, so this writes straight into the object and leaves x and z
        // as placed.
        e->Position().y = 0.0f;
        e->groundFlag = 0;
    }
}

void cR210::OnStanderSpawn(cObj* object)
{
    if (cGameObj* e = Game210(object))
        e->OnCommand(1);
}

void cR210::OnCarrierSpawn(cObj* object)
{
    cGameObj* carrier = Game210(object);
    // Before the arch fight is cleared the carrier keeps its placed position and action.
    // Afterwards it is moved to a fixed point and put into action 64.
    if (carrier == nullptr || !F210(SCE_FLAG_R212_ARCH_FIGHT_CLEAR))
        return;
    carrier->Position() = D3DXVECTOR4(0.0f, 43.0f, -313.81f, 1.0f);
    carrier->SetAction(cObj::kModeNormal, 64, 0, 1);
}

void cR210::OnArchFoeSpawn(cObj* object)
{
    // Only z depends on the flag: -656.8 before the opening event has ended and -672 after it, a
    // shift of 15.2, so a foe spawned later stands where the event leaves off.
    if (cGameObj* foe = Game210(object))
        foe->Position() =
            D3DXVECTOR4(-500.0f, 0.19f, F210(SCE_FLAG_R213_ARCH_FIGHT_EV_END) ? -672.0f : -656.8f, 1.0f);
}

void cR210::OnGodWorldFoeSpawn(cObj* object)
{
    if (cGameObj* e = Game210(object)) {
        Put210(e, -499.0f, 10.0f, -666.0f, 0.0f);
        Put210(e, -499.0f, 10.0f, -666.0f, 0.0f);
    }
}

void cR210::OnSpiritGateSpawn(cObj* object)
{
    // The gate is tilted by 90 until the SCE_FLAG_R213_REITAI stage starts. A gate that spawns
    // from then on is shut at once.
    if (F210(SCE_FLAG_R213_REITAI))
        GimmickSwitchSet(object, 1, kShutAtOnce210);
    else
        GimmickSwitchTilt(object, 1, 90.0f);
}
