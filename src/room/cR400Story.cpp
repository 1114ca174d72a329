// Room 0x400's story: the trigger and watcher rows, the predicates, the
// tasks, the placement rows and the event hooks.

#include "room/cR400.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "effectobj/DeckHazardEffects.h"
#include "enemy/em1000/Em1000Names.h"
#include "esp/EspBankGroups.h"
#include "esp/EspCallEffect.h"
#include "event/EventManager.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "gimmick/AircraftGimmicks.h"
#include "gimmick/gm01/gm015b.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "gimmick/gm00/gm0090.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/PosJumpTable.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/StageRoomState.h"
#include "state/TimeScale.h"
#include "ui/ViewerUi.h"
#include "obj/cGameObj.h"
#include "model/node/cModelNode.h"
#include "player/PlayerAircraftWords.h"
#include "render/FadeManager.h"
#include "room/MenuRoomFades.h"
#include "obj/PadVibration.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomZoneSet.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundApi.h"

#include <cmath>
#include <vector>

namespace {

using R400 = cR400;
namespace AG400 = AircraftGimmicks;
namespace Pool = ScenarioManager;

// These stand for "unused" in a trigger row's fields. A row with kNoCtl400 starts a task that
// never calls GiveBack400; rows with another control value start tasks that do.
constexpr std::uint32_t kNoCtl400 = RoomTriggerRow::kNoControl;
constexpr std::int32_t kNoF400 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kNoK400 = RoomTriggerRow::kNoKey;
constexpr std::int32_t kNoP400 = RoomTriggerRow::kNoPoint;
// Used as the control field of one row, the one for TaskEm1000Beaten; the other rows pass 0 or
// kNoCtl400.
constexpr std::uint32_t kEnemiesRun400 = 0x40000000u;
// Upper limits for the two polling loops, ClearRetireQueue (objects per call) and WaitPlayerFree
// (frames), so neither can run without end.
constexpr int kRetireBatch400 = 500;
constexpr int kFreeWait400 = 600;
constexpr int kHatchTimeoutKey400 = 0x400;
// Panel entries run from 50 to 65 inclusive, 16 numbers. Each number is looked up under the three
// ids of kPanels400, so loops over panels need both dimensions.
constexpr int kPanelFirst400 = 50, kPanelLast400 = 65;
constexpr std::uint32_t kPanels400[3] = {R400::kGm0145, R400::kGm0146, R400::kGm0147};

// These three wrappers turn a member function into the plain function type that the tables hold,
// at compile time, which lets the tables be constinit.
template <auto kTask>
constexpr RoomScriptFunc T400()
{
    return RoomScript<kTask>();
}
template <auto kTest>
constexpr RoomPredicate P400()
{
    return RoomPredicateOf<kTest>();
}
template <auto kWatch>
constexpr RoomWatchFunc W400()
{
    return RoomWatchOf<kWatch>();
}

// Returns the library's int as it is; callers test it for non-zero.
int S400(int n)
{
    return IsProgressFlagSet(n);
}

// May return null when the object is not placed at the moment. Code that dereferences the result
// checks it first.
cObj* Find400s(std::uint32_t id, int entry)
{
    return R400::Placements().find(id, entry);
}

// Null while em1000 is not in the room; TaskFirstFight polls this until it appears.
cGameObj* Em1000()
{
    return FindEnemyInSet(R400::kEm1000, 0);
}

// Ends script control 0. A task that was started with control taken has to reach this on its way
// out, including TaskHatchTimeout, for which the watcher takes control beforehand.
void GiveBack400()
{
    Pool::EndScriptControl(0);
}

// Calls the function for each panel that exists and skips missing ones, so it is harmless before
// the panels are placed. With down set the first entry is 65 and the last is 50; otherwise the
// order is 50 to 65.
void ForEachPanel400(bool down, void (*function)(cObj* panel))
{
    for (int i = 0; i <= kPanelLast400 - kPanelFirst400; ++i) {
        const int entry = down ? kPanelLast400 - i : kPanelFirst400 + i;
        for (std::uint32_t id : kPanels400)
            if (cObj* panel = Find400s(id, entry))
                function(panel);
    }
}

void DisablePanel400(cObj* panel)
{
    panel->Disable();
}

// With no storage the word reads 0, which the latch code in WatchSetLatches takes as "not yet
// done".
std::int32_t WorkWord400(int i)
{
    return R400::roomWork != nullptr ? R400::roomWork[i] : 0;
}

// After a skipped event of the em1000 series the camera waits on the roof.
void ScriptViewIfSkipped400()
{
    // TaskEm1000Arrives calls this between StartEventPlayerCounter and StopEventPlayerCounter, so
    // the counter is running when it is read here. Any value but 1 leaves the camera alone.
    if (GetEventPlayerCounter() != 1)
        return;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(-103.48f, -10167.29f, 471.9f, 1.0f), D3DXVECTOR4(-103.62f, -10256.15f, 431.06f, 1.0f),
                         nullptr);
    // 0.87266463 radians is 50 degrees.
    camera.SetFovyAll(0.87266463f);
}

// The view over the sunken hull of tasks 20 to 22.
void HullScriptView400()
{
    // TaskSunkenHull, TaskHullSetUp and TaskPowerShown each set this view themselves, so none of
    // them relies on the one before having left it in place.
    CameraManager::SetScriptView(D3DXVECTOR4(-3.72f, -3.28f, -967.35f, 1.0f), D3DXVECTOR4(-0.53f, -2.49f, -967.35f, 1.0f),
                                 0, 0.0f, 5.0f);
}

// Does nothing when there is no player view, so callers need no check of their own.
void PlayerIdleAt400(const D3DXVECTOR4& position, const D3DXVECTOR4& angles)
{
    if (cPlayerView* view = MainPlayerView())
        view->WarpToIdle(position, angles, 1, 0, 1, 0, 0);
}

// A chest of its own class answers itself; another object by its done bit.
bool ChestOpened400(cObj* chest)
{
    if (const gm0090* c = ObjLiveAs<gm0090>(chest))
        return c->IsOpened() != 0;
    return AG400::Has(chest, AG400::kDone) != 0;
}

// A point of the object's frame (its rotation matrix, then its position)
// in the world, and back.
D3DXVECTOR4 ToWorld400(cObj& object, const D3DXVECTOR4& local)
{
    // Turn first, then shift. The sum of the two vectors need not have a w of 1, so it is written
    // afterwards to make the result a point again.
    D3DXVECTOR4 t = ObjMath::Turned(local, object.RotationMatrix()) + object.Position();
    t.w = 1.0f;
    return t;
}

D3DXVECTOR4 ToLocal400(cObj& object, const D3DXVECTOR4& world)
{
    // Exact reverse of ToWorld400: the position is taken off before the inverse turn. Turning
    // first would rotate the object's own offset as well and give a wrong local point.
    D3DXVECTOR4 t = ObjMath::Turned(world - object.Position(), object.InverseRotationMatrix());
    t.w = 1.0f;
    return t;
}

// Without storage the write is dropped, and WorkWord400 goes on reading 0.
void SetWorkWord400(int i, std::int32_t v)
{
    if (R400::roomWork != nullptr)
        R400::roomWork[i] = v;
}

} // namespace

// Source of retired objects for ClearRetireQueue: each call hands over one object, or null when
// there are no more. While the pointer itself is null, the clearing is skipped.
cObj* (*cR400::takeRetired)() = nullptr;

// ---- the trigger rows (row n starts task n)

