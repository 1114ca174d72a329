/*
 * Sets a room up from the progress flags, answers the conditions of its script and reacts to its
 * spawns and events. Start restores the two resume words, applies the layout the flags call for
 * and installs the hooks; Update runs the trigger table and then the watcher table; Release takes
 * the hooks out again. The predicates return 1 or 0 from flags, areas and the state of placed
 * objects, and some of them also set a flag. The spawn callbacks bring an object into the state
 * that the flags say it had reached, so a continue looks like the play before it. Flags, resume
 * words and a few statics are the state these parts share.
 */
#include "room/cR320.h"

#include "camera/CameraManager.h"
#include "camera/PlayerCameraWords.h"
#include "camera/RoomScriptStateWords.h"
#include "camera/cCamera.h"
#include "enemy/OneKillReport.h"
#include "enemy/em0300.h"
#include "enemy/em0304.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "gimmick/RuinsGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "scene/BossCheckpoint.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomZoneSet.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "state/GameProgress.h"
#include "state/ScenarioPointTest.h"

#include <cmath>
#include <cstring>

namespace {

using R320 = cR320;

int F320(int n)
{
    return IsProgressFlagSet(n);
}

constexpr int kReleaseWord320 = 14;
constexpr std::uint32_t kReleaseBit320 = 0x8000000u;
// A layer is switched in these three rooms together, so that they cannot show different layouts.
constexpr int kLayoutRooms320[3] = {cR320::kRoom, cR320::kRoom32a, cR320::kRoom32b};
// Shown by LayoutA and hidden by LayoutB, except layer 53, which both layouts show.
constexpr int kLayoutAShown[] = {53, 51, 60, 70, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};
constexpr int kLayoutAHidden[] = {50, 62, 63};

void Layer320(int on, int layer)
{
    for (int room : kLayoutRooms320)
        SetRoomObjectDisplayParam(on != 0 ? 1 : 0, layer, room);
}

// A breakable placed after its break: all its pieces broken.
void BreakOnceSet320(cObj* object, int flag)
{
    // Brings a breakable into its later state when it spawns after its flag was set. With the flag
    // clear the object is left whole.
    if (object != nullptr && F320(flag))
        ObjBreakPieces(object, -1);
}

void ReleaseHold320(cObj* object)
{
    if (object != nullptr)
        HwDebugPrint("[cR320] em0300 hold cleared\n");
}

// Release compares the installed hook with this function's address, so InstallServices and Release
// must both name this one.
float SetPieceHook320(D3DXVECTOR4* point, D3DXVECTOR4* angles)
{
    return cR320::GetTurnCamera(point, angles);
}

// The event system is handed these objects by reference, and Release unregisters through the same
// objects. They therefore stay at namespace scope and are not built on the spot.
constexpr EventHooks kSoft30Hooks320{nullptr, nullptr, cR320::OnSoftEvent30Param, nullptr};
constexpr EventHooks kSoft31Hooks320{cR320::OnSoftEvent31Start, cR320::OnBossPerchFrame, cR320::OnSoftEvent31Param,
                                     nullptr};
constexpr EventHooks kSoft39Hooks320{nullptr, cR320::OnBossPerchFrame, cR320::OnSoftEvent31Param, nullptr};
constexpr EventHooks kEvent8dHooks320{nullptr, cR320::OnEvent8dFrame, nullptr, nullptr};
constexpr EventHooks kSoft50Hooks320{nullptr, cR320::OnSoftEvent50Frame, nullptr, nullptr};
constexpr EventHooks kEvent37Hooks320{cR320::OnEvent37Start, cR320::OnEvent37Frame, nullptr, nullptr};
constexpr EventHooks kEvent38Hooks320{cR320::OnEvent38Start, nullptr, nullptr, nullptr};
struct cR320HookRow {
    int kind;
    int number;
    const EventHooks* hooks;
};
// Events 0x31 and 0x39 share the perch frame and the parameter handler, but 0x31 alone has a start
// handler, which disables the boss first.
constexpr cR320HookRow kR320HookRows[] = {
    {1, 0x30, &kSoft30Hooks320}, {1, 0x31, &kSoft31Hooks320},   {1, 0x39, &kSoft39Hooks320},
    {1, 0x50, &kSoft50Hooks320}, {0, 0x37, &kEvent37Hooks320}, {0, 0x38, &kEvent38Hooks320},
    {0, 0x8d, &kEvent8dHooks320},
};

} // namespace

// Kept across calls of OnOneKill, because the number of the call decides how far the water rises.
// Start and ResetStatics both clear it.
std::int32_t cR320::oneKillCount = 0;
// Written by OnSoftEvent31Param, which serves events 0x31 and 0x39.
std::int32_t cR320::softEventFlag = 0;
// Filled by OnOneKill when there is no water object to raise. ResetStatics sets it to identity;
// Start leaves it as it is.
D3DXMATRIX cR320::oneKillMatrix;

