/*
 * Runs one room's boss fight as a chain of progress flags: opening event, first stage, dive event,
 * final stage, end event and chapter end. Update drives it with a trigger table, whose rows tie
 * flags and predicates to tasks, and then a watcher table for effects and checkpoints. The flags
 * carry state between tasks, predicates and watchers, and Start reads them to tell a resumed fight
 * from a fresh one. Tasks play events and wait for them, while hooks registered in Start adjust
 * the boss, player and stage bit meanwhile. Release takes the hooks and the stage bit away again.
 */
#include "room/cR420.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/em0400.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleResults.h"
#include "scene/BattleServices.h"
#include "scene/BossCheckpoint.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"

namespace {

using R420 = cR420;

int F420(int n)
{
    return IsProgressFlagSet(n);
}

// Folds any nonzero value to 1, so callers can pass a flag test or a comparison straight in.
void Effect420(int group, int on)
{
    SetRoomEffectParam(on != 0 ? 1 : 0, group, -1);
}

// Null when there is no player and also when the player is of another class, because the pointer
// form of dynamic_cast yields null for both. Callers test the result before using it.
pl0000* Player420()
{
    return dynamic_cast<pl0000*>(gPlayer);
}

void Mount420()
{
    if (pl0000* p = Player420()) {
        p->AttachCostumePart(1, 1);
        p->EnterAction394();
    }
}

int PlayerBound420()
{
    const pl0000* p = Player420();
    return p != nullptr && p->IsInEnemyBoundAction() != 0 ? 1 : 0;
}

// Defeated, or at 1 hit point while the player holds an enemy.
int FinalBlowDue420(cGameObj* boss)
{
    return boss->IsDefeated() != 0 || (boss->hp == 1 && PlayerBound420() != 0) ? 1 : 0;
}

void Clip420(float nearClip, float farClip)
{
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(nearClip);
    camera.SetFar(farClip);
    // The qualified call names the cCameraFrustum member itself and bypasses any override, so the
    // far plane is handed over by both routes. Keep the two values equal.
    camera.cCameraFrustum::SetFar(farClip);
}

int PlayEvent420(int kind, int number)
{
    HwDebugPrint("[cR420] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

// A verse number without a row is skipped silently, and the battle state stays as it was.
void Verse420(int verse)
{
    if (const VerseRow* row = FindVerseRowByNumber(verse))
        StartVerseRow(row);
}

// The core flash and its 20-frame wait.
void CoreFlash420()
{
    HwDebugPrint("[cR420] core flash\n");
    ScenarioManager::Wait(20);
}

void FadeTrack160()
{
    SoundBgmFadeTrack(0, 160, 0.0f, 0.0f, -655350.0f, 0.0f);
}

constexpr int kSeaEffectsMax420 = 100;

// Every active object of the id, at most 100: deactivated and disabled.
void HideSeaEffects420(std::uint32_t id)
{
    for (int n = 0; n < kSeaEffectsMax420; ++n) {
        // The search starts afresh on each pass, so it is the deactivation below that lets the
        // next pass find a different object. The cap bounds the loop if an object should stay
        // findable, and it counts per id, not per call site.
        cObj* o = ObjManager::FindActiveById(id);
        if (o == nullptr)
            return;
        o->Deactivate();
        o->Disable();
    }
}

constexpr float kSeaScaleA = 7.0f, kSeaScaleB = 0.8f;
constexpr std::uint32_t kEventBlockMask420 = 0x80;

// Both events share the start and end hooks, which drop and restore the stage bit. They differ in
// the frame hook alone: 0x3d also swaps a costume part.
constexpr EventHooks kEvent3dHooks420{cR420::OnEvent3dStart, cR420::OnEvent3dFrame, nullptr, cR420::OnEventEnd};
constexpr EventHooks kEvent3eHooks420{cR420::OnEvent3dStart, cR420::OnEvent3eFrame, nullptr, cR420::OnEventEnd};
constexpr EventHooks kDiveHooks420{nullptr, cR420::OnDiveFrame, cR420::OnDiveParam, nullptr};

// These wrappers are constexpr because the tables below are constinit: a row that needed run-time
// setup would not compile.
template <auto kTask>
constexpr RoomScriptFunc T420()
{
    return RoomScript<kTask>();
}
template <auto kTest>
constexpr RoomPredicate P420()
{
    return RoomPredicateOf<kTest>();
}
template <auto kWatch>
constexpr RoomWatchFunc W420()
{
    return RoomWatchOf<kWatch>();
}
constexpr std::int32_t kNoF420 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kNoK420 = RoomTriggerRow::kNoKey;
constexpr std::int32_t kNoP420 = RoomTriggerRow::kNoPoint;
// Rows with this value run tasks that do not call EndScriptControl. The tasks of the other rows
// finish with that call, so changing a row's control value means changing the end of its task too.
constexpr std::uint32_t kNoCtl420 = RoomTriggerRow::kNoControl;
constexpr std::uint32_t kHeldNear420 = ObjSetRule::kAlwaysNear | ObjSetRule::kHeld;

} // namespace

// Rows follow the fight in order, and each names as its first flag one that an earlier row or task
// raises. The second row hangs on SCE_FLAG_BEGIN_EV_END, which TaskStartEvent sets only after its
// event and warp. The last two tasks both hang on SCE_FLAG_BOSS_FINAL_BEGIN, so the boss end does
// not depend on the final blow row having fired.
constinit const RoomTriggerRow cR420::kTriggers[] = {
    {kNoF420, R420::SCE_FLAG_BEGIN_EV, nullptr, kNoK420, R420::SCE_FLAG_BEGIN_EV, T420<&R420::TaskStartEvent>(), 0, kNoP420},
    {R420::SCE_FLAG_BEGIN_EV_END, R420::SCE_FLAG_BOSS_1_BEGIN, nullptr, kNoK420, R420::SCE_FLAG_BOSS_1_BEGIN,
     T420<&R420::TaskFightBegin>(), 0, kNoP420},
    {R420::SCE_FLAG_BOSS_1_BEGIN, R420::SCE_FLAG_BOSS_INTO_SEA_EV, P420<&R420::DiveReady>(), kNoK420,
     R420::SCE_FLAG_BOSS_INTO_SEA_EV, T420<&R420::TaskDive>(), 0x40000000u, kNoP420},
    {R420::SCE_FLAG_BOSS_INTO_SEA_EV, R420::SCE_FLAG_BOSS_FINAL_BEGIN, P420<&R420::DiveReady>(), kNoK420,
     R420::SCE_FLAG_BOSS_FINAL_BEGIN, T420<&R420::TaskFinalBegin>(), kNoCtl420, kNoP420},
    {R420::SCE_FLAG_BOSS_FINAL_BEGIN, R420::SCE_FLAG_BOSS_FINAL_ACT, P420<&R420::FinalBlow>(), kNoK420,
     R420::SCE_FLAG_BOSS_FINAL_ACT, T420<&R420::TaskFinalBlow>(), kNoCtl420, kNoP420},
    {R420::SCE_FLAG_BOSS_FINAL_BEGIN, R420::SCE_FLAG_BOSS_END, P420<&R420::BossDefeated>(), kNoK420, R420::SCE_FLAG_BOSS_END,
     T420<&R420::TaskBossEnd>(), 0, kNoP420},
    {kNoF420, kNoF420, nullptr, RoomTriggerRow::kEnd, kNoF420, nullptr, 0, kNoP420},
};
// The extra one is the closing kEnd row. Adding a trigger means raising kTriggerRows as well, or
// the build stops here.
static_assert(sizeof(cR420::kTriggers) / sizeof(RoomTriggerRow) == cR420::kTriggerRows + 1);

constinit const RoomTriggerTable cR420::kTriggerTable{cR420::kTriggers, RoomTriggerRow::kNoFlag, RoomTriggerRow::kNoFlag,
                                                     nullptr, "cR420"};

constinit const RoomWatcherRow cR420::kWatchers[] = {
    {W420<&R420::WatchBossEffects>(), R420::SCE_FLAG_BOSS_1_BEGIN, kNoF420},
    {W420<&R420::WatchCheckpoint>(), R420::SCE_FLAG_BOSS_1_BEGIN, kNoF420},
    {nullptr, kNoF420, kNoF420},
};
static_assert(sizeof(cR420::kWatchers) / sizeof(RoomWatcherRow) == cR420::kWatcherRows + 1);

// The boss row is the only one with a spawn callback; OnBossSpawn places the boss and ties it to
// enemy set 0. Its hold is what Start lifts when a fight is resumed.
constinit const ObjSetRule cR420::kPlacementRules[] = {
    {kRoom, 0x10011, 0, nullptr, -1, -1, kHeldNear420},
    {kRoom, kEm0400, kBossEntry, cR420::OnBossSpawn, -1, -1, kHeldNear420},
    {kRoom, 0xb0075, 10, nullptr, -1, -1, kHeldNear420},
    {kRoom, 0x6121b, 0, nullptr, -1, -1, kHeldNear420},
    {-1, 0, 0, nullptr, -1, -1, 0},
};

// Set 0 names 2306 in both columns, so its flags never hold.
constinit const EnemySetGroupCondition cR420::kEnemySetRows[] = {
    {0, 0, R420::SCE_FLAG_BEGIN_EV_END, R420::SCE_FLAG_BEGIN_EV_END, 0x80000000u, nullptr},
    {EnemySetGroupCondition::kEnd, 0, -1, -1, 0, nullptr},
};

void cR420::RegisterFlagNames()
{
    SceneFlagRegisterName(SCE_FLAG_MISSION_START, "SCE_FLAG_MISSION_START");
    SetPhaseGroup(0);
    SceneFlagRegisterName(SCE_FLAG_BEGIN_EV, "SCE_FLAG_BEGIN_EV");
    SceneFlagRegisterName(SCE_FLAG_BEGIN_EV_END, "SCE_FLAG_BEGIN_EV_END");
    SetPhaseGroup(1);
    SceneFlagRegisterName(SCE_FLAG_BOSS_1_BEGIN, "SCE_FLAG_BOSS_1_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_BOSS_FIRST_SUMMON, "SCE_FLAG_BOSS_FIRST_SUMMON");
    SetPhaseGroup(2);
    SceneFlagRegisterName(SCE_FLAG_BOSS_INTO_SEA_EV, "SCE_FLAG_BOSS_INTO_SEA_EV");
    SetPhaseGroup(3);
    SceneFlagRegisterName(SCE_FLAG_BOSS_FINAL_BEGIN, "SCE_FLAG_BOSS_FINAL_BEGIN");
    SceneFlagRegisterName(SCE_FLAG_BOSS_FINAL_ACT, "SCE_FLAG_BOSS_FINAL_ACT");
    SetPhaseGroup(4);
    SceneFlagRegisterName(SCE_FLAG_BOSS_END, "SCE_FLAG_BOSS_END");
    SceneFlagRegisterName(SCE_FLAG_MISSION_END, "SCE_FLAG_MISSION_END");
}

cGameObj* cR420::Boss()
{
    return OpeningRooms::FindPlaced(kEm0400, kBossEntry, kRoom);
}

// ---- the slots

// Start. In: the fight's flags. Out: the effect groups of the stage the
// fight is in, the boss's hold released and the player mounted again when
// the fight is resumed, the camera's planes, the stage bit and the dive's
// soft event requested.
void cR420::Start()
{
    SetProgressFlag(SCE_FLAG_MISSION_START);
    const int fighting = F420(SCE_FLAG_BOSS_1_BEGIN);
    // Kept beyond Start because DiveReady reads it as a bypass, and TaskDive later sets it to 1 in
    // a fresh fight too.
    resumed = fighting != 0 ? 1 : 0;
    Effect420(8, 0);
    // A fresh start gives groups 1 and 3 on, 2 and 4 off; a resumed fight gives the reverse. These
    // are starting values: during the fight WatchBossEffects sets groups 1, 2 and 8 again.
    Effect420(1, !fighting);
    Effect420(3, !fighting);
    Effect420(2, fighting);
    Effect420(4, fighting);
    EnemySetSetEnabled(0, 0);
    if (fighting != 0)
        SetPlacementHold(kEm0400, kBossEntry, 0, kRoom);
    seaCounter = 0;
    Clip420(0.2f, 8000.0f);
    if (fighting != 0) {
        if (pl0000* p = Player420()) {
            p->AttachCostumePart(1, 1);
            // Once the final blow flag is up the player gets the costume part but is not put back
            // into the action, unlike in Mount420.
            if (!F420(SCE_FLAG_BOSS_FINAL_ACT))
                p->EnterAction394();
        }
    }
    GameFlags::SetBits(kFlagWord, kStageBit);
    SetBattleStateFlag4(1);
    EventManager::RequestEvent(1, 1);
    // Guards against registering the hooks twice if Start runs again before Release. The kind and
    // number given here must match the PlayEvent420 calls: (0, 0x3d), (0, 0x3e) and (1, 1).
    if (hooksRegistered == 0) {
        RegisterEventHooks(0, -1, 0x3d, kEvent3dHooks420);
        RegisterEventHooks(0, -1, 0x3e, kEvent3eHooks420);
        RegisterEventHooks(1, kRoom, 1, kDiveHooks420);
        hooksRegistered = 1;
    }
    HwDebugPrint("[cR420] start (resumed %d)\n", resumed);
}

void cR420::Update()
{
    // Triggers go first, so a flag raised in that pass is already visible to the watchers in the
    // same update.
    RunTriggerTable(*this, kTriggerTable);
    RunWatcherTable(*this, kWatchers);
}

void cR420::Release()
{
    GameFlags::ClearBits(kFlagWord, kStageBit);
    if (hooksRegistered != 0) {
        UnregisterEventHooks(kEvent3dHooks420);
        UnregisterEventHooks(kEvent3eHooks420);
        UnregisterEventHooks(kDiveHooks420);
        hooksRegistered = 0;
    }
}

// ---- predicates

int cR420::DiveReady()
{
    cGameObj* boss = Boss();
    // Gates both the dive and the start of the final stage. With resumed set, finding the boss is
    // enough; otherwise its first stage must be done. TaskDive sets resumed, so the final stage
    // does not have to ask about the first stage again.
    return boss != nullptr && (resumed != 0 || em0400::IsFirstStageDone(boss) != 0) ? 1 : 0;
}

int cR420::FinalBlow()
{
    cGameObj* boss = Boss();
    return boss != nullptr && FinalBlowDue420(boss) != 0 ? 1 : 0;
}

int cR420::BossDefeated()
{
    cGameObj* boss = Boss();
    return boss != nullptr && boss->IsDefeated() != 0 ? 1 : 0;
}

// ---- tasks

void cR420::TaskStartEvent(int)
{
    PlayEvent420(0, 0x3d);
    // The yaw of 0.34906584 is 20 degrees in radians. The warp comes after the event has finished,
    // so the event cannot move the player away again.
    if (cPlayerView* p = MainPlayerView())
        p->WarpToIdle(D3DXVECTOR4(3.67f, 2.86f, -88.15f, 1.0f), D3DXVECTOR4(0.0f, 0.34906584f, 0.0f, 1.0f), 1, 1, 1,
                      1, 1);
    // Set last, because the row for the fight waits on this flag.
    SetProgressFlag(SCE_FLAG_BEGIN_EV_END);
    HwDebugPrint("[cR420] event bit block word 47 mask 0x%x\n", kEventBlockMask420);
    ScenarioManager::EndScriptControl(0);
}

void cR420::TaskFightBegin(int)
{
    // The spawn has to come before ResumeCheckpoint below, which gets the boss through Boss().
    // Enable undoes the Disable that the event's frame hook applies to the boss.
    if (cObj* boss = SpawnSetObjectAndWait(kEm0400, kBossEntry, kRoom))
        boss->Enable();
    Mount420();
    Verse420(0);
    SoundPause(1, 0, 128);
    SoundBgmPlay(0, 160, 0);
    if (F420(kResumeMarker))
        em0400::ResumeCheckpoint(Boss());
    HwDebugPrint("[cR420] fight begins\n");
    ScenarioManager::EndScriptControl(0);
}

void cR420::TaskDive(int)
{
    Mount420();
    SoundPause(1, 0, 128);
    Verse420(0);
    SpawnSetObjectAndWait(kEm0400, kBossEntry, kRoom);
    // Active objects of these ids are put away before the event, whose frame hook searches for the
    // same two ids and brings one back at its own scale.
    for (std::uint32_t id : {kEt0062, kEt0072})
        HideSeaEffects420(id);
    PlayEvent420(1, 1);
    if (pl0000* p = Player420()) {
        p->Detach(0);
        // The warp precedes the snapshot, and the action is entered last, from the new place.
        WarpPlayerToJump(0);
        p->SnapshotWorld();
        p->EnterAction394();
    }
    CameraManager::MainCamera().Reset(0.0f, 1);
    em0400::EnterFinalForm(Boss(), 0);
    // Lets DiveReady pass for the final stage row as soon as the boss is found.
    resumed = 1;
    ScenarioManager::EndScriptControl(0);
}

void cR420::TaskFinalBegin(int)
{
    if (cPlayerView* p = MainPlayerView())
        p->SnapshotWorld();
    Effect420(1, 0);
    Effect420(3, 0);
    Effect420(2, 1);
    Effect420(4, 1);
    if (pl0000* p = Player420())
        p->EnterAction394();
    cGameObj* boss = Boss();
    em0400::EnterFinalForm(boss, 0);
    // The last EnterFinalForm call decides the outcome. With both markers set it is passed 1. With
    // kResumeMarker alone, ResumeCheckpoint restores the boss first and the form is then entered
    // again with 0. With neither marker it is passed 0.
    if (F420(kResumeMarker)) {
        if (F420(kResumeFinal)) {
            em0400::EnterFinalForm(boss, 1);
        } else {
            em0400::ResumeCheckpoint(boss);
            em0400::EnterFinalForm(boss, 0);
        }
    } else {
        em0400::EnterFinalForm(boss, 0);
    }
    SoundResume(1);
    SoundPause(1, 0, 105);
    FadeTrack160();
    SoundBgmPlay(0, 162, 0);
    ScenarioManager::SetDebugCaption("最終形態", 300);
}

void cR420::TaskFinalBlow(int)
{
    if (cGameObj* boss = Boss())
        boss->flags.fetch_and(~cObj::kFlagTargetable);
    SoundResume(1);
    SoundPause(1, 0, 211);
    FadeTrack160();
    HwDebugPrint("[cR420] final blow\n");
}

void cR420::TaskBossEnd(int)
{
    CoreFlash420();
    BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    // The player leaves the riding action before the end event plays, and the chapter end is
    // requested only once that event is over.
    if (pl0000* p = Player420())
        p->LeaveAction394();
    PlayEvent420(0, 0x3e);
    SceneManager::RequestChapterEnd();
    HwDebugPrint("[cR420] boss end: chapter end requested\n");
    ScenarioManager::EndScriptControl(0);
}

// ---- watchers

void cR420::WatchBossEffects()
{
    cGameObj* boss = Boss();
    if (boss == nullptr || gPlayer == nullptr)
        return;
    // Once the summon flag is set, group 8 stays on (and 1 off) until the
    // dive, whether the boss swims or not.
    if (em0400::IsSwimming(boss) != 0) {
        // Counts consecutive swimming updates; a single update without swimming resets it. The
        // flag goes up on update kSeaLimit + 1, and the clamp then keeps the counter from growing
        // further. The flag itself is not cleared here when the boss stops swimming.
        if (++seaCounter > kSeaLimit) {
            seaCounter = kSeaLimit;
            SetProgressFlag(SCE_FLAG_BOSS_FIRST_SUMMON);
        }
    } else {
        seaCounter = 0;
    }
    const int summoned = F420(SCE_FLAG_BOSS_FIRST_SUMMON);
    // While the boss swims but the summon flag is still down, groups 1 and 8 keep their previous
    // values. Otherwise they are opposites: summoned 0 gives 1 on and 8 off, summoned 1 the
    // reverse.
    if (summoned != 0 || em0400::IsSwimming(boss) == 0) {
        Effect420(1, summoned == 0 ? 1 : 0);
        Effect420(8, summoned);
    }
    // Must follow the block above, since it overrides both groups once the dive flag is set.
    if (F420(SCE_FLAG_BOSS_INTO_SEA_EV)) {
        Effect420(1, 0);
        Effect420(8, 0);
    }
    // Evaluated anew each time: at 1 hit point the group goes off while the player holds an enemy,
    // and comes back on if the hold ends without a defeat.
    Effect420(2, F420(SCE_FLAG_BOSS_FINAL_BEGIN) && FinalBlowDue420(boss) == 0);
}

// The checkpoint word is save data: BossCheckpoint::Checked takes a value
// above 6 as none.
void cR420::WatchCheckpoint()
{
    if (Boss() == nullptr || F420(kResumeFinal))
        return;
    const std::uint32_t checkpoint = BossCheckpoint::Checked();
    if (checkpoint == 0)
        return;
    int changed = 0;
    // Checkpoint 1 sets only kResumeMarker; a later 2 adds kResumeFinal, and a direct jump to 2
    // sets both with one save. Seeing 1 again changes nothing, so at most two saves follow from
    // these markers.
    if (!F420(kResumeMarker)) {
        SetProgressFlag(kResumeMarker);
        ClearProgressFlag(SCE_FLAG_BOSS_1_BEGIN);
        ClearProgressFlag(SCE_FLAG_BOSS_FIRST_SUMMON);
        changed = 1;
    }
    if (checkpoint != 1) {
        SetProgressFlag(kResumeFinal);
        changed = 1;
    }
    if (changed == 0)
        return;
    // The stage flags are down while RoomSaveCheckpoint runs and are raised again afterwards so
    // the current fight carries on. SCE_FLAG_BOSS_1_BEGIN is lowered only when kResumeMarker is
    // new; on a later step from 1 to 2 it stays up during the save.
    ClearProgressFlag(SCE_FLAG_BOSS_FINAL_BEGIN);
    RoomSaveCheckpoint(1, kRoom);
    SetProgressFlag(SCE_FLAG_BOSS_1_BEGIN);
    SetProgressFlag(SCE_FLAG_BOSS_FIRST_SUMMON);
    if (F420(kResumeFinal))
        SetProgressFlag(SCE_FLAG_BOSS_FINAL_BEGIN);
    HwDebugPrint("[cR420] checkpoint %u: resume%s\n", checkpoint, F420(kResumeFinal) ? " into the final form" : "");
}

// ---- placement and event hooks

void cR420::OnBossSpawn(cObj* object)
{
    // The flag test must come before the static_cast, which does no checking of its own.
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* boss = static_cast<cGameObj*>(object);
    boss->SetPosRot(D3DXVECTOR4(-2.34f, 0.0f, 61.0f, 1.0f), D3DXVECTOR4(0.0f, 3.1415927f, 0.0f, 1.0f), 1);
    EnemySetAttach(0, boss);
}

void cR420::OnEvent3dStart(EventHookContext)
{
    GameFlags::ClearBits(kFlagWord, kStageBit);
}

void cR420::OnEvent3dFrame(EventHookContext context)
{
    OnEvent3eFrame(context);
    // Time zero marks the start of a cut, so the swap happens there and not on every frame. Cut 45
    // passes 0 for the part and cut 46 passes 1 again.
    if (EventHookArgs::GetCutTime(context) != 0.0f)
        return;
    const int cut = EventHookArgs::GetCutNumber(context);
    if (cut == 45 || cut == 46)
        if (pl0000* p = Player420())
            p->AttachCostumePart(cut == 45 ? 0 : 1, 1);
}

void cR420::OnEvent3eFrame(EventHookContext)
{
    // Repeated on every frame, so the placed boss stays disabled even if something enables it
    // during the event.
    if (cGameObj* boss = Boss())
        boss->Disable();
}

void cR420::OnEventEnd(EventHookContext)
{
    GameFlags::SetBits(kFlagWord, kStageBit);
}

void cR420::OnDiveFrame(EventHookContext)
{
    const bool second = gGameProgress.variantClass == 1;
    cGameObj* a = second ? OpeningRooms::FindPlaced(kEt0072, ObjSetRule::kAnyNumber, -1) : nullptr;
    cGameObj* b = second ? OpeningRooms::FindPlaced(kEt0075, ObjSetRule::kAnyNumber, -1) : nullptr;
    // Each object falls back on its own: if variant class 1 finds only one of its placed pair, the
    // other still comes from the event's actors.
    if (a == nullptr)
        a = OpeningRooms::FindActor(1, 1, static_cast<int>(kEt0062), 0);
    if (b == nullptr)
        b = OpeningRooms::FindActor(1, 1, static_cast<int>(kEt0065), 0);
    if (a != nullptr) {
        a->Scale() = D3DXVECTOR4(kSeaScaleA, kSeaScaleA, kSeaScaleA, 1.0f);
        a->Enable();
        a->Activate();
        a->SetMeshFlag8(0);
    }
    if (b != nullptr)
        b->Scale() = D3DXVECTOR4(kSeaScaleB, kSeaScaleB, kSeaScaleB, 1.0f);
}

void cR420::OnDiveParam(int, float, int value)
{
    // Takes the actor of event (1, 1), the pair TaskDive plays, and not the placed boss that
    // Boss() returns. The first two hook arguments are ignored.
    em0400::OnDiveCode(OpeningRooms::FindActor(1, 1, static_cast<int>(kEm0400), 0), value);
}