constinit const RoomTriggerRow cR400::kTriggers[] = {
    {kNoF400, 2049, nullptr, kNoK400, 2049, T400<&R400::TaskOpening>(), 0, kNoP400},
    {2057, 2058, nullptr, kNoK400, 2058, T400<&R400::TaskBoarding>(), 0, kNoP400},
    {2058, 2060, nullptr, 10, 2060, T400<&R400::TaskHoldFight>(), kNoCtl400, 0},
    {2060, 2062, P400<&R400::HoldGuardDone>(), kNoK400, 2062, T400<&R400::TaskHoldCleared>(), kNoCtl400, kNoP400},
    {2057, 2063, P400<&R400::PlayerControllable>(), 53, 2063, T400<&R400::TaskHatchOpens>(), 0, 1},
    {2063, 2065, P400<&R400::Landed>(), kNoK400, 2065, T400<&R400::TaskHatchLanded>(), kNoCtl400, kNoP400},
    {2065, 2066, nullptr, 5, 2066, T400<&R400::TaskFirstBarrier>(), kNoCtl400, kNoP400},
    {2066, 2067, P400<&R400::Set1Won>(), kNoK400, 2067, T400<&R400::TaskFirstBarrierDown>(), kNoCtl400, kNoP400},
    {2067, 2068, nullptr, 4, 2068, T400<&R400::TaskSecondBarrier>(), kNoCtl400, kNoP400},
    {2068, 2069, P400<&R400::Set1Won>(), kNoK400, 2069, T400<&R400::TaskBarrierEnd>(), 0, kNoP400},
    {2057, kNoF400, nullptr, 52, 2078, T400<&R400::TaskEm1000Arrives>(), 0, kNoP400},
    {2078, 2080, nullptr, kNoK400, 2080, T400<&R400::TaskFirstFight>(), 0, kNoP400},
    {2080, 2081, P400<&R400::Em1000Weakened>(), kNoK400, 2081, T400<&R400::TaskBikeChase>(), kNoCtl400, kNoP400},
    {2083, 2084, P400<&R400::Em1000OffBike>(), kNoK400, 2084, T400<&R400::TaskAircraftFalls>(), 0, kNoP400},
    {2084, 2085, nullptr, kNoK400, 2085, T400<&R400::TaskFallGoesOn>(), kNoCtl400, kNoP400},
    {2085, 2086, P400<&R400::AircraftDown>(), kNoK400, 2086, T400<&R400::TaskAircraftDown>(), kNoCtl400, kNoP400},
    {2086, 2087, P400<&R400::Em1000NearlyBeaten>(), kNoK400, 2087, T400<&R400::TaskDownStops>(), kNoCtl400, kNoP400},
    {2086, 2088, nullptr, kNoK400, 2088, T400<&R400::TaskEm1000End>(), 0, kNoP400},
    {2088, 2089, P400<&R400::Em1000Beaten>(), kNoK400, 2089, T400<&R400::TaskEm1000Beaten>(), kEnemiesRun400, kNoP400},
    {2089, 2090, nullptr, kNoK400, 2090, T400<&R400::TaskSunkenHull>(), 0, kNoP400},
    {2090, 2091, nullptr, kNoK400, 2091, T400<&R400::TaskHullSetUp>(), kNoCtl400, kNoP400},
    {2091, 2092, nullptr, kNoK400, 2092, T400<&R400::TaskPowerShown>(), 0, kNoP400},
    {2092, 2094, nullptr, 60, 2094, T400<&R400::TaskFindEvent>(), 0, kNoP400},
    {2094, 2095, nullptr, kNoK400, 2095, T400<&R400::TaskRotationBegins>(), kNoCtl400, 5},
    {2096, 2097, P400<&R400::HullTurning>(), kNoK400, 2097, T400<&R400::TaskFirstWave>(), kNoCtl400, kNoP400},
    {2097, 2098, P400<&R400::NoBattle>(), kNoK400, 2098, T400<&R400::TaskSecondWave>(), kNoCtl400, kNoP400},
    {2098, 2099, P400<&R400::NoBattle>(), kNoK400, 2099, T400<&R400::TaskThirdWave>(), kNoCtl400, kNoP400},
    {2099, 2100, P400<&R400::NoBattle>(), kNoK400, 2100, T400<&R400::TaskWavesEnd>(), kNoCtl400, kNoP400},
    {2100, 2101, nullptr, 61, 2101, T400<&R400::TaskHullBreaks>(), 0, kNoP400},
    {2101, 2102, nullptr, kNoK400, 2102, T400<&R400::TaskWaterRises>(), kNoCtl400, kNoP400},
    {2102, 2104, P400<&R400::Set20Done>(), kNoK400, 2104, T400<&R400::TaskWaterUpEnd>(), 0, kNoP400},
    {2104, 2105, P400<&R400::OnTheHull>(), 6, 2105, T400<&R400::TaskChapterEnd>(), 0, kNoP400},
    {kNoF400, kNoF400, nullptr, RoomTriggerRow::kEnd, kNoF400, nullptr, 0, kNoP400},
};

// The rows set their flags through SetFlag: the refreshes follow the set.
constinit const RoomTriggerTable cR400::kTriggerTable = {kTriggers, RoomTriggerRow::kNoFlag, RoomTriggerRow::kNoFlag,
                                                         W400<&R400::Refresh>()};

// The two numbers in a row are progress flags from the same numbering as the trigger rows, with -1
// for none: 2069 belongs to the row of TaskBarrierEnd and 2078 to that of TaskEm1000Arrives.
// Renumbering a flag means changing both tables. The row with a null function closes the list and
// has to stay last.
constinit const RoomWatcherRow cR400::kWatchers[] = {
    {W400<&R400::WatchInteriorCulling>(), 2069, 2089},
    {W400<&R400::WatchLampUvScroll>(), -1, 2089},
    {W400<&R400::WatchBreakableLamps>(), 2058, 2063},
    {W400<&R400::WatchHazards>(), 2057, 2078},
    {W400<&R400::WatchDeckLayers>(), 2069, 2078},
    {W400<&R400::WatchLampFrame>(), 2057, 2063},
    {W400<&R400::WatchArea25Camera>(), 2069, 2078},
    {W400<&R400::WatchArea16Lamps>(), 2062, 2078},
    {W400<&R400::WatchAircraftScriptHold>(), 2069, 2078},
    {W400<&R400::WatchTreasureDoor>(), 2058, 2072},
    {W400<&R400::WatchTreasureMessage>(), -1, 2071},
    {W400<&R400::WatchHatchDrop>(), 2063, 2065},
    {W400<&R400::WatchHatchControl>(), 2064, 2065},
    {W400<&R400::WatchDoorBrightness>(), 2066, 2078},
    {W400<&R400::WatchDoorDone>(), 2069, 2078},
    {W400<&R400::WatchKeepPlayer>(), 2066, 2078},
    {W400<&R400::WatchKeepEm1000>(), 2080, 2087},
    {W400<&R400::WatchFilters>(), -1, -1},
    {W400<&R400::WatchDoors>(), 2067, 2078},
    {W400<&R400::WatchHoldDoor>(), 2069, 2078},
    {W400<&R400::WatchWorldDown>(), 2057, -1},
    {W400<&R400::WatchSetLatches>(), 2069, 2078},
    {W400<&R400::WatchEt0080>(), 2089, 2095},
    {W400<&R400::WatchLoosePieces>(), 2090, 2095},
    {W400<&R400::WatchWaterLevel>(), 2091, -1},
    {W400<&R400::WatchBrokenHullPose>(), 2101, 2105},
    {W400<&R400::WatchRisingWater>(), 2102, 2104},
    {W400<&R400::WatchFallOutZones>(), 2058, 2078},
    {nullptr, -1, -1},
};

// ---- the predicates

int cR400::HoldGuardDone()
{
    // A missing guard counts as not done, so TaskHoldCleared waits until gm012f 0 exists and has
    // its done bit. TaskBoarding spawns that object.
    cObj* guard = Find400s(kGm012f, 0);
    return guard != nullptr && AG400::Has(guard, AG400::kDone) ? 1 : 0;
}

int cR400::PlayerControllable()
{
    return gPlayer != nullptr && PlayerAircraftWords().noControl == 0 ? 1 : 0;
}

int cR400::Landed()
{
    // In the air there is no ground object and the answer is 0, wherever the player is.
    if (gPlayer == nullptr || gPlayer->groundObject == nullptr)
        return 0;
    // On the ground, either the place or the object is enough. Standing on a panel at z -50 gives
    // 0, at z -36 gives 1, and on gm0419 any z gives 1.
    return gPlayer->centre.z >= -36.0f || gPlayer->groundObject->objId == kGm0419 ? 1 : 0;
}

int cR400::Set1Won()
{
    // The result sequence has to be idle as well, so the next task does not start while the
    // results of the battle are still running.
    return IsBattleIdle() && IsEnemySetCleared(1) && IsBattleResultSeqIdle() ? 1 : 0;
}

int cR400::Em1000Weakened()
{
    const cGameObj* e = Em1000();
    // Strictly less than 60 percent: with a maxHp of 1000, 599 passes and 600 does not.
    return e != nullptr && static_cast<float>(e->hp) < 0.6f * static_cast<float>(e->maxHp) ? 1 : 0;
}

// Lets the aircraft's fall begin once em1000 has left the bike. This test can change the enemy, so
// it is more than a query.
int cR400::Em1000OffBike()
{
    cGameObj* e = Em1000();
    if (e == nullptr)
        return 0;
    // While em1000 lives, its own state decides. At zero hp it is taken off the bike here and the
    // test passes at once, so a defeat in the saddle cannot hold up the story.
    if (e->hp > 0)
        return Em1000Names::IsOffBike(e);
    Em1000Names::DismountBike(e);
    return 1;
}

// Has side effects: once the fall is done, every call stops the effect of gm024b 0 and switches
// lamp group 3 on, whatever the result is.
int cR400::AircraftDown()
{
    cObj* aircraft = Find400s(kGm0410, 0);
    if (aircraft == nullptr)
        return 0;
    if (AG400::IsFallDone(aircraft)) {
        AG400::StopEffect(Find400s(kGm024b, 0));
        SetLampGroup(3, 1);
    }
    // The end of the fall alone does not pass the test. Either em1000 must be out of hp or the
    // aircraft must be in state 7.
    const cGameObj* e = Em1000();
    return (e != nullptr && e->hp <= 0) || AG400::IsState7(aircraft) ? 1 : 0;
}

int cR400::Em1000NearlyBeaten()
{
    const cGameObj* e = Em1000();
    // Integer form of "at most one sixth", free of rounding: with a maxHp of 1000, 166 gives 996
    // and passes, 167 gives 1002 and fails.
    return e != nullptr && 6 * e->hp <= e->maxHp ? 1 : 0;
}

int cR400::Em1000Beaten()
{
    const cGameObj* e = Em1000();
    // A missing em1000 is not a beaten one: the result is 0 and the row goes on waiting.
    return e != nullptr && e->hp <= 0 ? 1 : 0;
}