void cR320::RegisterFlagNames()
{
    struct cName {
        int group; // -1: the group before
        int flag;
        const char* name;
    };
    static constexpr cName kNames[] = {
        {-1, SCE_FLAG_MISSION_START, "SCE_FLAG_MISSION_START"},
        {-1, SCE_FLAG_R321_EV, "SCE_FLAG_R321_EV"},
        {-1, SCE_FLAG_R321_FIGHT_BEGIN, "SCE_FLAG_R321_FIGHT_BEGIN"},
        {-1, SCE_FLAG_R321_FIGHT_END, "SCE_FLAG_R321_FIGHT_END"},
        {1, SCE_FLAG_R322_IN, "SCE_FLAG_R322_IN"},
        {1, SCE_FLAG_R322_READ, "SCE_FLAG_R322_READ"},
        {2, SCE_FLAG_R322_TRANS_CLEAR, "SCE_FLAG_R322_TRANS_CLEAR"},
        {2, SCE_FLAG_R322_ZAKO_END, "SCE_FLAG_R322_ZAKO_END"},
        {2, SCE_FLAG_R322_FIGHT_BEGIN, "SCE_FLAG_R322_FIGHT_BEGIN"},
        {2, SCE_FLAG_R322_FIGHT_APPEAR, "SCE_FLAG_R322_FIGHT_APPEAR"},
        {2, SCE_FLAG_R322_FIGHT_END, "SCE_FLAG_R322_FIGHT_END"},
        {3, SCE_FLAG_R322_CLEAR, "SCE_FLAG_R322_CLEAR"},
        {3, SCE_FLAG_R323_READ, "SCE_FLAG_R323_READ"},
        {4, SCE_FLAG_R323_MANTA_BEGIN, "SCE_FLAG_R323_MANTA_BEGIN"},
        {4, SCE_FLAG_R323_MANTA_END, "SCE_FLAG_R323_MANTA_END"},
        {5, SCE_FLAG_R323_BOSS_BEGIN, "SCE_FLAG_R323_BOSS_BEGIN"},
        {5, SCE_FLAG_R323_BOSS_READ, "SCE_FLAG_R323_BOSS_READ"},
        {6, SCE_FLAG_R323_BOSS_2ST, "SCE_FLAG_R323_BOSS_2ST"},
        {6, SCE_FLAG_R323_BOSS_END, "SCE_FLAG_R323_BOSS_END"},
        {7, SCE_FLAG_R323_SHOW_BOSS, "SCE_FLAG_R323_SHOW_BOSS"},
        {7, SCE_FLAG_R323_SHOW_BOSS_END, "SCE_FLAG_R323_SHOW_BOSS_END"},
        {7, SCE_FLAG_R323_CLOSE_AZUMAYA, "SCE_FLAG_R323_CLOSE_AZUMAYA"},
        {7, SCE_FLAG_R323_AZUMAYA_BREAK, "SCE_FLAG_R323_AZUMAYA_BREAK"},
        {7, SCE_FLAG_R323_AZU_FIGHT_END, "SCE_FLAG_R323_AZU_FIGHT_END"},
        {7, SCE_FLAG_R323_FALL, "SCE_FLAG_R323_FALL"},
        {8, SCE_FLAG_R325_LAND_BEFORE, "SCE_FLAG_R325_LAND_BEFORE"},
        {8, SCE_FLAG_R325_SHIP_END, "SCE_FLAG_R325_SHIP_END"},
        {9, SCE_FLAG_R325_LAND, "SCE_FLAG_R325_LAND"},
        {9, SCE_FLAG_R325_EV_FIGHT, "SCE_FLAG_R325_EV_FIGHT"},
        {10, SCE_FLAG_R325_EV, "SCE_FLAG_R325_EV"},
        {10, SCE_FLAG_R325_EV_END, "SCE_FLAG_R325_EV_END"},
        {10, SCE_FLAG_R325_YARI_AFTER, "SCE_FLAG_R325_YARI_AFTER"},
        {11, SCE_FLAG_R325_BONUS_TUME_BEGIN, "SCE_FLAG_R325_BONUS_TUME_BEGIN"},
        {11, SCE_FLAG_R325_BONUS_TUME_APPEAR, "SCE_FLAG_R325_BONUS_TUME_APPEAR"},
        {11, SCE_FLAG_R325_BONUS_TUME_END, "SCE_FLAG_R325_BONUS_TUME_END"},
        {11, SCE_FLAG_R325_WATER_IN, "SCE_FLAG_R325_WATER_IN"},
        {11, SCE_FLAG_R325_ONE_KILL, "SCE_FLAG_R325_ONE_KILL"},
        {11, SCE_FLAG_R325_ONE_KILL_EV, "SCE_FLAG_R325_ONE_KILL_EV"},
        {11, SCE_FLAG_R325_WATER_END, "SCE_FLAG_R325_WATER_END"},
        {12, SCE_FLAG_R325_GATE_EV, "SCE_FLAG_R325_GATE_EV"},
        {12, SCE_FLAG_R325_GATE, "SCE_FLAG_R325_GATE"},
        {12, SCE_FLAG_R325_GATE_END, "SCE_FLAG_R325_GATE_END"},
        {13, SCE_FLAG_R32A_CK_EVENT, "SCE_FLAG_R32A_CK_EVENT"},
        {14, SCE_FLAG_R32A_FIGHT_EV00_END, "SCE_FLAG_R32A_FIGHT_EV00_END"},
        {14, SCE_FLAG_R32A_FIGHT_EV01_END, "SCE_FLAG_R32A_FIGHT_EV01_END"},
        {14, SCE_FLAG_R32A_FIGHT_EV_END, "SCE_FLAG_R32A_FIGHT_EV_END"},
        {14, SCE_FLAG_R32A_FIGHT, "SCE_FLAG_R32A_FIGHT"},
        {14, SCE_FLAG_R32A_FIGHT_END, "SCE_FLAG_R32A_FIGHT_END"},
        {15, SCE_FLAG_R32A_BOSS_BEGIN, "SCE_FLAG_R32A_BOSS_BEGIN"},
        {15, SCE_FLAG_R32A_BOSS_BEGIN_EV_END, "SCE_FLAG_R32A_BOSS_BEGIN_EV_END"},
        {15, SCE_FLAG_R32A_BOSS_END, "SCE_FLAG_R32A_BOSS_END"},
        {16, SCE_FLAG_R32A_BOSS_END_EV, "SCE_FLAG_R32A_BOSS_END_EV"},
        {16, SCE_FLAG_MISSION_END, "SCE_FLAG_MISSION_END"},
    };
    for (const cName& n : kNames) {
        // The order of the rows matters. A row with -1 keeps the group in force, so the first four
        // names land in whatever group was current when this function was called.
        if (n.group >= 0)
            SetPhaseGroup(n.group);
        SceneFlagRegisterName(n.flag, n.name);
    }
}

