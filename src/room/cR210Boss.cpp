// Room 0x210's gate, old area and wind boss (0x214): trigger rows 25-31,
// watcher rows 25-27, the spawn callbacks and the hooks of events 46, 47.

#include "room/cR210.h"

#include "enemy/em0200.h"
#include "enemy/em1010/Em1010Names.h"
#include "event/EventHookArgs.h"
#include "event/EventPlayer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "player/side/pl0045/pl0045.h"
#include "scene/BattleEntries.h"
#include "scene/BattleServices.h"
#include "state/GameProgress.h"
#include "scene/PrologueServices.h"
#include "scene/RestartPoints.h"
#include "scene/RoomIntro.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"
#include "ui/ViewerUi.h"
#include "room/MenuRoomFades.h"

namespace {

using R = cR210;

// Runs the gate warp into the old area, the events there, and the boss's entry, battle and finish.
// The Task methods are scripts that block in Wait and PlayRoomEvent, and progress flags carry
// state from one to the next. WatchBossRestart marks how far the battle has come, and
// TaskBossBattle reads those marks on a continue. TaskBossBattle sets a finish flag when the boss
// ends, TaskBossFinish plays the closing events, and the spawn callbacks choose poses and restart
// values from progress flags.
int FB210(int n)
{
    return IsProgressFlagSet(n);
}

void EndControlB210()
{
    ScenarioManager::EndScriptControl(0);
}

void CostumePartB210(int mode)
{
    if (auto* p = dynamic_cast<pl0000*>(gPlayer))
        p->AttachCostumePart(mode, 1);
}

// Callback for OnEvent46Start's walk over the object set. The flag test must come before the
// static_cast, which makes no check of its own.
void SetValue0B210(cObj* o)
{
    if (o != nullptr && (o->flags.load() & cObj::kFlagGameObj) != 0)
        static_cast<cGameObj*>(o)->OnCommand(0);
}

constexpr float kPiB210 = 3.14159265f;
constexpr int kEventKind0Word210 = 2;
constexpr std::uint32_t kEventKind0Bit210 = 0x40000000u;
constexpr std::uint32_t kBossMarkBit210 = 0x40;

} // namespace

// Yields 1 until TaskBossFinish sets finishStarted as its first step, and 0 from then on.
int cR210::FinishNotStarted()
{
    return finishStarted == 0 ? 1 : 0;
}

// Hides the warp behind a fade: black comes up over 30 and holds, the wait of 90 outlasts it, and
// the player moves after that.
void cR210::TaskGateWarp(int)
{
    BringOut(kGm03a2, ObjSetRule::kAnyNumber);
    BringOut(kGm03a3, ObjSetRule::kAnyNumber);
    SoundPlaySe("gm03a2", 1);
    const int fade =
        cFadeManager::Set(0, 0, MenuRoomFades::kBlack, 30, cFadeManager::kHold, 0, MenuRoomFades::kTable, -1);
    ScenarioManager::Wait(90);
    WarpPlayerToJump(7);
    for (int group : {2, 22, 31})
        SetRoomEffectParam(1, group, -1);
    if (fade != 0)
        cFadeManager::Set(fade, MenuRoomFades::kBlack, 0, 180, 0, 0, MenuRoomFades::kTable, -1);
    // A skipped event cuts the fade in short.
    if (PlayRoomEvent(1, 53) == 1 && fade != 0)
        cFadeManager::Set(fade, MenuRoomFades::kBlack, 0, 0, 0, 0, MenuRoomFades::kTable, -1);
    ScriptEndControl(0);
    ScenarioManager::Wait(30);
    ShowAreaTitle(13);
    EndControlB210();
}