// Each test that finds the hull present but not yet turning also shakes the pad and raises
// hullVibrations. The number of calls therefore matters, and an extra call elsewhere would add a
// shake.
int cR400::HullTurning()
{
    cObj* hull = Find400s(kGm0421, 0);
    if (hull == nullptr)
        return 0;
    if (AG400::IsTurning(hull))
        return 1;
    PadVibrateByType(4, 1, 0, 0, 1.0f);
    ++hullVibrations;
    return 0;
}

// Gives IsBattleIdle the shape the table needs; the rows for the second wave, the third wave and
// the end of the waves share it.
int cR400::NoBattle()
{
    return IsBattleIdle();
}

int cR400::Set20Done()
{
    return IsEnemySetDone(20);
}

int cR400::OnTheHull()
{
    // The position plays no part here: the object under the player must be gm0424, and being in
    // the air gives 0.
    return gPlayer != nullptr && gPlayer->groundObject != nullptr && gPlayer->groundObject->objId == kGm0424 ? 1
                                                                                                              : 0;
}

// ---- the common steps

void cR400::ClearRetireQueue()
{
    // No source has been installed, so there is nothing to take.
    if (takeRetired == nullptr)
        return;
    // At most 500 objects go in one call; what is left over stays with the source for a later
    // call. The loop normally ends at the first null.
    for (int n = 0; n < kRetireBatch400; ++n) {
        cObj* o = takeRetired();
        if (o == nullptr)
            return;
        // The atomic "and" drops this one bit before Retire and leaves the object's other flags as
        // they are.
        o->flags.fetch_and(~0x40u);
        o->Retire();
    }
}

// Waits until the player is free, testing before the first wait, so a player who is free already
// costs no frame. It gives up after 600 frames without telling the caller, who goes on in either
// case.
void cR400::WaitPlayerFree()
{
    for (int frame = 0; frame < kFreeWait400; ++frame) {
        if (gPlayer == nullptr || PlayerAircraftWords().IsFree(gPlayer->hp))
            return;
        Pool::Wait(1);
    }
}

// Plays an event with a much shorter view range, then writes fixed values back. The earlier near
// and far are not saved, so a special range set before the call is lost.
void cR400::PlayWithNearFar(int kind, int number)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.1f);
    camera.SetFar(6553.5f);
    // The qualified name runs the version of cCameraFrustum directly, beside the one cCamera
    // resolves to. Both have to get the same distance, here and again after the event.
    camera.cCameraFrustum::SetFar(6553.5f);
    Pool::PlayEventAndWait(kind, number);
    camera.SetNear(0.2f);
    camera.SetFar(75000.0f);
    camera.cCameraFrustum::SetFar(75000.0f);
}

// ---- the tasks

void cR400::TaskOpening(int)
{
    // Parameter 12 is raised for the length of the opening and put back to 0 after the last event.
    SetRoomEffectParam(1, 12, kRoom);
    // The counter spans the whole chain of seven events and is stopped after the last one.
    StartEventPlayerCounter();
    // The list never preloads 0x6f, 0x3c and 0x7f: each is asked for while
    // the event before it plays.
    EventManager::RequestEvent(0, 0x6f);
    // One flag is set just before each event, from 2050 before 0x71 to 2056 before 0x73, so the
    // progress shows which event of the chain was reached.
    SetFlag(2050);
    Pool::PlayEventAndWait(0, 0x71);
    SetFlag(2051);
    Pool::PlayEventAndWait(0, 0x6f);
    EventManager::RequestEvent(0, 0x3c);
    // 0x72 plays only after 0x32 and 0x3c, so it is marked to be kept across both. 0x73 gets the
    // same treatment further down, ahead of 0x72 and 0x7f.
    EventManager::KeepEvent(0, 0x72);
    SetFlag(2052);
    Pool::PlayEventAndWait(0, 0x32);
    SetFlag(2053);
    Pool::PlayEventAndWait(0, 0x3c);
    EventManager::RequestEvent(0, 0x7f);
    EventManager::KeepEvent(0, 0x73);
    SetFlag(2054);
    Pool::PlayEventAndWait(0, 0x72);
    SetFlag(2055);
    Pool::PlayEventAndWait(0, 0x7f);
    SetFlag(2056);
    Pool::PlayEventAndWait(0, 0x73);
    StopEventPlayerCounter();
    SetRoomEffectParam(0, 12, kRoom);
    // TaskBoarding raises this again once the player has been moved to the new place.
    boarded = 0;
    SetFlag(SCE_FLAG_FIRST_EV_END);
    if (cObj* aircraft = Find400s(kGm0410, 0))
        ObjBreakPieces(aircraft, 0);
    MenuRoomFades::FadeIn(30);
    ResetRoomLayerParams();
    GiveBack400();
}

void cR400::TaskBoarding(int)
{
    // A fade from black to black that lasts 216000 frames is in effect a hold: the screen stays
    // dark while the objects are spawned and the player is moved. The returned handle is needed to
    // release it.
    const int held = cFadeManager::Set(0, MenuRoomFades::kBlack, MenuRoomFades::kBlack, 216000, 0, 0,
                                       MenuRoomFades::kTable, -1);
    SpawnSetObjectAndWait(kGm0410, 0);
    SpawnSetObjectAndWait(kGm042a, 0);
    gPosJumpTable.WarpPlayer(0, 1);
    boarded = 1;
    for (std::uint32_t id : {kBm0080, kBm000f, kGm012e})
        SpawnSetObjectAndWait(id, ObjSetRule::kAnyNumber);
    SpawnSetObjectAndWait(kGm012f, 0);
    // Passing the handle replaces the held fade with one that clears in 30 frames. A handle of 0
    // means no hold was made, so there is nothing to release.
    if (held != 0)
        cFadeManager::Set(held, MenuRoomFades::kBlack, MenuRoomFades::kClear, 30, 0, 0, MenuRoomFades::kTable, -1);
    Pool::Wait(5);
    Pool::PlayEventAndWait(1, 0);
    ShowAreaTitle(17);
    // Asked for again after the event, because HoldGuardDone looks this object up and can never
    // pass without it.
    SpawnSetObjectAndWait(kGm012f, 0);
    SetFlag(SCE_FLAG_R401_BEGIN_EV_END);
    GiveBack400();
}

void cR400::TaskHoldFight(int)
{
    CourseServices::StartVerse(3);
    SetFlag(SCE_FLAG_RUZOR_HAND_EV_END);
}

void cR400::TaskHoldCleared(int)
{
    // Flag first, then the end of the sequence; TaskEm1000Beaten keeps the same order.
    BattleResultSeqSetFlag4();
    BattleResultSeqEnd(1);
}

void cR400::TaskHatchOpens(int)
{
    // The hatch sequence can run more than once, since TaskFallReset clears its flags. The air
    // count and the latch must start from zero: a latch left at 2 would keep WatchHatchControl
    // from ever starting the timeout again.
    airFrames = 0;
    hatchTimeoutRunning = 0;
    ColGroupSets::SetGroupBitAll(0);
    ResetHazards();
    EnemySetKillAll(3);
    SetRoomLayerParamAll(1, kHold);
    SetRoomLayerParamAll(1, kRoof);
    // Takes the hold off all panel placements, which TaskHatchTimeout may have set.
    for (int entry = kPanelLast400; entry >= kPanelFirst400; --entry)
        for (std::uint32_t id : kPanels400)
            SetPlacementHold(id, entry, 0);
    Pool::PlayEventAndWait(0, 0x5a);
    SetFlag(SCE_FLAG_OPEN_EV_END);
    gPosJumpTable.WarpPlayer(5, 0);
    // The panels are put back first and told to fall afterwards, because ForEachPanel400 passes
    // over panels it cannot find.
    for (int entry = kPanelLast400; entry >= kPanelFirst400; --entry)
        for (std::uint32_t id : kPanels400)
            RespawnPanel(Find400s(id, entry), entry);
    AG400::SetHatchCollision(SpawnSetObjectAndWait(kGm0410, 0), 1);
    ForEachPanel400(false, AG400::StartFall);
    // From zero, WatchHatchControl asks for a camera reset on its first five full passes.
    hatchFrames = 0;
    LabTowerServices::SoundSetAreaMode(3);
    // Difficulty 4 gets 1200, 3 gets 1500, and any other value gets 1800. When this window has run
    // down to 0, WatchHatchControl starts TaskHatchTimeout.
    const int d = gGameProgress.difficulty;
    const int length = d == 4 ? 1200 : d == 3 ? 1500 : 1800;
    SlowMotionManager::StartSound();
    SlowMotionManager::Start(0);
    // Written after Start, so these lengths stand whatever Start itself puts into the window.
    SlowMotionManager::windowRemaining = length;
    SlowMotionManager::windowTotal = length;
    SlowMotionManager::windowThird = 60;
    // The primary channel runs at a twentieth of normal speed.
    TimeScaleManager::SetChannelScale(SlowMotionManager::kPrimaryChannel, 0.05f);
    GiveBack400();
}

// The good end of the hatch sequence: it stops the slow motion before the window runs out, brings
// the panels to rest and saves a checkpoint once that is done.
void cR400::TaskHatchLanded(int)
{
    PlayParallelEvent(1, 0x20);
    LabTowerServices::SoundSetAreaMode(0);
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1);
    SetRoomCameraTrackParam(0, 0, kRoom);
    SetRoomCameraTrackParam(1, 1, kRoom);
    ForEachPanel400(false, AG400::Land);
    RoomSaveCheckpoint(3, kRoom);
}