// ---- the resume pair

std::int32_t cR320::ResumeWord(int index)
{
    // The words lie one after the other in the checkpoint's scratch bytes, word 0 at offset 0 and
    // word 1 at offset 4. They are copied with memcpy because the bytes need not be aligned for an
    // int. Another index reads as 0.
    std::int32_t v = 0;
    if (index == 0 || index == 1)
        std::memcpy(&v, gGameProgress.checkpoint.scratch + sizeof v * static_cast<std::size_t>(index), sizeof v);
    return v;
}

void cR320::SetResumeWord(int index, std::int32_t value)
{
    // Another index is ignored, so a wrong one cannot write past the pair.
    if (index == 0 || index == 1)
        std::memcpy(gGameProgress.checkpoint.scratch + sizeof value * static_cast<std::size_t>(index), &value,
                    sizeof value);
}

// ---- services

int cR320::IsMissionRunning()
{
    return F320(SCE_FLAG_MISSION_START) && !F320(SCE_FLAG_MISSION_END) ? 1 : 0;
}

cGameObj* cR320::Placed(std::uint32_t id, int entry)
{
    return OpeningRooms::FindPlaced(id, entry, kRoom);
}

// GetTurnCamera. In: gm0322 entry 20 and gm0323 entry 26. Out: the
// structure's pose; the factor 1.0 with either missing, the gauge's
// absolute value (at most 1.0) while it turns, else 0.0 or 1.0 by its
// completed word.
float cR320::GetTurnCamera(D3DXVECTOR4* position, D3DXVECTOR4* rotation)
{
    // Either output may be null. The pose is written whenever the structure exists, even if the
    // gauge is missing and the result is the fallback 1.0.
    cGameObj* structure = Placed(kGm0322, kStructureEntry);
    cGameObj* gauge = Placed(kGm0323, kGaugeEntry);
    if (structure != nullptr) {
        if (position != nullptr)
            *position = structure->Position();
        if (rotation != nullptr)
            *rotation = structure->Angles();
    }
    if (structure == nullptr || gauge == nullptr)
        return 1.0f;
    // The gauge can be negative, depending on the way it turns, so its absolute value is used:
    // -0.4 gives 0.4 and -1.7 is held at 1.0.
    if (RuinsGimmicks::IsTurning(gauge) != 0)
        return std::fmin(std::fabs(RuinsGimmicks::TurnGauge(gauge)), 1.0f);
    return RuinsGimmicks::IsCompleted(gauge) != 0 ? 1.0f : 0.0f;
}

// OnOneKill. In: the call count, gm0325 entry 50. Out: the water's target
// raised by the rise range x 0.01 x 17 (calls 1-3), x 20 (call 4), x 100
// (from call 5); without the water the matrix kept and 1955 set.
void cR320::OnOneKill(const D3DXMATRIX& matrix)
{
    // Counted before the water is looked up, so a call made without water also moves the later
    // steps on.
    ++oneKillCount;
    if (cGameObj* water = Placed(kGm0325, kWaterEntry)) {
        // The first four calls add 3 x 17 + 20 = 71 hundredths of kWaterRise; the fifth adds the
        // whole range at once, and so does each call after it.
        const float steps = oneKillCount <= 3 ? 17.0f : oneKillCount == 4 ? 20.0f : 100.0f;
        RuinsGimmicks::RaiseWaterTarget(water, kWaterRise * 0.01f * steps);
        HwDebugPrint("[cR320] one-kill %d: water raised\n", oneKillCount);
        return;
    }
    // Reached only without water. The matrix is stored before the flag is set, so whoever sees the
    // flag finds the matrix ready.
    oneKillMatrix = matrix;
    SetProgressFlag(SCE_FLAG_R325_ONE_KILL);
    HwDebugPrint("[cR320] one-kill %d: matrix kept\n", oneKillCount);
}