void cR210::TaskOldAreaIn(int)
{
    for (int group : {2, 22, 31})
        SetRoomEffectParam(1, group, -1);
    BringOut(kGm0240, ObjSetRule::kAnyNumber);
    BringOut(kEs0003, 0);
    // The child stands 0.55 in z from where WatchOldArea pins the es0003 actor (-758.08 against
    // -757.53), so move the two together.
    if (cGameObj* child = BringOut(kPl0045, 6)) {
        child->Position() = D3DXVECTOR4(-1133.86f, 0.95f, -758.08f, 1.0f);
        child->SetAction(cObj::kModeNormal, 6, 0, 0);
        child->Enable();
        child->Activate();
        child->SetMeshFlag40000On();
    }
}

void cR210::TaskZuveEvent(int)
{
    KillRoomEffects(6);
    PlayScriptStartEffect();
    PlayRoomEvent(0, 45);
    SceneManager::RequestChapterEnd();
    HwDebugPrint("[cR210] chapter end requested (chapter record)\n");
    EndControlB210();
}

void cR210::TaskEmpty(int)
{
}

void cR210::TaskBossEntry(int)
{
    SetRoomEffectParam(1, 30, -1);
    SetRoomFlagAll(1, kAirportRoom);
    // The boss must be in place before event 46, whose start hook sends a command to the placed
    // em0200 of entry 9.
    BringOut(kEm0200, 9);
    BattleStartCueEnd();
    SetRoomIntro(1);
    RoomIntro::Hold();
    KillRoomEffects(6);
    PlayRoomEvent(0, 46);
    SetProgressFlag(SCE_FLAG_R214_BOSS_ENTRY_EV_END);
    HwDebugPrint("[cR210] boss entry\n");
    EndControlB210();
}

// Starts the fight fresh or at a marked stage, then waits for the boss to end. Without marks the
// boss keeps its spawn state, with A alone it restarts at stage A, and with both marks at stage B.
// B is tested inside A because WatchBossRestart sets A whenever it sets B.
void cR210::TaskBossBattle(int)
{
    SetRoomIntro(1);
    RoomIntro::Hold();
    cGameObj* boss = BringOut(kEm0200, 9);
    if (FB210(SCE_FLAG_BOSS_RESTART_A)) {
        if (FB210(SCE_FLAG_BOSS_RESTART_B))
            em0200::RestartAtStageB(boss);
        else
            em0200::RestartAtStageA(boss);
    }
    RoomEffect(6, 6);
    BattleResultSeqStart(30);
    CostumePartB210(1);
    HwDebugPrint("[cR210] mark word 47 bit 0x%x\n", kBossMarkBit210);
    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    if (FB210(SCE_FLAG_BOSS_RESTART_A))
        ScenarioManager::PlacePlayer(D3DXVECTOR4(-1237.81f, 54.94f, -746.35f, 1.0f), zero, 0, 1, 0);
    else
        ScenarioManager::PlacePlayer(D3DXVECTOR4(-1235.98f, 55.0f, -691.7f, 1.0f),
                                     D3DXVECTOR4(0.0f, -kPiB210, 0.0f, 1.0f), 0, 1, 0);
    HwDebugPrint("[cR210] boss battle (restart %s)\n",
                 FB210(SCE_FLAG_BOSS_RESTART_B) ? "B" : FB210(SCE_FLAG_BOSS_RESTART_A) ? "A" : "none");
    ScriptEndControl(0);
    // The boss is fetched again every frame.
    for (cGameObj* b; (b = Placed(kEm0200, 9)) != nullptr && em0200::EndWord(b) == 0;)
        ScenarioManager::Wait(1);
    // Reached also when the boss is no longer placed, since the loop ends on null as well as on a
    // set end word.
    SetProgressFlag(SCE_FLAG_R214_BOSS_FINISH_EVENT);
    EndControlB210();
}