void cR400::TaskFirstBarrier(int)
{
    // The reset comes first because it would undo the setting for kHold that follows.
    ResetRoomLayerParams();
    SetRoomLayerParamAll(1, kHold);
    SpawnSetObjectAndWait(kGm0410, 0);
    SetRoomCameraTrackParam(0, 1, kRoom);
    SetRoomCameraTrackParam(1, 3, kRoom);
    // The barrier closes before the enemies are enabled, so the fight starts inside it.
    BattleBarrierOn(0, 1, 2, 0xFFFF);
    EnemySetEnable(1);
}

void cR400::TaskFirstBarrierDown(int)
{
    // Uses the same last three arguments as the matching BattleBarrierOn; only the barrier number,
    // here 0, tells the barriers apart.
    BattleBarrierOff(0, 1, 2, 0xFFFF);
    ColGroupSets::SetGroupBitAll(1);
}

void cR400::TaskSecondBarrier(int)
{
    BattleBarrierOn(1, 1, 2, 0xFFFF);
    EnemySetEnable(2);
}

void cR400::TaskBarrierEnd(int)
{
    // The checkpoint follows the event, so a restart from it does not begin before the event.
    PlayWithNearFar(1, 0x21);
    RoomSaveCheckpoint(2, kRoom);
    GiveBack400();
}

void cR400::TaskEm1000Arrives(int)
{
    // Empties the queue of retired objects before the events and spawns that follow.
    ClearRetireQueue();
    SetProgressFlag(SCE_FLAG_TREASURE_MESS_DISABLE);
    // Set 6 is enabled just for the three events and disabled again after them.
    EnemySetEnableHere(6);
    // ScriptViewIfSkipped400 reads this counter after the first two events, so it has to run until
    // the last event is over.
    StartEventPlayerCounter();
    Pool::PlayEventAndWait(0, 0x39);
    ScriptViewIfSkipped400();
    Pool::PlayEventAndWait(0, 0x3a);
    ScriptViewIfSkipped400();
    Pool::PlayEventAndWait(0, 0x3b);
    StopEventPlayerCounter();
    SetRoomObjectDisplayParam(1, 50, kHold);
    EnemySetSetDisabled(6, 1);
    // TaskEm1000Beaten resumes the sound with the same first argument, 1.
    SoundPause(1, 0, 41);
    SetFlag(SCE_FLAG_RUZOR_BEGIN_EV_END);
    cObj* aircraft = SpawnSetObjectAndWait(kGm0410, 0);
    AG400::SetHoldLevel(aircraft, 0);
    AG400::SetHideInterior(aircraft, 1);
    SwitchArea16Lamps(0);
    // Clears out the sets of the earlier fights. Set 6 is not in the list, as it has been disabled
    // just above.
    for (int set : {3, 1, 2, 4, 8, 5})
        EnemySetKillAll(set);
    SetRoomCameraTrackParam(0, 2, kRoom);
    SetRoomCameraTrackParam(0, 3, kRoom);
    SpawnSetObjectAndWait(kCt0410, 50);
    gPosJumpTable.WarpPlayer(7, 1);
    HwDebugPrint("[cR400] event bit block word 47 mask 0x%x\n", 0x4000u);
    GiveBack400();
}

void cR400::TaskFirstFight(int)
{
    // The warp, ct0410 50 and the aircraft are requested here again, so this task does not depend
    // on the state TaskEm1000Arrives left behind.
    gPosJumpTable.WarpPlayer(7, 1);
    SoundBgmStopOthers(41, 10.0f);
    SoundBgmPlay(0, 41, 0);
    SpawnSetObjectAndWait(kCt0410, 50);
    SetRoomLayerParamAll(1, kHold);
    SetRoomLayerParamAll(0, kDeck);
    SetRoomLayerParamAll(0, kRoof);
    // There is no frame limit here: em1000 must exist before it can be placed, given its command
    // and put on the machine below.
    while (Em1000() == nullptr)
        Pool::Wait(1);
    SpawnSetObjectAndWait(kGm0410, 0);
    cObj* aircraft = Find400s(kGm0410, 0);
    if (aircraft != nullptr) {
        // The places are the machine's own: its frame takes them to the world.
        cGameObj* e = Em1000();
        // Only the position goes through the machine's frame; the angles are used as given.
        // 1.2915436 radians is 74 degrees, and the -0.9075712 for em1000 is -52 degrees.
        PlayerIdleAt400(ToWorld400(*aircraft, D3DXVECTOR4(51.35f, 4.44f, 37.59f, 1.0f)),
                        D3DXVECTOR4(0.0f, 1.2915436f, 0.0f, 0.0f));
        if (e != nullptr) {
            e->OnCommand(0);
            e->SetPosRot(ToWorld400(*aircraft, D3DXVECTOR4(55.09f, 4.82f, 38.79f, 1.0f)),
                         D3DXVECTOR4(0.0f, -0.9075712f, 0.0f, 0.0f), 1);
            // Drops the ground em1000 stood on before the move; a new one on the machine's mesh is
            // set below.
            e->ClearGround();
        }
        // Grounding needs the real gm0410 class for its collision owner. If the cast fails, both
        // figures are still placed but are not tied to the mesh.
        if (auto* machine = ObjLiveAs<gm0410>(aircraft)) {
            // The two stand on different parts: the player follows the matrix of bone 0, em1000
            // that of bone 79.
            if (gPlayer != nullptr)
                gPlayer->SetGroundOnMesh(machine, machine->colOwner.GetBoneMatrix(0));
            if (e != nullptr)
                e->SetGroundOnMesh(machine, machine->colOwner.GetBoneMatrix(79));
        }
        // Eye and target are given in the machine's frame too, so the shot stays right wherever
        // the aircraft is.
        CameraManager::SetScriptView(ToWorld400(*aircraft, D3DXVECTOR4(59.6491f, 5.1881f, 43.5459f, 1.0f)),
                                     ToWorld400(*aircraft, D3DXVECTOR4(56.5244f, 5.4446f, 40.8321f, 1.0f)),
                                     0x10008080u, 0.0f, 90.0f);
        aircraft->UpdateMatrices();
    }
    AG400::SetPartCollision(aircraft, 78, 1);
    AG400::SetPartCollision(aircraft, 79, 1);
    AG400::SetHatchCollision(aircraft, 1);
    AG400::EnterState2(aircraft);
    GiveBack400();
}

void cR400::TaskBikeChase(int)
{
    SoundBgmPlay(0, 161, 0);
    SetRoomLayerParamAll(1, kHold);
    SetRoomLayerParamAll(0, kDeck);
    SetRoomLayerParamAll(0, kRoof);
    cObj* aircraft = SpawnSetObjectAndWait(kGm0410, 0);
    AG400::SetHoldLevel(aircraft, 1);
    // The block covers just the event. It has to be lifted afterwards, or the slow state would
    // stay barred in the chase.
    PlayerAircraftWords().slowStateBlocked = 1;
    Pool::PlayEventAndWait(1, 0x25);
    PlayerAircraftWords().slowStateBlocked = 0;
    SetFlag(SCE_FLAG_RUZOR_BIKE_EV_END);
    AG400::SetHoldLevel(aircraft, 0);
    AG400::SetState2(aircraft);
    Em1000Names::MountBike(Em1000());
    // Key 9 together with this object identifies the effect. EndByKey below and KillByKey in
    // TaskEm1000Beaten must use the same pair to find it.
    if (aircraft != nullptr)
        EspManager::CallEffectOnObject(kBankOwner, 9, nullptr, aircraft, 9, this, 0);
    // The effect runs for 180 frames before it is ended, and only then does the closing flag go
    // up.
    Pool::Wait(180);
    EspManager::EndByKey(300.0f, 9, this, 1);
    SetFlag(SCE_FLAG_RUZOR_BIKE_SET_END);
}

void cR400::TaskAircraftFalls(int)
{
    SetRoomLayerParamAll(1, kHold);
    SetRoomLayerParamAll(0, kDeck);
    SetRoomLayerParamAll(0, kRoof);
    // TaskFallGoesOn calls BeginFall again without taking control, so the fall goes on after
    // control has been given back here.
    AG400::BeginFall(SpawnSetObjectAndWait(kGm0410, 0));
    GiveBack400();
}

void cR400::TaskFallGoesOn(int)
{
    AG400::BeginFall(Find400s(kGm0410, 0));
    // The light is moved far down and stays placed, so AircraftDown and TaskAircraftDown can still
    // look it up.
    if (cObj* light = Find400s(kGm024b, 0))
        light->Position().y = -200.0f;
}

void cR400::TaskAircraftDown(int)
{
    // State 7 is also what AircraftDown accepts; TaskDownStops later moves the machine on to state
    // 8.
    AG400::EnterState7(Find400s(kGm0410, 0));
    AG400::StopEffect(Find400s(kGm024b, 0));
}

void cR400::TaskDownStops(int)
{
    AG400::EnterState8(Find400s(kGm0410, 0));
    if (cObj* light = Find400s(kGm024b, 0))
        light->Position().y = -200.0f;
}

void cR400::TaskEm1000End(int)
{
    // Its row takes control, so the task must exist to give it back although it has nothing else
    // to do.
    GiveBack400();
}