void cR320::ResetStatics()
{
    oneKillCount = 0;
    softEventFlag = 0;
    D3DXMatrixIdentity(&oneKillMatrix);
}

void cR320::InstallServices()
{
    // Both services are global and outlive the room object, so Release has to take them out again.
    RoomScriptStateWords().setPieceHook = SetPieceHook320;
    OneKillReport::SetHandler(cR320::OnOneKill);
}

void cR320::SetClip(float nearClip, float farClip)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(nearClip);
    camera.SetFar(farClip);
    // The qualified name calls the frustum's own SetFar in addition to the camera's, so both
    // receive the same far distance.
    camera.cCameraFrustum::SetFar(farClip);
}

int cR320::PlayRoomEvent(int kind, int number)
{
    HwDebugPrint("[cR320] event (%d, 0x%x)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

cGameObj* cR320::PlayerObject()
{
    // A retired player counts as none, so callers need just one null test.
    return gPlayer != nullptr && !gPlayer->IsRetired() ? gPlayer : nullptr;
}

// ---- zones and trigger records

// The zone set's rows of the room (zone 20 is disabled by Start).
int cR320::IsFallZoneLive(int zone)
{
    if (zone == 20)
        return 0;
    // With no table, or no row for the zone, the loop ends and the zone counts as live. The first
    // row with the key decides, even if its flags refuse it.
    const cFallOutZoneTableRow* t = FallOutZoneTable::Find(kRoom);
    for (const cFallOutZoneRow* r = t != nullptr ? t->zones : nullptr; r != nullptr && r->key != -1; ++r)
        if (r->key == zone)
            return ProgressFlagsAllow(r->needFlag, r->notFlag) ? 1 : 0;
    return 1;
}

int cR320::RestartPointFor(int zone, int fallback)
{
    // Unlike the zone test above, a row whose flags refuse it is passed over and the search goes
    // on. With several rows for one zone, the first allowed one wins, so their order is their
    // priority.
    const cFallOutZoneTableRow* t = FallOutZoneTable::Find(kRoom);
    for (const cFallOutRestartRow* r = t != nullptr ? t->restarts : nullptr; r != nullptr && r->key != -1; ++r)
        if (r->key == zone && ProgressFlagsAllow(r->needFlag, r->notFlag))
            return r->restartPoint;
    return fallback;
}

int cR320::IsTriggerRecordLive(int key)
{
    // The list ends at the first negative key, and a key without a row counts as live. A row's
    // predicate must return exactly 1; another nonzero value counts as no.
    for (const cTriggerRecordRow* r = kTriggerRecordRows; r->key >= 0; ++r)
        if (r->key == key)
            return ProgressFlagsAllow(r->setFlag, r->clearFlag) && (r->predicate == nullptr || r->predicate() == 1)
                       ? 1
                       : 0;
    return 1;
}

// The pavilion's broken state is its action word 3 (its least form); its
// motion speed is the object's time scale.
int cR320::PavilionBrokenSlow()
{
    cGameObj* pavilion = Placed(kGm0165, kPavilionEntry);
    // The bound of 1.05 leaves room for rounding around normal speed: 1.0 passes and 1.2 does not.
    // A missing pavilion gives 0.
    return pavilion != nullptr && pavilion->action == 3 && pavilion->GetTimeScale() <= 1.05f ? 1 : 0;
}

// ---- layouts

void cR320::LayoutA()
{
    for (int layer : kLayoutAShown)
        Layer320(1, layer);
    for (int layer : kLayoutAHidden)
        Layer320(0, layer);
}

void cR320::LayoutB()
{
    // The reverse of LayoutA, except for layer 53.
    for (int layer : kLayoutAHidden)
        Layer320(1, layer);
    Layer320(1, 53);
    // Layer 53 is in the shown list too; without the test this loop would hide what was switched
    // on just above.
    for (int layer : kLayoutAShown)
        if (layer != 53)
            Layer320(0, layer);
}

void cR320::ResetLayers()
{
    for (int room : kLayoutRooms320)
        SetRoomLayerParamAll(1, room);
}

// ---- the slots

// Start. In: the flags and the resume pair. Out: the camera planes, the
// layouts, collision groups, enemy-set switches and spawn holds the flags
// call for; the fields and statics cleared; the hooks in.
void cR320::Start()
{
    // Must be tested before SCE_FLAG_MISSION_START is set further down, or the first visit could
    // not be told from a continue.
    if (!F320(SCE_FLAG_MISSION_START))
        SetResumeWord(0, 0);
    // Word 1 carries the boss checkpoint across a continue. Until the checkpoint has been reached
    // it is kept at 0, so an old value cannot come back.
    if (F320(kCheckpointReached))
        BossCheckpoint::Word() = static_cast<std::uint32_t>(ResumeWord(1));
    else
        SetResumeWord(1, 0);
    // The default planes come before SetUpLayout, which widens them to 0.5 and 60000 for the later
    // stages. In the other order the defaults would win.
    SetClip(0.1f, 20000.0f);
    SetUpLayout();
    ColGroupSets::SetQueryMask(0x20000u);
    SetProgressFlag(SCE_FLAG_MISSION_START);

    gaugeEffectFree = 1;
    for (std::int32_t& v : cameraValues)
        v = 0;
    gaugeCountdown = 0.0f;
    gaugeTurn = 0.0f;
    shipState = 0;
    shipCountdown = 0.0f;
    shipSpeed = 1.0f;
    shipRow = 0;
    for (std::int32_t& s : switchStarted)
        s = 0;
    // No switch is current; 0 would not do here, because it is a valid switch index.
    currentSwitch = -1;
    waterInside = 0;
    waterFrames = 0;
    for (std::int32_t& s : em0304Seen)
        s = 0;
    blockEffects = 0;
    oneKillCount = 0;
    softEventFlag = 0;
    cColliderSet::Reset();
    PlayerResetCameraReference();
    CameraManager::MainCamera().ResetBehindPlayer(0);

    HwDebugPrint("[cR320] volume 2 height -10000\n");
    EnemySetSetEnabled(11, 0);
    EnemySetSetEnabled(25, 0);
    // Has to follow SetUpLayout: LayoutA shows layer 81, and this hides it again.
    for (int room : kLayoutRooms320)
        SetRoomObjectDisplayParam(0, 81, room);
    // The same stretch of play, after the gate and before the R32A event, in which SetUpLayout
    // sets skipFightEvents.
    if (F320(SCE_FLAG_R325_GATE) && !F320(SCE_FLAG_R32A_CK_EVENT))
        SetPlacementHold(kEs032a, 60, 1, -1);
    if (F320(SCE_FLAG_R323_MANTA_BEGIN) && !F320(SCE_FLAG_R323_BOSS_BEGIN))
        ColGroupSets::SetGroupBitAll(1);
    // IsFallZoneLive answers 0 for zone 20 by a fixed test, so a change here must be made there as
    // well.
    RoomZoneSet::DisableZone(20, kRoom);
    RoomZoneSet::EnableZone(21, kRoom);

    InstallServices();
    // Guards against registering the hooks twice if Start runs again before Release has cleared
    // the member.
    if (hooksRegistered == 0) {
        // Rows of kind 1 are registered for this room, rows of kind 0 with -1 in place of a room.
        for (const cR320HookRow& r : kR320HookRows)
            RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, *r.hooks);
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR320] start (resume %d, checkpoint %d)\n", ResumeWord(0), ResumeWord(1));
}

void cR320::SetUpLayout()
{
    SetRoomCollisionParam(0, 37, -1);
    // A later call to ResetLayers turns this room's layers on again, so the line has its effect in
    // the stages before the gate.
    if (!F320(SCE_FLAG_R32A_BOSS_BEGIN))
        SetRoomLayerParamAll(0, kRoom32a);
    if (F320(SCE_FLAG_R325_GATE)) {
        SetClip(0.5f, 60000.0f);
        ResetLayers();
        LayoutA();
    }
    // Both this flag and the gate flag can be set. This block comes second, so LayoutB replaces
    // LayoutA in the later stage.
    if (F320(SCE_FLAG_R32A_FIGHT)) {
        SetClip(0.5f, 60000.0f);
        ResetLayers();
        LayoutB();
    }
    if (F320(SCE_FLAG_R32A_BOSS_BEGIN))
        RoomSaveCheckpoint(15, kRoom);
    EnemySetSetEnabled(12, 0);
    EnemySetSetEnabled(10, 0);
    // Collision 30 and 32 take turns: before the boss has been shown 32 is off, afterwards 30 is
    // off and 32 on.
    if (F320(SCE_FLAG_R323_SHOW_BOSS_END)) {
        SetRoomCollisionParam(0, 30, -1);
        SetRoomCollisionParam(1, 32, -1);
    } else {
        SetRoomCollisionParam(0, 32, -1);
    }
    SetRoomCollisionParam(F320(SCE_FLAG_R322_CLEAR), 31, -1);
    SetRoomCollisionParam(F320(SCE_FLAG_R323_CLOSE_AZUMAYA), 53, -1);
    // Set 2 is on only from the end of the boss's showing to the end of the pavilion fight.
    EnemySetSetEnabled(2, F320(SCE_FLAG_R323_SHOW_BOSS_END) && !F320(SCE_FLAG_R323_AZU_FIGHT_END) ? 1 : 0);
    if (F320(SCE_FLAG_R325_SHIP_END))
        EnemySetSetEnabled(14, 1);
    if (F320(SCE_FLAG_R325_LAND))
        for (int entry = kFirstEm0304; entry < kFirstEm0304 + 4; ++entry)
            SetPlacementHold(kEm0304, entry, 0, -1);
    // Set 20 is left alone during the water stage and switched off before and after it.
    if (!F320(SCE_FLAG_R325_WATER_IN) || F320(SCE_FLAG_R325_WATER_END))
        EnemySetSetEnabled(20, 0);
    if (F320(SCE_FLAG_R322_IN) && !F320(SCE_FLAG_R322_ZAKO_END))
        EnemySetSetEnabled(5, 1);
    skipFightEvents = 0;
    // Runs after the line that may enable set 5, so in this stretch the set ends up off. The
    // member makes FightEventsAllowed answer 0.
    if (F320(SCE_FLAG_R325_GATE) && !F320(SCE_FLAG_R32A_CK_EVENT)) {
        skipFightEvents = 1;
        EnemySetSetEnabled(5, 0);
    }
    SetRoomCollisionParam(0, 10, -1);
    SetPlacementHold(kEt0081, 40, 0, -1);
    // From the landing to the gate event the layers of kRoom325 are on and those of kRoom32b off.
    if (F320(SCE_FLAG_R325_LAND) && !F320(SCE_FLAG_R325_GATE_EV)) {
        SetRoomLayerParamAll(1, kRoom325);
        SetRoomLayerParamAll(0, kRoom32b);
    }
    if (F320(SCE_FLAG_R32A_FIGHT_END))
        SetPlacementHold(kEm0300, kBossEntry, 0, -1);
    for (int area = 20; area <= 23; ++area)
        SetRoomCameraTrackParam(0, area, kRoom);
    // Between the closing of the pavilion and the fall the player is put at a fixed point.
    if (F320(SCE_FLAG_R323_CLOSE_AZUMAYA) && !F320(SCE_FLAG_R323_FALL))
        ScenarioManager::PlacePlayer(D3DXVECTOR4(141.27f, 5.87f, 143.79f, 1.0f),
                                     D3DXVECTOR4(0.0f, 0.83147484f, 0.0f, 1.0f), 0, 1, 0);
}

void cR320::Update()
{
    // Triggers run before watchers, so a watcher sees the flags that a trigger has set in the same
    // frame.
    RunTriggerTable(*this, kTriggerTable);
    RunWatcherTable(*this, kWatchers);
    // Cleared last: what BlockEffects sets while the tables run holds for that pass and has to be
    // set anew in the next.
    blockEffects = 0;
}

void cR320::Release()
{
    GameFlags::ClearBits(kReleaseWord320, kReleaseBit320);
    // The hook is removed only if it is still this room's. One that was installed since then by
    // other code stays in place.
    if (RoomScriptStateWords().setPieceHook == SetPieceHook320)
        RoomScriptStateWords().setPieceHook = nullptr;
    if (OneKillReport::GetHandler() == cR320::OnOneKill)
        OneKillReport::SetHandler(nullptr);
    if (hooksRegistered != 0) {
        for (const cR320HookRow& r : kR320HookRows)
            UnregisterEventHooks(*r.hooks);
        hooksRegistered = 0;
    }
}

// ---- predicates

int cR320::BattleIdle()
{
    return IsBattleIdle();
}

int cR320::StructureDone()
{
    return RuinsGimmicks::AllSwitchesSet(Placed(kGm0323, kGaugeEntry));
}

int cR320::Sets5To7Cleared()
{
    // Once the three sets have been found cleared, the flag answers for them and they are not
    // asked again. The predicate sets that flag itself, so calling it can change the room's
    // progress.
    if (F320(SCE_FLAG_R322_ZAKO_END))
        return 1;
    if (IsEnemySetCleared(5) == 0 || IsEnemySetCleared(6) == 0 || IsEnemySetCleared(7) == 0)
        return 0;
    SetProgressFlag(SCE_FLAG_R322_ZAKO_END);
    return 1;
}

int cR320::Never()
{
    return 0;
}

int cR320::Set11Cleared()
{
    return IsEnemySetCleared(11);
}

// The pavilion's two state queries: its action word 1 (ready to close) and
// 2 (ready to break).
int cR320::PavilionQueryA()
{
    const cGameObj* pavilion = Placed(kGm0165, kPavilionEntry);
    return pavilion != nullptr && pavilion->action == 1 ? 1 : 0;
}

int cR320::PavilionQueryB()
{
    const cGameObj* pavilion = Placed(kGm0165, kPavilionEntry);
    return pavilion != nullptr && pavilion->action == 2 ? 1 : 0;
}

int cR320::Area40Or41()
{
    return TestSceneFlagKey(40, 1) != 0 || TestSceneFlagKey(41, 1) != 0 ? 1 : 0;
}

int cR320::ShipLeft()
{
    // Open between the two landing flags, while the player is in the area of key 42. The first
    // success ends verse 0 and sets the ship-end flag; later calls still return 1 but do not
    // repeat that.
    if (F320(SCE_FLAG_R325_LAND) || !F320(SCE_FLAG_R325_LAND_BEFORE) || TestSceneFlagKey(42, 1) == 0)
        return 0;
    if (!F320(SCE_FLAG_R325_SHIP_END)) {
        EndVerse(0);
        SetProgressFlag(SCE_FLAG_R325_SHIP_END);
    }
    return 1;
}

// bm0040 entry 20 or 22 broken (bit 1 of its state word) with its counter
// above 1.
int cR320::LanceStuck()
{
    if (TestSceneFlagKey(56, 1) == 0)
        return 0;
    // One of the two lances is enough. The mask tests a single bit, so action 2 or 3 passes and
    // action 1 or 4 does not; the counter must have reached 2.
    for (int entry : {20, 22})
        if (const cGameObj* lance = Placed(kBm0040, entry);
            lance != nullptr && (lance->action & 2) != 0 && lance->step > 1)
            return 1;
    return 0;
}

// The inner side of the two vertical planes through (275.8, 167.6) -
// (273.37, 205.03) and (273.37, 205.03) - (292.66, 215.13).
int cR320::WaterSide()
{
    cGameObj* p = PlayerObject();
    if (p == nullptr || TestSceneFlagKey(54, 1) == 0)
        return 0;
    const float x = p->Position().x, z = p->Position().z;
    // Signed distances on the ground plane; height is ignored. Example: at x 270, z 180, a is
    // about 4.99 and b about -20.6, so the result is 1. At x 280, z 180, a is about -4.99 and the
    // result is 0.
    const float a = -0.997899f * (x - 275.8f) - 0.064785f * (z - 167.6f);
    const float b = -0.463853f * (x - 273.37f) + 0.885912f * (z - 205.03f);
    return a >= 0.0f && b < 0.0f ? 1 : 0;
}

int cR320::BlockEffects()
{
    // Works through its side effect and answers 1 whatever the state. Update clears the member
    // after the tables have run.
    blockEffects = 1;
    return 1;
}

int cR320::FightEventsAllowed()
{
    return skipFightEvents == 0 ? 1 : 0;
}

int cR320::BossDown()
{
    // A boss that is not placed is not down, so the time before it appears is not taken for a
    // victory.
    const cGameObj* boss = Placed(kEm0300, kBossEntry);
    return boss != nullptr && boss->hp <= 0 ? 1 : 0;
}

// ---- placement callbacks

void cR320::OnStructureSpawn(cObj* object)
{
    // The flag test comes before the cast, which would accept an object of another kind without
    // notice. The other callbacks that cast do the same.
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* structure = static_cast<cGameObj*>(object);
    // Resume word 0 holding 1 means that the structure had been turned, so it spawns half a turn
    // round, at 180 degrees.
    if (ResumeWord(0) == 1)
        structure->Angles().y = 3.14159265f;
    // With the switches solved, lamp channels 10 to 13 are set to 0 on the new object.
    if (F320(SCE_FLAG_R322_TRANS_CLEAR))
        for (int channel = 10; channel <= 13; ++channel)
            RuinsGimmicks::SetLampChannel(structure, channel, 0);
}

void cR320::OnGaugeSpawn(cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0)
        RuinsGimmicks::SetTurnSpeed(static_cast<cGameObj*>(object), 7e-05f);
}