// TaskBossFinish. In: the room's boss-began-at-start field. Out: events
// 47, 193 and 194 (a skip skips the rest) with flags 1593-1595 set either
// way, and the chapter end requested unless the room started inside the
// battle.
void cR210::TaskBossFinish(int)
{
    finishStarted = 1;
    SetRoomEffectParam(0, 30, -1);
    em0200::ResetParts(BringOut(kEm0200, 9));
    for (int group : {31, 30, 2})
        SetRoomEffectParam(0, group, -1);
    KillRoomEffects(6);
    // Stays open across the three events, so the matching stop must be reached on a skip too. That
    // is why a skip is carried in a variable and not handled by a return.
    StartEventPlayerCounter();
    SetProgressFlag(SCE_FLAG_R214_BOSS_FINISH_EVENT00);
    int skipped = PlayRoomEvent(0, 47) == 1 ? 1 : 0;
    SetProgressFlag(SCE_FLAG_R214_BOSS_FINISH_EVENT01);
    if (skipped == 0)
        skipped = PlayRoomEvent(0, 193) == 1 ? 1 : 0;
    SetProgressFlag(SCE_FLAG_R214_BOSS_FINISH_EVENT02);
    if (skipped == 0)
        PlayRoomEvent(0, 194);
    StopEventPlayerCounter();
    if (bossBeganAtStart == 0) {
        BattleResultSeqSetFlag4();
        BattleResultSeqSetFlags();
        SceneManager::RequestChapterEnd();
        HwDebugPrint("[cR210] boss finish: chapter end requested\n");
    } else {
        HwDebugPrint("[cR210] boss finish: continued battle, no chapter end\n");
    }
    ScenarioManager::Wait(300);
    EndControlB210();
}

// ---- watchers

void cR210::WatchOldArea()
{
    cGameObj* actor = Placed(kEs0003, 0);
    if (actor == nullptr)
        return;
    // The motion its spawn started, one frame (our reading: the prop has no
    // step of its own, and this watcher holds it every frame).
    actor->StepScriptMotion();
    // Replaces the pose that OnOldAreaActorSpawn gave, so a move made elsewhere lasts until the
    // next call. The yaw of 2.094395 is 120 degrees.
    actor->Position() = D3DXVECTOR4(-1133.86f, 0.95f, -757.53f, 1.0f);
    actor->Angles() = D3DXVECTOR4(0.0f, 2.094395f, 0.0f, actor->Angles().w);
    cGameObj* child = Placed(kPl0045, 6);
    if (child == nullptr)
        return;
    // While this bit is set the pair is hidden. Otherwise both are enabled again on each call,
    // which undoes a Disable made elsewhere.
    const bool event = (GameFlags::Get(kEventKind0Word210) & kEventKind0Bit210) != 0;
    for (cGameObj* o : {actor, child}) {
        if (event)
            o->Disable();
        else
            o->Enable();
    }
}

// WatchBossRestart. In: the boss stage word (em0200 writes 1, then 4), the
// restart marks. Out: a new mark set, then restart point 16 recorded with
// SCE_FLAG_R214_BOSS_BEGIN clear in the snapshot, so that a continue runs
// the boss-battle row again at the marked stage.
void cR210::WatchBossRestart()
{
    // B is the last mark, so once it is set nothing remains to record.
    if (FB210(SCE_FLAG_BOSS_RESTART_B))
        return;
    const int stage = em0200::StageWord();
    if (stage == 0)
        return;
    // Limits the save to calls that add a mark. At stage 1 without marks, A is set and saved; the
    // next call finds A set, leaves this at 0 and returns. If the last stage is the first one
    // seen, A and B are set together with a single save.
    int marked = 0;
    if (!FB210(SCE_FLAG_BOSS_RESTART_A)) {
        SetProgressFlag(SCE_FLAG_BOSS_RESTART_A);
        marked = 1;
    }
    if (stage == kBossStageLast) {
        SetProgressFlag(SCE_FLAG_BOSS_RESTART_A);
        SetProgressFlag(SCE_FLAG_BOSS_RESTART_B);
        marked = 1;
    }
    if (marked == 0)
        return;
    // The live flag is cleared just for the save and put back at once. A return between these
    // lines would leave the running battle marked as not begun.
    ClearProgressFlag(SCE_FLAG_R214_BOSS_BEGIN);
    const int saved = RoomSaveCheckpoint(kBossRestartPoint, kRoom);
    SetProgressFlag(SCE_FLAG_R214_BOSS_BEGIN);
    HwDebugPrint("[cR210] boss stage %d: restart point %d %s\n", stage, kBossRestartPoint,
                 saved != 0 ? "saved" : "missing");
}