void cR400::TaskEm1000Beaten(int)
{
    SoundResume(1);
    if (gPlayer != nullptr) {
        // Switching the player off and on and then sending command 0 ends whatever action was
        // going on when em1000 fell.
        gPlayer->Disable();
        gPlayer->Enable();
        gPlayer->OnCommand(0);
    }
    CourseServices::FinishSequenceStart(1);
    BattleResultSeqSetFlag4();
    // One frame lies between the flag and the end of the sequence.
    Pool::Wait(1);
    BattleResultSeqEnd(1);
    // The screen stays black from here until the fade after the event, which hides the clearing
    // away of effects and music.
    FadeAndWait(MenuRoomFades::kClear, MenuRoomFades::kBlack, 10, 1);
    AG400::StopEffects(SpawnSetObjectAndWait(kGm0410, 0));
    EspManager::KillByKey(9, this, 1);
    // This is the track TaskBikeChase started.
    SoundBgmStopTrack(0, 161, 0.0f);
    // The event must not start while the results are still running.
    while (!IsBattleResultSeqIdle())
        Pool::Wait(1);
    SetRoomLayerParamAll(0, kHold);
    Pool::PlayEventAndWait(0, 0x5b);
    // The event does not take em1000 away, so it is switched off, made untargetable and retired
    // here, in that order.
    if (cGameObj* e = Em1000()) {
        e->Disable();
        e->flags.fetch_and(~cObj::kFlagTargetable);
        e->Retire();
    }
    // The held black of the fade out goes the same way.
    StartScreenFade(MenuRoomFades::kBlack, MenuRoomFades::kClear, 40, 0);
    GiveBack400();
}

void cR400::TaskSunkenHull(int)
{
    MenuRoomFades::FadeIn(40);
    HullScriptView400();
    ClearRetireQueue();
    D3DXVECTOR4 at, angles;
    // Position and angles are filled only when jump point 8 exists; otherwise the player stays
    // where he is and the two vectors are not read.
    if (gPosJumpTable.GetPose(8, &at, &angles) != 0)
        PlayerIdleAt400(at, angles);
    SpawnSetObjectAndWait(kGm0421, 0);
    for (int entry = 0; entry <= 2; ++entry)
        SetPlacementHold(kGm0403, entry, 0);
    GiveBack400();
}

// Repeats the set-up of TaskSunkenHull without script control, but places the player with
// SetPosRot instead of a warp to idle.
void cR400::TaskHullSetUp(int)
{
    HullScriptView400();
    for (int entry = 0; entry <= 2; ++entry)
        SetPlacementHold(kGm0403, entry, 0);
    SpawnSetObjectAndWait(kGm0421, 0);
    D3DXVECTOR4 at, angles;
    if (gPlayer != nullptr && gPosJumpTable.GetPose(8, &at, &angles) != 0)
        gPlayer->SetPosRot(at, angles, 1);
}

void cR400::TaskPowerShown(int)
{
    HullScriptView400();
    SpawnSetObjectAndWait(kGm0421, 0);
    // The hold on gm014a 50 comes off before the event.
    SetPlacementHold(kGm014a, 50, 0);
    Pool::PlayEventAndWait(1, 0x33);
    RoomSaveCheckpoint(10, kRoom);
    // Stays on until TaskChapterEnd sets it back to 0.
    PlayerAircraftWords().showHealthGauge = 1;
    GiveBack400();
}

void cR400::TaskFindEvent(int)
{
    Pool::StopPlayer();
    cObj* hull = SpawnSetObjectAndWait(kGm0421, 0);
    // The hull's bone is held for the length of the event and released once the player has been
    // put in place.
    AG400::SetHoldBone(hull, 1);
    Pool::PlayEventAndWait(0, 0x74);
    // Only the place is fixed; the player keeps the angles he has after the event.
    if (gPlayer != nullptr)
        PlayerIdleAt400(D3DXVECTOR4(0.17f, -4.59f, -903.4f, 1.0f), gPlayer->Angles());
    AG400::SetHoldBone(hull, 0);
    GiveBack400();
}

// Starts the turn of the hull. The waves do not begin here: TaskFirstWave waits until HullTurning
// sees the hull move.
void cR400::TaskRotationBegins(int)
{
    const D3DXVECTOR4 at(0.0f, 0.0f, -931.0f, 1.0f);
    SoundPlaySeAt("r400", 764, &at, 0.0f);
    SoundPlaySeAt("r400", 765, &at, 0.0f);
    AG400::BeginTurning(SpawnSetObjectAndWait(kGm0421, 0));
    SpawnSetObjectAndWait(kPl0045, 0);
    // Off while the hull gets going; TaskFirstWave turns it on again.
    PlayerAircraftWords().promptActions = 0;
    ColGroupSets::SetGroupBitAll(2);
    SetFlag(SCE_FLAG_R405_ROT_BEGIN_END);
}

void cR400::TaskFirstWave(int)
{
    PlayerAircraftWords().promptActions = 1;
    // Each wave has its own barrier and enemy set: 2 with 10, 3 with 11, 4 with 12. The barrier
    // goes up before its set is enabled.
    BattleBarrierOn(2, 1, 2, 0xFFFF);
    EnemySetEnable(10);
}

void cR400::TaskSecondWave(int)
{
    // The old barrier opens before the next one closes, and NoBattle has already confirmed that
    // the last wave is over.
    BattleBarrierOff(2, 0, 2, 0xFFFF);
    BattleBarrierOn(3, 1, 2, 0xFFFF);
    EnemySetEnable(11);
}

void cR400::TaskThirdWave(int)
{
    BattleBarrierOff(3, 0, 2, 0xFFFF);
    BattleBarrierOn(4, 1, 2, 0xFFFF);
    EnemySetEnable(12);
}

void cR400::TaskWavesEnd(int)
{
    // Lets the player finish the current action, for at most 600 frames, before the event takes
    // over.
    WaitPlayerFree();
    PlayWithNearFar(1, 0x30);
}

// ct0410 50 hangs on bone 30 of the broken hull, turned round, 8 up and
// 28 back.
void cR400::HullLink()
{
    // All three objects must be there before AttachRope runs, since it gives up if one is missing.
    SpawnSetObjectAndWait(kCt0410, 50);
    SpawnSetObjectAndWait(kCt0410, 51);
    SpawnSetObjectAndWait(kGm0424, 0);
    AttachRope();
}

// Returns 1 only when the link was made. Entry 51 has to exist as well, although only entry 50 is
// attached.
int cR400::AttachRope()
{
    cObj* hull = Find400s(kGm0424, 0);
    cObj* rope = Find400s(kCt0410, 50);
    if (rope == nullptr || Find400s(kCt0410, 51) == nullptr || hull == nullptr)
        return 0;
    // Both objects must carry the game object flag, because the casts below are unchecked static
    // casts.
    if ((rope->flags.load() & cObj::kFlagGameObj) == 0 || (hull->flags.load() & cObj::kFlagGameObj) == 0)
        return 0;
    auto* link = static_cast<cGameObj*>(rope);
    if (link->AttachToBone(static_cast<cGameObj*>(hull), 30) == 0)
        return 0;
    // Set after the attachment, as the offset and the half turn of 3.1415927 are meant relative to
    // the bone. When attaching fails, the rope's pose is left untouched.
    link->Position() = D3DXVECTOR4(0.0f, 8.0f, -28.0f, 1.0f);
    link->Angles() = D3DXVECTOR4(0.0f, 3.1415927f, 0.0f, 0.0f);
    hull->UpdateMatrices();
    return 1;
}

// Copies the local pose of bones 30 and 31. A bone missing on either side is skipped, and the
// matrices are rebuilt once at the end, so the copy shows even if just one bone matched.
void cR400::CopyHullBones(cObj* from, cObj* to)
{
    for (int id : {30, 31}) {
        const cModelNode* a = from->GetBone(id);
        cModelNode* b = to->GetBone(id);
        if (a == nullptr || b == nullptr)
            continue;
        b->translation = a->translation;
        b->rotation = a->rotation;
        b->scale = a->scale;
    }
    to->UpdateMatrices();
}