void cR320::OnWaterSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    static_cast<cGameObj*>(object)->SetPosRot(D3DXVECTOR4(315.777f, -59.15f, 184.51f, 1.0f),
                                              D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1);
    HwDebugPrint("[cR320] volume 2 linked to gm0325\n");
}

void cR320::OnBossSpawn(cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0)
        HwDebugPrint("[cR320] em0300 registered with its enemy set\n");
}

void cR320::OnLurkerSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    // Done for each lurker, before the wake test, so one that is not woken has the mesh flag
    // cleared as well.
    object->SetMeshFlag8(0);
    if (IsProgressFlagSet(kLurkerWakeFlag) == 0)
        return;
    if (em0304* lurker = AsEm0304(object)) {
        lurker->Wake();
        HwDebugPrint("[cR320] em0304 woken\n");
    }
}

void cR320::OnLurkerStartSpawn(cObj* object)
{
    if (IsProgressFlagSet(kLurkerStartFlag) == 0)
        return;
    if (em0304* lurker = AsEm0304(object)) {
        lurker->SetAction(cObj::kModeNormal, em0304::kActStart, 0, 0);
        HwDebugPrint("[cR320] em0304 entry 43 started\n");
    }
}

void cR320::OnFirstBossSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    // The yaw of 3.1067 is about 178 degrees, the same heading that OnBossPerchFrame uses. The
    // object is placed first and disabled afterwards.
    static_cast<cGameObj*>(object)->SetPosRot(D3DXVECTOR4(102.08f, -27.06f, 129.94f, 1.0f),
                                              D3DXVECTOR4(0.0f, 3.1067f, 0.0f, 1.0f), 1);
    // em00b0's Disable takes its parts with it.
    object->Disable();
    HwDebugPrint("[cR320] em00b0 placed, parts disabled\n");
}