// ---- spawn callbacks

void cR210::OnChildSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* child = static_cast<cGameObj*>(object);
    // The mesh flag is off between the end of the find event and the clearing of the gate, and on
    // before and after that span.
    if (!FB210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END) || FB210(SCE_FLAG_R213_GATE_CLEAR))
        child->SetMeshFlag40000On();
    else
        child->SetMeshFlag40000Off();
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 p = gPlayer->Position();
        child->Position() = D3DXVECTOR4(p.x - 0.5f, p.y, p.z + 0.5f, p.w);
    }
    // While the find scene has begun but not ended, the child is moved 10 further and hidden. With
    // the player at z 20 it is first put at 20.5, then at 30.5.
    if (FB210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN) && !FB210(SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END)) {
        child->Position().z += 10.0f;
        child->Disable();
    }
}

// Gives a new spirit the state that TaskSpiritAppear leaves after event 89: no grab, the same
// pose, command 12. Before that event's flag is set, the spirit keeps its spawn state.
void cR210::OnSpiritSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0 ||
        !FB210(SCE_FLAG_R213_REITAI_BEGIN_EV_END))
        return;
    auto* spirit = static_cast<cGameObj*>(object);
    Em1010Names::ReleaseGrab(spirit);
    spirit->Position() = D3DXVECTOR4(-500.0f, -5.0f, -426.0f, 1.0f);
    spirit->Angles() = D3DXVECTOR4(0.0f, kPiB210, 0.0f, spirit->Angles().w);
    spirit->OnCommand(12);
}

// Leaves restartWord at 1 unless the battle has begun without a mark; then the parts are reset and
// the word goes to 0. With mark A set, TaskBossBattle moves the boss to its stage instead.
void cR210::OnBossSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    em0200Names::Words().restartWord = 1;
    if (FB210(SCE_FLAG_R214_BOSS_BEGIN) && !FB210(SCE_FLAG_BOSS_RESTART_A)) {
        em0200::ResetParts(static_cast<cGameObj*>(object));
        em0200Names::Words().restartWord = 0;
    }
}

void cR210::OnOldAreaActorSpawn(cObj* object)
{
    if (object == nullptr || (object->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    auto* actor = static_cast<cGameObj*>(object);
    actor->Position() = D3DXVECTOR4(-1122.54f, 2.0f, -751.86f, 1.0f);
    actor->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, actor->Angles().w);
    actor->PlayMotionFile("r210.dat\\es0003_000.mot");
    actor->SetMeshFlag40000On();
}

// ---- event hooks

void cR210::OnEvent46Start(EventHookContext)
{
    ObjSetForEachMatch(kEm0200, 9, SetValue0B210, kRoom);
}

// Sends costume mode 0 at the start of cut 21 and mode 1 at the start of cut 22. The time must
// equal 0 exactly, so later frames of a cut do not send it again.
void cR210::OnEvent46Frame(EventHookContext context)
{
    if (EventHookArgs::GetCutNumber(context) == 21 && EventHookArgs::GetCutTime(context) == 0.0f)
        CostumePartB210(0);
    if (EventHookArgs::GetCutNumber(context) == 22 && EventHookArgs::GetCutTime(context) == 0.0f)
        CostumePartB210(1);
}

void cR210::OnEvent47Start(EventHookContext)
{
    CostumePartB210(1);
}