void cR400::TaskHullBreaks(int)
{
    // The holds come off first, so that the spawns below can place these objects.
    for (std::uint32_t id : {kPl0045, kGm0424, kGm0406})
        SetPlacementHold(id, 0, 0);
    SetPlacementHold(kCt0410, 50, 0);
    SetPlacementHold(kCt0410, 51, 0);
    SetPlacementHold(kGm014b, ObjSetRule::kAnyNumber, 0);
    PlayerAircraftWords().promptActions = 0;
    SpawnSetObjectAndWait(kPl0045, 0);
    SpawnSetObjectAndWait(kGm014b, ObjSetRule::kAnyNumber);
    AG400::Break(SpawnSetObjectAndWait(kGm0424, 0));
    // The player is parked at x 500 for the event; TaskWaterRises brings him back with jump point
    // 9.
    if (gPlayer != nullptr)
        gPlayer->SetPosRot(D3DXVECTOR4(500.0f, -2.52f, -968.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1);
    HullLink();
    if (pl0000* p = MainPlayer())
        p->EndSlowState(0);
    Pool::PlayEventAndWait(0, 0x5c);
    // Linked before the event so the rope hangs on the hull in it, and once more afterwards so the
    // checkpoint follows a fresh link, whatever the event did to it.
    HullLink();
    RoomSaveCheckpoint(8, kRoom);
    GiveBack400();
}

void cR400::TaskWaterRises(int)
{
    StartScreenFade(MenuRoomFades::kBlack, MenuRoomFades::kClear, 30, 0);
    // Repeats the releases, spawns and link of TaskHullBreaks, so the scene is complete even when
    // that task did not run just before.
    for (std::uint32_t id : {kGm0424, kPl0045, kGm0406})
        SetPlacementHold(id, 0, 0);
    SetPlacementHold(kCt0410, 50, 0);
    SetPlacementHold(kCt0410, 51, 0);
    SpawnSetObjectAndWait(kGm0424, 0);
    SpawnSetObjectAndWait(kPl0045, 0);
    PlayerAircraftWords().promptActions = 0;
    HullLink();
    AG400::Break(Find400s(kGm0424, 0));
    // WatchRisingWater stops this rise again.
    AG400::StartRise(SpawnSetObjectAndWait(kGm0406, 0), 0.01f, 50.0f);
    Pool::StartRoomIntro();
    RoomIntro::Hold();
    LabTowerServices::SetKeepFlag(1);
    BattleBarrierOn(5, 1, 2, 0xFFFF);
    gPosJumpTable.WarpPlayer(9, 1);
    if (cPlayerView* view = MainPlayerView()) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // The inverse is stored apart from the rotation matrix, so it must be rebuilt whenever the
        // matrix is replaced.
        gPlayer->SetRotationMatrix(identity);
        gPlayer->RebuildInverseRotation();
        // The player starts 50 above jump point 9 and drops from there.
        const D3DXVECTOR4 at = gPlayer->Position() + D3DXVECTOR4(0.0f, 50.0f, 0.0f, 0.0f);
        view->WarpToIdle(at, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1, 1, 1, 0, 0);
        if (pl0000* p = MainPlayer())
            p->ResetCameraReference();
        // The camera stands 20 above the player and looks down at him. The 1 in z keeps the line
        // of sight from being exactly vertical.
        CameraManager::SetScriptView(at + D3DXVECTOR4(0.0f, 20.0f, -1.0f, 0.0f), at, 0x10000080u, 0.0f, 90.0f);
    }
    // These bits are set for the length of the drop and have to be cleared again after the loop.
    GameFlags::SetBits(6, 0x4000000u);
    // Ends when the player's centre is below -70, or at once if there is no player.
    while (gPlayer != nullptr && gPlayer->centre.y >= -70.0f)
        Pool::Wait(1);
    GameFlags::ClearBits(6, 0x4000000u);
    PlayerAircraftWords().promptActions = 1;
    // Set last, because WatchWorldDown changes its rule for the down direction as soon as this
    // flag is up.
    SetFlag(kSinking);
}

void cR400::TaskWaterUpEnd(int)
{
    WaitPlayerFree();
    PlayWithNearFar(1, 0x31);
    GiveBack400();
}

void cR400::TaskChapterEnd(int)
{
    SpawnSetObjectAndWait(kPl0045, 0);
    PlayerAircraftWords().showHealthGauge = 0;
    // Moves the player far below the scene for the closing event.
    if (gPlayer != nullptr)
        gPlayer->Position().y = -5000.0f;
    Pool::PlayEventAndWait(1, 0x60);
    SceneManager::RequestChapterEnd();
    // The chapter end has been requested; control is kept for another 300 frames.
    Pool::Wait(300);
    GiveBack400();
}

// Started once by the hatch watcher when the slow motion has run out; its
// latch keeps the watcher from starting another while it runs.
void cR400::TaskHatchTimeout(int)
{
    ForEachPanel400(true, DisablePanel400);
    // With the holds set, the disabled panels are not placed again until TaskHatchOpens releases
    // them.
    for (int entry = kPanelLast400; entry >= kPanelFirst400; --entry)
        for (std::uint32_t id : kPanels400)
            SetPlacementHold(id, entry, 1);
    if (gPlayer != nullptr) {
        gPlayer->ClearGround();
        // Stands the player upright: no ground, no rotation, zero angles, and the same position as
        // before.
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        gPlayer->SetRotationMatrix(identity);
        gPlayer->RebuildInverseRotation();
        gPlayer->SetPosRot(gPlayer->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), 1);
    }
    LabTowerServices::SoundSetAreaMode(0);
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1);
    Pool::PlayEventAndWait(1, 0x15);
    GiveBack400();
    // 2 and not 0: the window is still at zero, so with a cleared latch the watcher would start
    // this task again at its next pass.
    hatchTimeoutRunning = 2;
    hatchTimeoutTask = 0;
}

// Started by WatchHatchControl when the player has been in the air too long. It takes the sequence
// back to before the hatch opened, so TaskHatchOpens can run once more.
void cR400::TaskFallReset(int)
{
    ForEachPanel400(true, DisablePanel400);
    // Undoes the SetGroupBitAll(0) of TaskHatchOpens.
    ColGroupSets::ClearGroupBitAll(0);
    SetRoomCameraTrackParam(0, 0, kRoom);
    SetRoomCameraTrackParam(0, 1, kRoom);
    SetProgressFlag(kHatchReset);
    // The flags are cleared directly, without SetFlag, so Refresh has to be called by hand. One
    // call after the loop covers all of them and kHatchReset.
    for (int f : {SCE_FLAG_OPEN_BEGIN, SCE_FLAG_OPEN_EV_END, SCE_FLAG_OPEN_END, SCE_FLAG_TUME_BEGIN})
        ClearProgressFlag(f);
    Refresh();
    LabTowerServices::SoundSetAreaMode(0);
    SlowMotionManager::StopSound(1);
    SlowMotionManager::Stop(1);
    AG400::ResetHatch(SpawnSetObjectAndWait(kGm0410, 0));
    SoundBgmStopTrack(0, 282, 120.0f);
    SoundBgmAreaSwitch(kRoom, 1, 2);
    SoundBgmAreaSwitch(kRoom, 3, 1);
    SoundBgmPlay(0, 88, 0);
    SoundBgmFadeTrack(0, 88, 1.0f, 300.0f, 0.0f, 0.0f);
    RoomZoneSet::EnableZone(1, kRoom);
    GiveBack400();
}

// ---- the watchers

void cR400::WatchInteriorCulling() {}

void cR400::WatchLampUvScroll()
{
    // The scroll stands still from SCE_FLAG_RUZOR_BEGIN until SCE_FLAG_RUZOR_FIRST.
    const float step = S400(SCE_FLAG_RUZOR_BEGIN) && !S400(SCE_FLAG_RUZOR_FIRST) ? 0.0f : 0.004f;
    uvScroll[0] += step;
    // Keeps the offset between 0 and 1: 0.998 plus 0.004 becomes 0.002. An offset that kept
    // growing would lose precision.
    uvScroll[0] -= std::floor(uvScroll[0]);
}

void cR400::WatchDeckLayers()
{
    // 0 only when the player is beyond z -70; at exactly -70, or with no player, it is 1.
    const int shown = gPlayer != nullptr && gPlayer->centre.z < -70.0f ? 0 : 1;
    SetRoomLayerParamAll(shown, kHold);
    SetRoomLayerParamAll(shown, kRoof);
}

void cR400::WatchLampFrame()
{
    cObj* aircraft = Find400s(kGm0410, 0);
    if (aircraft == nullptr)
        return;
    // The lamp ids follow one another from kBm0070, and index i is also the bit in the aircraft's
    // frame. Number 3 is left out.
    for (int i = 0; i <= 6; ++i)
        if (i != 3)
            AG400::SetFrameBit(aircraft, i,
                               AG400::Has(Find400s(kBm0070 + static_cast<std::uint32_t>(i), 0), AG400::kBroken));
}

void cR400::WatchArea25Camera()
{
    // Sets the one bit and leaves the rest of the word alone; it is not cleared here when the test
    // fails.
    if (TestSceneFlagKey(25, 1))
        CameraManager::MainCamera().areaWords[0] |= 0x10000u;
}

void cR400::WatchAircraftScriptHold()
{
    AG400::SetScriptHold(Find400s(kGm0410, 0), Pool::IsScriptControlHeld() ? 1 : 0);
}

void cR400::WatchTreasureDoor()
{
    cObj* door = Find400s(kBm0081, ObjSetRule::kAnyNumber);
    // The flag outlasts the door object. WatchTreasureMessage needs it before it considers chest
    // 90.
    if (door != nullptr && AG400::Has(door, AG400::kBroken))
        SetFlag(SCE_FLAG_TREASURE_DOOR_BREAK);
}

void cR400::WatchTreasureMessage()
{
    // The flag is lowered at the start of each pass and raised again only if a chest is near, so
    // it drops by itself when the player walks away or is missing.
    if (S400(SCE_FLAG_TREASURE_MESS_ON)) {
        ClearProgressFlag(SCE_FLAG_TREASURE_MESS_ON);
        Refresh();
    }
    if (gPlayer == nullptr)
        return;
    for (int entry = 90; entry <= 93; ++entry) {
        // Chest 90 counts only after the treasure door is broken.
        if (entry == 90 && !S400(SCE_FLAG_TREASURE_DOOR_BREAK))
            continue;
        cObj* chest = Find400s(kGm0095, entry);
        if (chest == nullptr || ChestOpened400(chest))
            continue;
        const D3DXVECTOR4 d = chest->Position() - gPlayer->centre;
        // Compares squares to avoid a root: 25 is a distance of 5, so an offset of (3, 0, 4) still
        // counts. The first chest in range ends the search.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= 25.0f) {
            SetFlag(SCE_FLAG_TREASURE_MESS_ON);
            return;
        }
    }
}