void cR320::OnSecondBossSpawn(cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0)
        static_cast<cGameObj*>(object)->SetPosRot(D3DXVECTOR4(-10300.8f, -37000.0f, 200.9f, 1.0f),
                                                  D3DXVECTOR4(0.0f, 2.7925f, 0.0f, 1.0f), 1);
}

void cR320::OnPavilionFloorSpawn(cObj* object)
{
    // The floor's collision goes whether or not it is broken. The pieces break under the same flag
    // with which SetUpLayout changes collision 30 for 32.
    if (object != nullptr)
        object->DisableCollision();
    BreakOnceSet320(object, SCE_FLAG_R323_SHOW_BOSS_END);
}

void cR320::OnPavilionRoofSpawn(cObj* object)
{
    BreakOnceSet320(object, SCE_FLAG_R323_CLOSE_AZUMAYA);
}

void cR320::OnShipWreckSpawn(cObj* object)
{
    BreakOnceSet320(object, SCE_FLAG_R32A_BOSS_BEGIN);
}

void cR320::OnRaftSpawn(cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0 && F320(SCE_FLAG_R325_SHIP_END))
        static_cast<cGameObj*>(object)->SetAction(cObj::kModeNormal, 0, 0, 0);
}

void cR320::OnLiftSpawn(cObj* object)
{
    if (object != nullptr && (object->flags.load() & cObj::kFlagGameObj) != 0)
        static_cast<cGameObj*>(object)->SetAction(1, 0, 0, 0);
}

void cR320::OnPlateSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 || !F320(SCE_FLAG_R322_TRANS_CLEAR))
        return;
    // The callback receives the object without its entry number, so the number is found by
    // comparing the object with each placed plate. A plate outside this range is left as it
    // spawned.
    for (int i = 0; i < kSwitches; ++i)
        if (Placed(kGm01bc, i) == object)
            RuinsGimmicks::ResetPlate(static_cast<cGameObj*>(object), i);
}

// Until the switches are done each lamp spawns in its idle loop.
void cR320::OnLampSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 || F320(SCE_FLAG_R322_TRANS_CLEAR))
        return;
    static_cast<cGameObj*>(object)->PlayMotionFile("gm01bd.dat\\gm01bd_005.mot");
}

// ---- event hooks

void cR320::OnSoftEvent30Param(int, float, int value)
{
    // Value 1 turns camera track 5 on, 2 and 10 turn it off, and other values leave it as it is.
    if (value == 1)
        SetRoomCameraTrackParam(1, 5, kRoom);
    else if (value == 2 || value == 10)
        SetRoomCameraTrackParam(0, 5, kRoom);
}

void cR320::OnSoftEvent31Param(int, float, int value)
{
    // The sense is reversed: value 0 sets the flag to 1 and value 1 clears it. Other values leave
    // it unchanged.
    if (value == 0 || value == 1)
        softEventFlag = value == 0 ? 1 : 0;
}