void cR400::WatchHatchDrop()
{
    PlayerAircraftWords().noEdgePush = 1;
}

// Runs the jump from panel to panel. It first handles the two ways to fail, time and a long fall,
// then finds the player's panel and the next one, and last either asks for a bounce or turns the
// camera to the landing point.
void cR400::WatchHatchControl()
{
    if (gPlayer == nullptr)
        return;
    if (SlowMotionManager::windowRemaining == 0) {
        // One hatch-timeout task per hatch sequence: the latch (1 running, 2
        // done until the hatch opens again), and its key in the pool.
        if (hatchTimeoutRunning != 0 || (hatchTimeoutTask != 0 && Pool::FindTask(hatchTimeoutTask) != nullptr))
            return;
        // Control is taken before the task starts, since the task gives it back at its end. If the
        // start fails, nobody else would return it, so that is done here.
        Pool::BeginScriptControl(0);
        hatchTimeoutTask = StartScriptTask(&cR400::TaskHatchTimeout, 0, nullptr, kHatchTimeoutKey400);
        hatchTimeoutRunning = hatchTimeoutTask != 0 ? 1 : 0;
        if (hatchTimeoutRunning == 0)
            GiveBack400();
        return;
    }
    // Either sign of ground resets the count. The reset task starts on the 301st pass in a row
    // without ground.
    airFrames = gPlayer->groundObject != nullptr || gPlayer->groundFlag != 0 ? 0 : airFrames + 1;
    if (airFrames > 300) {
        airFrames = 0;
        StartScript(&cR400::TaskFallReset, 0, 0);
        return;
    }
    SetRoomCameraTrackParam(1, 0, kRoom);
    SetRoomCameraTrackParam(1, 1, kRoom);
    if (hatchFrames < 5)
        ++PlayerAircraftWords().cameraResets;
    ++hatchFrames;
    const bool grounded = gPlayer->groundFlag != 0;
    // Remembered while on the ground; in the air it is still the last take-off point for
    // GetLandingPoint.
    if (grounded)
        lastGround = gPlayer->centre;
    // 45 and 27 degrees in radians. In the air the second value becomes 10 degrees.
    CameraManager::MainCamera().SetPitch(0.7853982f, 0.47123888f);
    int a = -1;
    cObj* panelA = nullptr;
    for (int entry = kPanelFirst400; entry <= kPanelLast400 && a < 0; ++entry)
        for (std::uint32_t id : kPanels400) {
            cObj* p = Find400s(id, entry);
            // Matched by groundObject, not groundFlag: the object can still name the panel just
            // left, and the aiming at the end of this method depends on that.
            if (p != nullptr && p == gPlayer->groundObject && AG400::HasRoot(p)) {
                a = entry;
                panelA = p;
                break;
            }
        }
    if (panelA == nullptr)
        return;
    cObj* next = nullptr;
    int nextEntry = -1;
    float best = 50000.0f;
    // Picks the nearest panel whose centre z is not smaller than that of the current one, so the
    // target never lies back towards lower z. Distances of 50000 or more do not count.
    for (int entry = kPanelFirst400; entry <= kPanelLast400; ++entry) {
        if (entry == a)
            continue;
        for (std::uint32_t id : kPanels400) {
            cObj* p = Find400s(id, entry);
            if (p == nullptr || p->centre.z < panelA->centre.z)
                continue;
            const D3DXVECTOR4 d = p->centre - panelA->centre;
            const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (dist < best) {
                best = dist;
                next = p;
                nextEntry = entry;
            }
            // Only one panel per entry is measured: the first that exists and is not behind. The
            // other ids of that entry are then skipped, whether or not it was the nearest.
            break;
        }
    }
    if (next == nullptr)
        return;
    const D3DXVECTOR4 target = AG400::GetLandingPoint(next, lastGround);
    bool bounce = grounded;
    // With a next entry from 55 to 62 the player bounces whenever he is grounded. For other
    // entries he must also be at z -45 or less: with entry 63, z -40 gives no bounce and z -50
    // does.
    if (nextEntry > 62 || nextEntry <= 54)
        bounce = bounce && gPlayer->centre.z <= -45.0f;
    AG400::SetContactFlag(panelA, grounded ? 1 : 0);
    if (bounce)
        PlayerRequestBounce(target);
    if (grounded)
        return;
    // From here on the player is in the air: both camera tracks go off so that the overrides can
    // aim at the landing point.
    SetRoomCameraTrackParam(0, 0, kRoom);
    SetRoomCameraTrackParam(0, 1, kRoom);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetPitch(0.7853982f, 0.17453292f);
    camera.SetDistanceOverride(5.0f);
    camera.SetAimOverride(target, 0.017453292f, 0.017453292f);
    camera.SetDistanceSpeed(1.0f);
}

void cR400::WatchDoorBrightness()
{
    cObj* door = Find400s(kGm0149, ObjSetRule::kAnyNumber);
    if (door == nullptr)
        return;
    // Half brightness while the camera's eye, not the player, is inside area 20.
    const int inside = IsPointInArea(CameraManager::MainCamera().View().GetEye(), 20);
    AG400::SetBrightness(door, inside != 0 ? 0.5f : 1.0f);
}

void cR400::WatchDoorDone()
{
    // Once the flag is set, the door is not looked up any more.
    if (S400(kGm0149Done))
        return;
    cObj* door = Find400s(kGm0149, ObjSetRule::kAnyNumber);
    if (door != nullptr && AG400::IsDoorDone(door))
        SetFlag(kGm0149Done);
}

// Beside the tail (local x <= -14) the player stays under local y -3.4.
void cR400::WatchKeepPlayer()
{
    cObj* aircraft = Find400s(kGm0410, 0);
    if (gPlayer == nullptr || aircraft == nullptr)
        return;
    // Between these two flags the player cannot go beyond z -47.5. This comes before the local
    // position is taken, so the check below works with the corrected place.
    if (S400(SCE_FLAG_OPEN_END) && !S400(SCE_FLAG_TUME_NEXT_END) && gPlayer->Position().z < -47.5f)
        gPlayer->Position().z = -47.5f;
    D3DXVECTOR4 local = ToLocal400(*aircraft, gPlayer->Position());
    // Local (-15, -2) is pushed down to y -3.4, while (-13, -2) is left alone because it is not
    // beside the tail.
    if (local.x <= -14.0f && local.y > -3.4f) {
        local.y = -3.4f;
        gPlayer->Position() = ToWorld400(*aircraft, local);
    }
}

// em1000 at or under the plane of the machine's bone 0 is put back 5 up
// the bone from the player, keeping its rotation.
void cR400::WatchKeepEm1000()
{
    cGameObj* e = Em1000();
    cObj* aircraft = Find400s(kGm0410, 0);
    if (gPlayer == nullptr || gPlayer->hp <= 0 || e == nullptr || aircraft == nullptr)
        return;
    const cModelNode* bone = aircraft->GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& m = bone->world;
    const D3DXVECTOR4 d = e->Position() - D3DXVECTOR4(m._41, m._42, m._43, 1.0f);
    // The second matrix row is the bone's y axis, and the sign of this product tells the side of
    // the plane. The axis needs no normalizing for that.
    if (d.x * m._21 + d.y * m._22 + d.z * m._23 > 0.0f)
        return;
    // Dividing by the axis length makes the shift exactly 5 even if the bone is scaled. A zero
    // axis gives no shift instead of a division by zero.
    const float l = std::sqrt(m._21 * m._21 + m._22 * m._22 + m._23 * m._23);
    const float k = l > 0.0f ? 5.0f / l : 0.0f;
    e->Position() = gPlayer->Position() + D3DXVECTOR4(m._21 * k, m._22 * k, m._23 * k, 0.0f);
    Em1000Names::WarpToIdle(e);
}