void cR320::OnSoftEvent50Frame(EventHookContext context)
{
    if (EventHookArgs::GetCutNumber(context) == 0 && EventHookArgs::GetCutTime(context) == 0.0f)
        HwDebugPrint("[cR320] player pushed toward (375, 185) over 300 frames\n");
}

void cR320::OnEvent37Start(EventHookContext)
{
    em0300::EnterEventPose(OpeningRooms::FindPlaced(kEm0300, kBossEntry, kRoom));
    CameraManager::MainCamera().Reset(0.0f, 1);
}

void cR320::OnEvent37Frame(EventHookContext context)
{
    // A cut time of exactly 0 marks the first frame of a cut, so the part is attached once and not
    // in each frame.
    if (EventHookArgs::GetCutTime(context) != 0.0f)
        return;
    const int cut = EventHookArgs::GetCutNumber(context);
    if (cut == 47 || cut == 48)
        if (auto* p = dynamic_cast<pl0000*>(gPlayer))
            p->AttachCostumePart(cut == 47 ? 0 : 1, 1);
}

void cR320::OnEvent38Start(EventHookContext)
{
    cGameObj* boss = OpeningRooms::FindPlaced(kEm0300, kBossEntry, kRoom);
    ObjSetForEachMatch(kEm0300, kBossEntry, ReleaseHold320, -1);
    em0300::Leave(boss);
}

void cR320::OnSoftEvent31Start(EventHookContext)
{
    // Disabled at the start of event 0x31; OnBossPerchFrame poses the boss in the first frame of
    // cut 0 and enables it again.
    if (cGameObj* boss = Placed(kEm00b0, 10)) {
        boss->Disable();
        HwDebugPrint("[cR320] em00b0 parts disabled\n");
    }
}

void cR320::OnBossPerchFrame(EventHookContext context)
{
    // The setup is done once, at time 0 of the first cut. Repeating it would restart the motion
    // and call the effect again.
    if (EventHookArgs::GetCutNumber(context) != 0 || EventHookArgs::GetCutTime(context) != 0.0f)
        return;
    cGameObj* boss = Placed(kEm00b0, 10);
    if (boss == nullptr)
        return;
    constexpr float kYaw = 3.106686f, kAhead = 30.0f;
    constexpr int kPerchEffect = 60;
    // Action, motion and effect are set before Enable, so the boss does not come back in its old
    // pose.
    boss->OnCommand(0);
    boss->SetAction(0, 15, 2, 1);
    boss->PlayMotionFile("em00b0.dat\\em0100_029.mot");
    boss->groundFlag = 0;
    EspManager::CallEffectOnObject(kEm00b0, kPerchEffect, nullptr, boss, -1, nullptr, 0);
    boss->Enable();
    HwDebugPrint("[cR320] em00b0 perched: parts enabled\n");
    // The point lies 30 units ahead along the yaw. The sine is about 0.035 and the cosine about
    // -0.999, which puts x near 113.66 and z near 106.24.
    const D3DXVECTOR4 at(112.61f + kAhead * std::sin(kYaw), -42.39f, 136.22f + kAhead * std::cos(kYaw), 1.0f);
    boss->SetPosRot(at, D3DXVECTOR4(0.0f, kYaw, 0.0f, 1.0f), 1);
}

// The three em0080 of event 0x8d: their parts enabled and activated.
void cR320::OnEvent8dFrame(EventHookContext)
{
    // There is no test for the cut or its time, so this is repeated in each frame of the event. An
    // actor that appears late is therefore caught too, and a missing one is passed over.
    for (int i = 0; i < 3; ++i)
        if (cGameObj* e = OpeningRooms::FindActor(0, 0x8d, 0x20080, i)) {
            e->Enable();
            e->Activate();
        }
}