void cR400::WatchFilters()
{
    cObj* aircraft = Find400s(kGm0410, 0);
    if (!S400(SCE_FLAG_R401_BEGIN)) {
        AG400::SetLampEffect(aircraft, 0);
        SetLampGroup(1, 0);
        SetRoomFilterParam(0, 2, kRoom);
        SetRoomFilterParam(0, 0, kRoom);
    } else if (!S400(SCE_FLAG_RUZOR_END) && aircraft != nullptr) {
        const bool inside = IsPointInArea(CameraManager::MainCamera().View().GetEye(), 20) != 0;
        // Before SCE_FLAG_TUME_NEXT_END, an outside view leaves the lamp effect and lamp group 1
        // as they are and only sets filter 2 to 0.
        const bool after = S400(SCE_FLAG_TUME_NEXT_END) != 0;
        if (inside) {
            SetRoomFilterParam(0, 2, kRoom);
            if (after)
                SetLampGroup(1, 0);
            AG400::SetLampEffect(aircraft, 1);
        } else {
            if (after) {
                AG400::SetLampEffect(aircraft, 0);
                SetLampGroup(1, 1);
            }
            SetRoomFilterParam(after ? 1 : 0, 2, kRoom);
        }
        // Filter 0 is off just from SCE_FLAG_OPEN_BEGIN to SCE_FLAG_OPEN_END.
        SetRoomFilterParam(!S400(SCE_FLAG_OPEN_BEGIN) || S400(SCE_FLAG_OPEN_END) ? 1 : 0, 0, kRoom);
    }
    AG400::SetDeckFlags(aircraft, !S400(SCE_FLAG_TUME_END) || S400(SCE_FLAG_RUZOR_BEGIN) || TestSceneFlagKey(17, 1) ? 1 : 0);
    AG400::ClearHoldAttrs(aircraft, S400(SCE_FLAG_OPEN_EV_END) && !S400(SCE_FLAG_TUME_BEGIN) ? 1 : 0);
    // The order decides: kRoof between the first two flags, otherwise no override before
    // SCE_FLAG_RUZOR_BEGIN or after SCE_FLAG_RUZOR_DOWN_END, and kHold in between.
    if (S400(SCE_FLAG_R401_CLEAR) && !S400(SCE_FLAG_TUME_NEXT_BEGIN))
        SetRoomOverride(kRoof);
    else if (!S400(SCE_FLAG_RUZOR_BEGIN) || S400(SCE_FLAG_RUZOR_DOWN_END))
        ClearRoomOverride();
    else
        SetRoomOverride(kHold);
}

void cR400::WatchDoors()
{
    for (int i = 0; i < 5; ++i) {
        // The five door flags must stay consecutive from kDoorBroken0, since door i uses
        // kDoorBroken0 + i.
        const int flag = kDoorBroken0 + i;
        if (!S400(flag)) {
            cObj* door = Find400s(kBm0083, i);
            if (door != nullptr && AG400::Has(door, AG400::kBroken))
                SetProgressFlag(flag);
        }
        // Read again, so a door found broken just above opens in the same pass. The call repeats
        // each pass, so an aircraft that was spawned anew gets its doors opened too.
        if (S400(flag))
            AG400::OpenDoor(Find400s(kGm0410, 0), i);
    }
}

void cR400::WatchHoldDoor()
{
    cObj* aircraft = Find400s(kGm0410, 0);
    cObj* door = Find400s(kGm0149, ObjSetRule::kAnyNumber);
    if (aircraft == nullptr || door == nullptr)
        return;
    // The bit is 1 until the door is done; if either object is missing, it stays as it was.
    AG400::SetDoorBit(aircraft, AG400::IsDoorDone(door) ? 0 : 1);
}

// The first rule that matches sets the collider set's down direction.
void cR400::WatchWorldDown()
{
    const D3DXVECTOR3 down(0.0f, -1.0f, 0.0f);
    // Reset comes first, so when no rule below sets a direction, the state after Reset applies.
    cColliderSet::Reset();
    if (S400(SCE_FALG_NEXT_BEGIN) && !S400(SCE_FLAG_R405_ROT_FIGHT_1)) {
        cColliderSet::SetDirection(down);
    } else if (S400(SCE_FLAG_R405_ROT_FIGHT_1) && !S400(SCE_FLAG_R407_BREAK_BEGIN)) {
        cObj* hull = Find400s(kGm0421, 0);
        const cModelNode* bone = hull != nullptr ? hull->GetBone(30) : nullptr;
        D3DXVECTOR3 d = down;
        if (bone != nullptr) {
            // Takes the y axis of bone 30 without its x part and scales it to length 1: (0, 0, -2)
            // becomes (0, 0, -1). A zero vector falls back to plain down.
            d = D3DXVECTOR3(0.0f, bone->world._22, bone->world._23);
            const float l = std::sqrt(d.y * d.y + d.z * d.z);
            d = l > 0.0f ? D3DXVECTOR3(0.0f, d.y / l, d.z / l) : down;
        }
        cColliderSet::SetDirection(d);
    } else if (S400(SCE_FLAG_R407_BREAK_BEGIN) && !S400(kSinking)) {
        cColliderSet::SetDirection(down);
    } else if (S400(kSinking) && !S400(kEndReached)) {
        if (gPlayer == nullptr)
            return;
        const float h = gPlayer->centre.y;
        // At -68 the direction is +z only while the player has control; above -65 it is +z in
        // either case. Below -74.95 it is down, and between the limits the reset state stays.
        if ((PlayerAircraftWords().noControl == 0 && h > -70.0f) || h > -65.0f)
            cColliderSet::SetDirection(D3DXVECTOR3(0.0f, 0.0f, 1.0f));
        else if (h < -74.95f)
            cColliderSet::SetDirection(down);
    } else if (S400(kEndReached)) {
        cColliderSet::SetDirection(down);
    }
}

// Once done, sets 8 and 5 stay paused for good (the latches survive a
// restart); et0081 80 comes with set 8's latch.
void cR400::WatchSetLatches()
{
    if (WorkWord400(0) != 0) {
        SetPlacementHold(kEt0081, 80, 0);
        EnemySetSetFlag2Here(8, 0);
    } else if (IsEnemySetDone(8)) {
        // Because of the else, the latch is set and the checkpoint saved once; the pause itself
        // starts at the next pass.
        SetWorkWord400(0, 1);
        RoomSaveCheckpoint(0, kRoom);
    }
    if (WorkWord400(1) != 0)
        EnemySetSetFlag2Here(5, 0);
    else if (IsEnemySetDone(5))
        SetWorkWord400(1, 1);
}

// et0080 entry 83 rides bone 30 of the hull at its placement, 1000 ahead.
void cR400::WatchEt0080()
{
    cObj* hull = Find400s(kGm0421, 0);
    cObj* effect = Find400s(kEt0080, 83);
    const cModelNode* bone = hull != nullptr ? hull->GetBone(30) : nullptr;
    D3DXVECTOR4 placed;
    // The placement's position is read anew each time, not the effect's current one, so the
    // transform never builds on its own result.
    if (bone == nullptr || effect == nullptr || Placements().position(&placed, kEt0080, 83) == 0)
        return;
    const D3DXMATRIX& m = bone->world;
    const float x = placed.x, y = placed.y + 0.01f, z = placed.z + 1000.0f;
    // Row vector times the bone's world matrix, plus its translation. With an identity matrix a
    // placement at (0, 0, -1000) ends at (0, 0.01, 0).
    effect->Position() = D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                                     x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
    effect->Angles() = bone->rotation;
    effect->UpdateMatrices();
}

// The loose pieces gm014e 0-7 come free as the hull's bone 30 turns.
void cR400::WatchLoosePieces()
{
    cObj* hull = Find400s(kGm0421, 0);
    const cModelNode* bone = hull != nullptr ? hull->GetBone(30) : nullptr;
    if (bone == nullptr)
        return;
    for (int entry = 0; entry < gm014e::kHullFreed; ++entry)
        if (gm014e::FreedByTurn(entry, bone->rotation.z) != 0)
            if (auto* piece = dynamic_cast<gm014e*>(Find400s(gm014e::kId, entry)))
                piece->SetFree();
}

void cR400::WatchWaterLevel()
{
    // Stops at 3600, so the count cannot overflow; all that matters is whether it is above 60.
    if (waterFrames < 3600)
        ++waterFrames;
    // Once the end is reached there is no level: the eye is above water.
    int under = 0;
    bool band = false;
    if (!S400(kEndReached)) {
        // The level is fixed until the hull breaks, then follows gm0406. While that object is
        // missing, the method returns and keeps the last state.
        float level = -7.9f;
        if (S400(SCE_FLAG_R407_BREAK_BEGIN)) {
            cObj* water = Find400s(kGm0406, 0);
            if (water == nullptr)
                return;
            level = water->Position().y;
        }
        const float eye = CameraManager::MainCamera().View().GetEye().y;
        // With the level at -7.9, an eye below -7.8 counts as under, and one between -8.0 and -7.8
        // is in the surface band.
        under = eye < level + 0.1f ? 1 : 0;
        band = eye > level - 0.1f && eye < level + 0.1f;
    }
    const bool changed = under != waterInside;
    if (changed) {
        // Lamps and effect bank are switched only when the eye crosses the surface, not on every
        // pass.
        SetLampGroup(5, under);
        EspManager::SetBankGroupC(kRoom, 5, under);
        waterInside = under;
    }
    // Effect 80 plays on a crossing or while the eye is in the band, but at least 61 passes must
    // lie between two plays.
    if ((changed || band) && waterFrames > 60) {
        EspManager::CallEffectOnObject(1, 80, nullptr, nullptr, -1, nullptr, 0);
        waterFrames = 0;
    }
}

// gm014b stands at the origin with bones 30 and 31 posed as gm0424's.
void cR400::WatchBrokenHullPose()
{
    if (GameFlags::Test(2, 0x40000000u))
        return;
    cObj* hull = Find400s(kGm0424, 0);
    cObj* piece = Find400s(kGm014b, ObjSetRule::kAnyNumber);
    if (hull == nullptr || piece == nullptr)
        return;
    // The piece itself stays unmoved at the origin, so its whole pose comes from the two copied
    // bones.
    piece->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    piece->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    CopyHullBones(hull, piece);
}

void cR400::WatchRisingWater()
{
    // The water goes on rising until this word is non-zero.
    if (PlayerAircraftWords().enemyBound == 0)
        return;
    AG400::StopRise(Find400s(kGm0406, 0));
}
