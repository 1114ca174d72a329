// Room 0x120's trigger chain, its scenario tasks and its event hooks.

#include "room/cR120.h"

#include "camera/CameraManager.h"
#include "enemy/em1000.h"
#include "camera/cCamera.h"
#include "enemy/em0070.h"
#include "enemy/em0009.h"
#include "enemy/em0030.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "gimmick/Chapter2Gimmicks.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm02/gm0210.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetTables.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/PlayerChapterWords.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/BattleRecord.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "state/GameProgress.h"
#include "scene/EndingMode.h"
#include "scene/PlayerGuide.h"
#include "scene/PrologueServices.h"
#include "scene/RestartPoints.h"
#include "scene/RoomMessageScene.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "ui/FrontUi.h"
#include "ui/HintManager.h"
#include "ui/ViewerUi.h"

#include <cmath>

namespace {

namespace Gm2 = Chapter2Gimmicks;

constexpr std::int32_t kAnyEntry120 = ObjSetRule::kAnyNumber;
// The fixed view CottageSkipCamera falls back to. The eye lies 22.7 units from the target along x
// and 4.4 units below it.
const D3DXVECTOR4 kCottageEye(-172.719f, -58.401f, -398.008f, 1.0f);
const D3DXVECTOR4 kCottageTarget(-149.985f, -54.002f, -398.079f, 1.0f);

int F120(int n)
{
    return IsProgressFlagSet(n);
}

void Set120(std::initializer_list<int> flags)
{
    for (int f : flags)
        SetProgressFlag(f);
}

void Wait120(int frames)
{
    ScenarioManager::Wait(frames);
}

// Hands back the result of RoomSaveCheckpoint, which the callers here ignore. Flags set before the
// call are already up when the checkpoint is taken, so the place of a Save120 line among the
// SetProgressFlag lines matters: moving it changes which progress is in force at that point.
int Save120(int point)
{
    HwDebugPrint("[cR120] restart point %d\n", point);
    return RoomSaveCheckpoint(point, cR120::kRoom);
}

// Holds the calling task until PlayEventAndWait returns, so the lines after it run once the event
// is over. The pair (kind, number) is the one kR120Hooks uses to attach handlers to the same
// event.
int Event120(int kind, int number)
{
    HwDebugPrint("[cR120] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

void Phase120(int phase)
{
    HwDebugPrint("[cR120] phase %d reached\n", phase);
}

void ScriptCamera120(const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    CameraManager::MainCamera().SetScriptView(eye, target, nullptr);
}

cGameObj* Any120(std::uint32_t id)
{
    return cR120::Placed(id, kAnyEntry120, -2);
}

// A missing player counts as having health, so the gate in TriggerChain stays open while gPlayer
// is null. With a player, hp 1 gives 1 and hp 0 gives 0.
int PlayerHasHealth()
{
    return gPlayer == nullptr || gPlayer->hp > 0 ? 1 : 0;
}

// The enemy of the set, else the area's placement of the id.
cGameObj* Member120(int set, std::uint32_t id)
{
    // The set is asked first so that, where the area holds several objects of one id, the member
    // of the current battle wins. The fallback can return an object outside the set, or null, and
    // callers have to test for null.
    if (cGameObj* o = EnemySetFindMemberById(set, id, 0))
        return o;
    return Any120(id);
}

// The agora em0070 has come down to a third of its hit points (its own
// word, read per object).
bool AgoraThirdHpReached()
{
    // The cast result is tested as well, because Member120 may find nothing; a missing enemy reads
    // as "not reached" and the reinforcement rule simply tries again on a later update.
    const em0070* body = AsEm0070(Member120(2, cR120::kEm0070));
    return body != nullptr && body->thirdHpReached != 0;
}

// Called before the wall, gate and bridge progress is recorded, so the player's slow state does
// not carry on past those points. Does nothing without a main player.
void EndSlow120()
{
    if (pl0000* p = MainPlayer())
        p->EndSlowState(0);
}

// The third slot takes the cue handlers, which receive (int, float, int); the other three take
// handlers with an EventHookContext. A handler in the wrong slot of those three still compiles, so
// check the position when editing a row.
constexpr EventHooks kHooks16{nullptr, nullptr, cR120::Event16Cue, nullptr};
constexpr EventHooks kHooks98{cR120::GroupFlagsOn, cR120::PartnerHide, nullptr, cR120::GroupFlagsOff};
constexpr EventHooks kHooksGroup{cR120::GroupFlagsOn, nullptr, nullptr, cR120::GroupFlagsOff};
constexpr EventHooks kHooks19{nullptr, cR120::GuideFrame, nullptr, cR120::GuideEnd};
constexpr EventHooks kHooks21{nullptr, cR120::WeaponHideFrame, nullptr, nullptr};
constexpr EventHooks kHooks107{nullptr, nullptr, cR120::Event107Cue, cR120::Event107End};
// Reuses Event107End in the first slot, so event 108 also hides the gm015c meshes that the cues of
// event 107 may have left visible.
constexpr EventHooks kHooks108{cR120::Event107End, nullptr, nullptr, nullptr};
constexpr EventHooks kHooks66{cR120::DistantViewStart, nullptr, nullptr, nullptr};
constexpr EventHooks kHooks161{cR120::Event161Start, nullptr, nullptr, nullptr};
constexpr EventHooks kHooks32{nullptr, nullptr, cR120::Event32Cue, nullptr};
// One event, named by kind and number, and the hook set attached to it. Several rows may point to
// one set, as the group events and the pair 66 and 67 do.
struct cR120HookRow {
    int kind;
    int number;
    const EventHooks* hooks;
};
constexpr cR120HookRow kR120Hooks[] = {
    {0, 16, &kHooks16},     {0, 98, &kHooks98},     {0, 176, &kHooksGroup}, {0, 177, &kHooksGroup},
    {0, 179, &kHooksGroup}, {0, 180, &kHooksGroup}, {0, 182, &kHooksGroup}, {0, 188, &kHooksGroup},
    {0, 19, &kHooks19},     {0, 21, &kHooks21},     {0, 107, &kHooks107},   {0, 108, &kHooks108},
    {0, 66, &kHooks66},     {0, 67, &kHooks66},     {0, 161, &kHooks161},   {1, 32, &kHooks32},
};

} // namespace

void cR120::RegisterHooks120()
{
    // Kind 1 events are registered for this room, kind 0 events with -1 in place of a room number.
    // Row {1, 32} therefore passes kRoom, while {0, 16} passes -1.
    for (const cR120HookRow& r : kR120Hooks)
        RegisterEventHooks(r.kind, r.kind == 1 ? kRoom : -1, r.number, *r.hooks);
}

void cR120::UnregisterHooks120()
{
    // Removal goes by hook set, not by event number, so a shared set such as kHooksGroup is handed
    // over once for each row that uses it.
    for (const cR120HookRow& r : kR120Hooks)
        UnregisterEventHooks(*r.hooks);
}

// ---- the chain

void cR120::TriggerChain()
{
    // The chain is a priority list: the first rule whose flags and trigger fit does its work and
    // returns, and the rest wait for a later update. While a script holds control no rule is
    // tested, which lets a task set its flags in stages without the chain acting on a
    // half-finished state. A rule that fires must set its own flag, here or in its task, or it
    // will fire again.
    if (!NoScriptControl())
        return;
    if (!F120(kJaenneEncount)) {
        // Control is taken before the task starts and given back by JaenneBattle, which
        // JaenneEncounter chains to. The same pairing of a begin here with an end in the task
        // holds for VavaEncounter, TrainRunaway, CottageIn and BossAction.
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR120::JaenneEncounter, 0);
        return;
    }
    // Reached when the encounter flag is up but the battle has not begun. The encounter chains
    // straight into the battle with action 0, so this entry passes 1 to tell PlacePlayerAt apart.
    if (!F120(kJaenneBattleBegin)) {
        StartScriptTask(&cR120::JaenneBattle, 1);
        return;
    }
    // The hints stop the chain only when they change something: while they
    // wait for the player's hint states, the battle's end still comes.
    if (F120(kJaenneRunning) && !F120(kJaenneBattleEnd) && !F120(kHintsClosed) && SceneManager::GetChapter() != 18 &&
        JaenneHints() != 0)
        return;
    if (!F120(kJaenneBattleEnd)) {
        // em1001 of its set reports finished (beaten); not found: the rule waits.
        cGameObj* jaenne = FindEnemyInSet(kEm1001, 0);
        if (jaenne != nullptr && jaenne->IsFinished() != 0) {
            StartScript(&cR120::JaenneBattleEnd, 0, 0);
            return;
        }
    }
    // Rules below this line stop while kSpecialMark is set or the player is at zero health. The
    // end of the first battle is tested above it and can still come through.
    if (F120(kSpecialMark) || PlayerHasHealth() == 0)
        return;
    // Two ways in: scene flag 21 alone, or scene flag 15 together with a nonzero hang word.
    // Standing in area 15 without hanging does not start the event.
    if (!F120(kCliffEntered) && F120(kJaenneBattleEnd) &&
        (TestSceneFlag(21, SceneFlagStore::kInside) ||
         (TestSceneFlag(15, SceneFlagStore::kInside) && PlayerChapterWords().hang != 0))) {
        StartScript(&cR120::CliffEnter, 0, 0x80000000u);
        return;
    }
    if (F120(kCliffWalkBegin) && F120(kCliffEntered) && !F120(kCliffWalkEnd) &&
        TestSceneFlag(2, SceneFlagStore::kInside)) {
        StartScript(&cR120::CliffWalkEnd, 0, 0);
        return;
    }
    // The flag goes up before the task starts, because WallSound itself sets none and would
    // otherwise be started again on the next update.
    if (!F120(kWallSound) && GimmickSwitchIsOn(Placed(kGm0211, 5, -2))) {
        SetProgressFlag(kWallSound);
        StartScriptTask(&cR120::WallSound, 0);
        return;
    }
    if (F120(kCliffWalkEnd) && !F120(kTransformWallEnd)) {
        cGameObj* wall = Any120(kGm01bb);
        if (wall != nullptr && Gm2::Has(wall, Gm2::kWallReady) && gPlayer != nullptr) {
            D3DXVECTOR4 d = gPlayer->Position();
            const D3DXVECTOR4& w = wall->Position();
            const float yaw = wall->Angles().y;
            // The player's offset from the wall, projected on the wall's facing direction. At yaw
            // 0 this is just d.z - w.z, at a quarter turn d.x - w.x. A result of -3 leaves the
            // message alone, while -1 passes the -2 limit and starts it.
            const float localZ = (d.x - w.x) * std::sin(yaw) + (d.z - w.z) * std::cos(yaw);
            if (localZ >= -2.0f) {
                // No flag records the message, so the rule can fire again on a later update until
                // TransformWall sets kTransformWallEnd.
                StartScript(&cR120::WallMessage, 0, 0);
                return;
            }
        }
    }
    if (!F120(kTransformWallEndExec) && TestSceneFlag(4, SceneFlagStore::kInside)) {
        EndSlow120();
        SetProgressFlag(kTransformWallEndExec);
        StartScriptTask(&cR120::TransformWall, 0);
        return;
    }
    if (!F120(kInBazaarArea) && TestSceneFlag(13, SceneFlagStore::kInside)) {
        GateReached();
        return;
    }
    if (!F120(kVavaEncount) && TestSceneFlag(0, SceneFlagStore::kInside)) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR120::VavaEncounter, 0);
        return;
    }
    // The lock needs the enemy object, so while it is not found the flags stay clear and the chain
    // falls through to the later rules. Once found, both flags go up even if the cast to em0070
    // fails, which keeps this rule from repeating.
    if (F120(kVavaEncount) && !F120(kBazaarBattleVizud)) {
        if (cGameObj* foe = Member120(0, kEm0070)) {
            if (em0070* body = AsEm0070(foe))
                body->halfHpLock = 1;
            HwDebugPrint("[cR120] em0070 half hit-point lock\n");
            Set120({kBazaarBattleVizud, kBazaarMark454});
            return;
        }
    }
    // VavaEncounter raises kVavaEncount early but holds script control until the battle is set up,
    // so the entry gate keeps this idle test from passing before the fight has started.
    if (F120(kVavaEncount) && !F120(kBazaarBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR120::BazaarBattleEnd, 0, 0);
        return;
    }
    if (!F120(kSeenTrainRunaway) && TestSceneFlag(20, SceneFlagStore::kInside)) {
        SetProgressFlag(kSeenTrainRunaway);
        // A parallel event: the chain neither waits for it nor takes control from the player, so
        // its flag is set here and there is no task.
        PlayParallelEvent(1, 31);
        return;
    }
    if (!F120(kTrainRunaway) && TestSceneFlag(8, SceneFlagStore::kInside)) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR120::TrainRunaway, 0);
        return;
    }
    // Besides the flag, event (1, 32) must have stopped playing, so the battle script does not
    // start on top of the runaway scene.
    if (F120(kTrainRunaway) && !F120(kEm0030BattleBegin) && IsEventPlaying(1, 32) == 0) {
        StartScript(&cR120::TrainBattle, 0, 0);
        return;
    }
    if (F120(kEm0030BattleBegin) && !F120(kEm0030BattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR120::TrainBattleEnd, 0, 0);
        return;
    }
    if (!F120(kAgoraBattleBegin) && TestSceneFlag(3, SceneFlagStore::kInside)) {
        // The checkpoint comes before the flag, so kAgoraBattleBegin is still clear at that
        // moment. The bridge battle below keeps the same order.
        Save120(6);
        SetProgressFlag(kAgoraBattleBegin);
        SceneryOff(1);
        StartBattle(2, 1, 0);
        SetRoomFilterParam2(0, 24, kRoom124);
        return;
    }
    if (F120(kAgoraBattleBegin) && !F120(kAgoraDrop)) {
        if (cGameObj* foe = Member120(2, kEm0070)) {
            // Brings the enemy into the agora at half strength: with a maxHp of 1000 it gets 500,
            // and the maximum stays 1000. This runs once, guarded by kAgoraDrop, since a repeat
            // would reset its health during the fight.
            foe->SetHp(foe->maxHp / 2, foe->maxHp);
            if (em0070* body = AsEm0070(foe)) {
                body->BreakAllArmour();
                body->thirdHpArmour = 1;
            }
            HwDebugPrint("[cR120] em0070 drop\n");
            SetProgressFlag(kAgoraDrop);
            return;
        }
    }
    if (F120(kAgoraBattleBegin) && !F120(kAgoraReinforce) && AgoraThirdHpReached()) {
        StartScript(&cR120::AgoraReinforce, 0, 0x40400000u);
        return;
    }
    if (F120(kAgoraBattleBegin) && !F120(kAgoraBattleEnd) && IsBattleIdle() != 0) {
        // Started as a plain task without taking control here; AgoraBattleEnd takes it by itself.
        StartScriptTask(&cR120::AgoraBattleEnd, 0);
        return;
    }
    if (!F120(kBridgeBattleBegin) && TestSceneFlag(18, SceneFlagStore::kInside)) {
        Save120(11);
        SetProgressFlag(kBridgeBattleBegin);
        BridgeSceneryOff(1);
        StartBattle(9, 3, 0);
        return;
    }
    if (F120(kBridgeBattleBegin) && !F120(kBridgeBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR120::BridgeBattleEnd, 0, 0);
        return;
    }
    if (!F120(kBridgeFirstExec) && Gm2::Has(Any120(kGm01b6), Gm2::kActive)) {
        SetProgressFlag(kBridgeFirstExec);
        return;
    }
    if (!F120(kTransformBridgeEnd) && TestSceneFlag(5, SceneFlagStore::kInside)) {
        EndSlow120();
        SetProgressFlag(kTransformBridgeEnd);
        return;
    }
    if (!F120(kCottageIn) && TestSceneFlag(1, SceneFlagStore::kInside)) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR120::CottageIn, 0);
        return;
    }
    // Looked up on each pass and not kept in a member, because the boss may not be placed yet;
    // both tests below share this one result.
    cGameObj* boss = Placed(kGm0180, 0, -2);
    if (F120(kCottageIn) && !F120(kBossFlyingBegin) && Gm2::Has(boss, Gm2::kTakeOff)) {
        StartScriptTask(&cR120::BossFlying, 0);
        return;
    }
    // Recording the escape and starting the boss action are two rules on two updates. The flag is
    // set before Save120(10), so progress at that checkpoint already leads on to BossAction.
    if (F120(kBossFlyingEnd) && !F120(kBossEscape) && Gm2::Has(boss, Gm2::kEscaped)) {
        SetProgressFlag(kBossEscape);
        Save120(10);
        Phase120(8);
        return;
    }
    if (F120(kBossEscape) && !F120(kBossActionBegin)) {
        ScenarioManager::BeginScriptControl(0);
        StartScriptTask(&cR120::BossAction, 0);
    }
}

int cR120::JaenneHints()
{
    // The steps run across separate updates: show hint 4, swap it for hint 5 once hintState1 is
    // nonzero, then hide it once hintState2 is nonzero. The closing test comes first but needs
    // kHint5Shown, so an early hintState2 cannot skip the other two.
    const cPlayerChapterWords& w = PlayerChapterWords();
    if (F120(kHint5Shown) && w.hintState2 != 0) {
        SetProgressFlag(kHintsClosed);
        HintManager::Hide();
        return 1;
    }
    if (!F120(kHint4Shown)) {
        HintManager::Show(4);
        SetProgressFlag(kHint4Shown);
        HwDebugPrint("[cR120] hint 4 shown\n");
        return 1;
    }
    if (w.hintState1 != 0 && !F120(kHint5Shown)) {
        SetProgressFlag(kHint5Shown);
        HintManager::Hide();
        HintManager::Show(5);
        return 1;
    }
    return 0;
}

void cR120::GateReached()
{
    // Runs directly from the chain with no task and no control change. kInBazaarArea, set just
    // below, is what keeps it to one run.
    EndSlow120();
    Set120({kEv13Read, kInBazaarArea});
    ShowAreaTitle(2);
    SetProgressFlag(kTransformWallRelease);
    SetPlacementHoldById(kBg01d7, 0);
    SetRoomCollisionParam(1, 20, kRoom);
    Phase120(3);
}

// ---- the tasks

void cR120::JaenneEncounter(int)
{
    // Plays the opening events under script control and leaves the player at the battle's starting
    // spot. It does not end control itself; that is left to the chained JaenneBattle.
    CountStart(kTaskJaenneEncounter);
    Save120(0);
    SetProgressFlag(kJaenneEncount);
    UiFlowSetEnabled(0);
    StartEventPlayerCounter();
    Event120(0, 16);
    Set120({kEv10Release, kEv62Read});
    Event120(0, 7);
    SetProgressFlag(kEv07Release);
    Event120(0, 98);
    SetProgressFlag(kEv62Release);
    // The view aims 1.657 units above the spot where PlacePlayerAt puts the player two lines on,
    // with the same x and z. Change both together.
    ScriptCamera120(D3DXVECTOR4(-327.917f, -29.121f, 315.517f, 1.0f), D3DXVECTOR4(-327.0f, -28.143f, 319.0f, 1.0f));
    StopEventPlayerCounter();
    PlacePlayerAt(-327.0f, -29.8f, 319.0f, 0.0f, 0);
    SetPlacementHold(kPl0019, 50, 0);
    SetRoomIntro(0);
    Phase120(0);
    Save120(0);
    ChainScript(&cR120::JaenneBattle, 0);
}

void cR120::JaenneBattle(int action)
{
    CountStart(kTaskJaenneBattle);
    // The flag goes up first, so the chain cannot start a second copy once control is released
    // further down.
    Set120({kJaenneBattleBegin, kEv12Read});
    HwDebugPrint("[cR120] em1001 battle begun (390)\n");
    // The interface, intro, hold and player position are set again here although the encounter has
    // set some of them, because the chain can enter this task without running JaenneEncounter.
    UiFlowSetEnabled(0);
    SetRoomIntro(0);
    SetPlacementHold(kPl0019, 50, 0);
    PlacePlayerAt(-327.0f, -29.8f, 319.0f, 0.0f, action);
    SoundSetBgmSituation(0, 137);
    BattleBegin();
    EnemySetEnable(10);
    SetBattleStateFlag80(1);
    // Enabling the set does not by itself put em1001 in the room. Both waits must come before the
    // lookup, or battleStart might be written to nobody.
    WaitEnemySetsSpawned(10);
    WaitForEnemy(kEm1001, 0);
    if (em1000* jaenne = AsEm1000(FindEnemyInSet(kEm1001, 0)))
        jaenne->battleStart = 1;
    cGameProgress::SetFileBit(15);
    // The player may move from here on while the task keeps running. The battle's end can be
    // noticed straight away, but the hints wait for kJaenneRunning, which is set 120 frames later
    // (10 + 110).
    ScriptEndControl(0);
    Wait120(10);
    SetProgressFlag(kJaenneAfterEmRead);
    Wait120(110);
    SetProgressFlag(kJaenneRunning);
}

void cR120::JaenneBattleEnd(int)
{
    CountStart(kTaskJaenneBattleEnd);
    SetProgressFlag(kJaenneBattleEnd);
    HwDebugPrint("[cR120] em1001 battle ended (391)\n");
    HintManager::Hide();
    StartClearFanfare(1);
    // Gives the fanfare a frame to get going before BattleWaitResultEnd starts waiting on the
    // result.
    Wait120(1);
    BattleWaitResultEnd();
    EndSpecialModeIfActive();
    EnemySetSetEnabled(10, 0);
    BattleEnd(1);
    SetBattleStateFlag80(0);
    ::WaitBattleOver();
    Wait120(120);
    // The screen is covered before the intro state ends and event 18 begins, so those changes
    // happen behind the fade.
    FadeScreenAndWaitEx(0, 0xffffffffu, 60, 1);
    EndRoomIntro(1);
    SetProgressFlag(kJaenneBattleReturn);
    StartEventPlayerCounter();
    SetProgressFlag(kEvabRead);
    Event120(0, 18);
    SetProgressFlag(kEv12Release);
    BlockPlacementsByEntry(96, 1);
    StopEventPlayerCounter();
    SetRoomIntro(1);
    Set120({kCliffWalkBegin, kR12cRelease, kEv08Read});
    UiFlowSetEnabled(1);
    CameraManager::MainCamera().ClearOverrides();
    // Starts effect 1 under key 1 with this room as owner. CliffWalkEnd removes it by that same
    // key and owner, so the two calls must agree.
    EspManager::CallEffect(nullptr, kEffectBank, 1, nullptr, nullptr, nullptr, nullptr, 1, this, 0);
    Save120(1);
    Phase120(1);
    ScenarioManager::EndScriptControl(0);
}

void cR120::CliffEnter(int)
{
    CountStart(kTaskCliffEnter);
    SetProgressFlag(kCliffEntered);
    cGameProgress::SetFileBit(4);
    cGameProgress::SetFileBit(5);
    EnemySetSetEnabled(6, 1);
    // Set 6 has its hold at 0 while event 171 plays and at 1 once the player has been warped.
    // VavaEncounter puts the same bracket around its events with set 0.
    EnemySetSetHold(6, 0);
    Event120(0, 171);
    WarpPlayerToRoomMarker(13, 1);
    SetProgressFlag(kEvabRelease);
    EnemySetSetHold(6, 1);
    ScenarioManager::EndScriptControl(0);
}

void cR120::CliffWalkEnd(int)
{
    CountStart(kTaskCliffWalkEnd);
    // When the chain starts this task, kCliffEntered is already up; setting it again changes
    // nothing.
    Set120({kEvabRelease, kCliffEntered, kCliffWalkEnd});
    EspManager::KillByKey(1, this, 0);
    Event120(0, 8);
    SetRoomEffectParam(0, 10, kRoom);
    SetRoomEffectParam(0, 11, kRoom);
    SetProgressFlag(kEv08Release);
    SetCrowd(1);
    EndRoomIntro(1);
    Save120(2);
    Phase120(2);
    ScenarioManager::EndScriptControl(0);
}

void cR120::WallSound(int)
{
    CountStart(kTaskWallSound);
    // Runs beside normal play without script control, so the 120 frames delay the sound area and
    // nothing else.
    Wait120(120);
    SoundAreaControl(kRoom, 1, 1);
}

void cR120::WallMessage(int)
{
    CountStart(kTaskWallMessage);
    Wait120(30);
    PlayRoomMessageScene(2, 0, -1);
    ScenarioManager::EndScriptControl(0);
}

void cR120::TransformWall(int)
{
    CountStart(kTaskTransformWall);
    SetRoomCollisionParam(1, 20, kRoom);
    // The wall is looked up again after each one-frame wait instead of being kept in a pointer,
    // since it may be removed in between. kTransformWallEnd, set after the loop, also silences the
    // wall message rule.
    while (Gm2::Has(Any120(kGm01bb), Gm2::kActive))
        Wait120(1);
    Set120({kTransformWallEnd, kR12dRead});
}

void cR120::VavaEncounter(int)
{
    CountStart(kTaskVavaEncounter);
    Save120(4);
    // BazaarBattleEnd lifts the block from this same list of ids. An id added here and not there
    // would stay blocked after the battle.
    for (std::uint32_t id : {kEt0100, kEt0101, kEt0104, kBg01db})
        SetPlacementBlockById(id, 1);
    SetCrowd(0);
    HideAreaTitle();
    SetProgressFlag(kVavaEncount);
    StartEventPlayerCounter();
    // Event 20 is loaded ahead while event 19 is still to play, so the second can follow without a
    // gap.
    PreloadEvent(0, 20);
    Event120(0, 19);
    SetProgressFlag(kEv13Release);
    BlockPlacementsByEntry(95, 1);
    Set120({kBazaarMark452, kBazaarMark434});
    Event120(0, 20);
    SetProgressFlag(kEv14Release);
    EnemySetSetEnabled(0, 1);
    EnemySetSetHold(0, 0);
    PlacePlayerAt(-235.0f, -40.0f, -158.5f, 1.5707964f, 1);
    Event120(0, 21);
    // A nonzero counter means the events were skipped, as the debug text in CottageSkipCamera
    // says. The player is then placed again, because the position set before event 21 may no
    // longer hold. The counter is read before it is stopped.
    if (GetEventPlayerCounter() != 0)
        PlacePlayerAt(-235.0f, -40.0f, -158.5f, 1.5707964f, 1);
    StopEventPlayerCounter();
    cGameProgress::SetItemBit(18);
    cGameProgress::SetTechniqueBit(9);
    Set120({kR12dRelease, kEv15Release});
    SetPlacementHoldById(kPl0047, 0);
    BattleBarrierOn(0, 0, 2, 0xffff);
    EnemySetSetHold(0, 1);
    BattleResultSeqStart(0);
    SetRoomFilterParam2(0, 22, kRoom122);
    cFadeManager::Remove(-1);
    SetProgressFlag(kBazaarBattleBegin);
    ScenarioManager::EndScriptControl(0);
}

void cR120::BazaarBattleEnd(int)
{
    CountStart(kTaskBazaarBattleEnd);
    SetProgressFlag(kBazaarBattleEnd);
    for (std::uint32_t id : {kEt0100, kEt0101, kEt0104, kBg01db})
        SetPlacementBlockById(id, 0);
    SetCrowd(1);
    StartEventPlayerCounter();
    Event120(1, 19);
    Event120(0, 104);
    StopEventPlayerCounter();
    SetProgressFlag(kEv68Release);
    BattleResultSeqSetFlags();
    SetRoomFilterParam2(1, 22, kRoom122);
    Save120(5);
    Phase120(4);
    ScriptEndControl(0);
    // Control is already back with the player, so kEva1Read goes up five frames into normal play.
    Wait120(5);
    SetProgressFlag(kEva1Read);
}

void cR120::TrainRunaway(int)
{
    CountStart(kTaskTrainRunaway);
    Save120(12);
    SetProgressFlag(kTrainRunaway);
    // The train bit is up just for the length of event (1, 32). TrainStateRule is called by hand
    // right after it, so the train state is settled before the event's first frame.
    GameFlags::SetBits(kControlWord, kTrainBit);
    crowd.SetSpawning(0);
    TrainStateRule();
    Event120(1, 32);
    GameFlags::ClearBits(kControlWord, kTrainBit);
    ScenarioManager::EndScriptControl(0);
}

void cR120::TrainBattle(int)
{
    CountStart(kTaskTrainBattle);
    cGameProgress::SetFileBit(8);
    SetProgressFlag(kEm0030BattleBegin);
    SetRoomCollisionParam(1, 16, kRoom);
    EspManager::KillFlagged80();
    // TrainBattleEnd unblocks this same list and turns the crowd back on; keep the two lists
    // equal.
    for (std::uint32_t id : {kEt0081, kIt0302, kEt0100, kEt0101, kEt0104})
        SetPlacementBlockById(id, 1);
    SetCrowd(0);
    Event120(0, 161);
    StartBattle(11, 2, 3);
    WarpPlayerToRoomMarker(16, 1);
    SetProgressFlag(kEva1Release);
    ScriptEndControl(0);
    Wait120(10);
    SetProgressFlag(kAgoraBattleRead);
}

void cR120::TrainBattleEnd(int)
{
    CountStart(kTaskTrainBattleEnd);
    SetProgressFlag(kEm0030BattleEnd);
    for (std::uint32_t id : {kEt0081, kIt0302, kEt0100, kEt0101, kEt0104})
        SetPlacementBlockById(id, 0);
    SetCrowd(1);
    SetRoomFilterParam2(1, 23, kRoom123);
    Event120(1, 36);
    // The same restart point as at the start of TrainRunaway, but by now kTrainRunaway and both
    // em0030 battle flags are set, so the chain moves on to the agora from here.
    Save120(12);
    Phase120(5);
    ScenarioManager::EndScriptControl(0);
}

void cR120::AgoraReinforce(int)
{
    CountStart(kTaskAgoraReinforce);
    SetProgressFlag(kAgoraReinforce);
    if (cGameObj* foe = Member120(2, kEm0070)) {
        foe->Position() = D3DXVECTOR4(-240.0f, -50.0f, -284.0f, 1.0f);
        foe->Angles().y = -1.6231562f;
        // Waits for the command's first motion to end while the body lives.
        cObjRef held;
        held.Set(foe);
        if (em0070* body = AsEm0070(foe))
            body->BeginAction31();
        HwDebugPrint("[cR120] em0070 command run\n");
        // The reference is resolved anew on each pass. If the enemy is gone, Get yields no body
        // and the loop ends, where a plain pointer could be left dangling across Wait120.
        for (em0070* body = AsEm0070(held.Get()); body != nullptr && body->commandDone == 0;
             body = AsEm0070(held.Get()))
            Wait120(1);
    }
    EnemySetStartNextWave(1);
    WaitBattleFocusStart();
    if (em0070* body = AsEm0070(Member120(2, kEm0074)))
        body->BreakAllArmour();
    PlacePlayerAt(-239.8f, -50.0f, -281.8f, -2.0926497f, 0);
    SoundBgmFade(3, 0.0f, 210.0f, -1.0f, 0.0f);
    // Matches the 210 frames of the fade above, so the next track starts as the old one falls
    // silent. Change both numbers together.
    Wait120(210);
    SoundBgmPlay(0, 19, 8);
    WaitBattleFocusEnd();
    if (em0070* body = AsEm0070(Member120(2, kEm0070)))
        body->ReturnToIdle();
    ScenarioManager::EndScriptControl(0);
}

void cR120::AgoraBattleEnd(int)
{
    CountStart(kTaskAgoraBattleEnd);
    SetProgressFlag(kAgoraBattleEnd);
    // The chain starts this task without taking control, so it is taken here to balance the
    // EndScriptControl at the bottom.
    ScriptBeginControl(0);
    SceneryOff(0);
    Event120(1, 20);
    SetRoomFilterParam2(1, 24, kRoom124);
    SetProgressFlag(kEv17Read);
    Phase120(6);
    Save120(7);
    ScenarioManager::EndScriptControl(0);
}

void cR120::BridgeBattleEnd(int)
{
    CountStart(kTaskBridgeBattleEnd);
    SetProgressFlag(kBridgeBattleEnd);
    // The two events move the camera, so the view is saved before them and restored after the
    // checkpoint, just before the player gets control back.
    CameraManager::MainCamera().SaveView();
    StartEventPlayerCounter();
    Event120(1, 37);
    Event120(1, 38);
    StopEventPlayerCounter();
    BridgeSceneryOff(0);
    Save120(8);
    CameraManager::MainCamera().RestoreView();
    ScenarioManager::EndScriptControl(0);
}

void cR120::CottageIn(int)
{
    CountStart(kTaskCottageIn);
    // At checkpoint 9 kCottageRestart is already set and kCottageIn still clear, so the chain's
    // cottage rule remains open at that point.
    SetProgressFlag(kCottageRestart);
    Save120(9);
    Phase120(7);
    SetProgressFlag(kCottageIn);
    SetPlacementBlockedMatch(kEt0081, 9, 1);
    SetPlacementBlockedMatch(kEt0081, 8, 1);
    for (std::uint32_t id : {kBg01d4, kBg01d5, kBg01d8})
        SetPlacementBlockedMatch(id, 15, 1);
    for (std::uint32_t id : {kGm0090, kBm0014, kBm002d, kBm002e, kBm0059, kBm0064, kBg0005, kEt0101, kEt0104, kEt0080,
                             kGm016a, kGm01e7, kBm0033, kGm0228, kGm0229, kGm01b6, kGm01b7, kGm00e0})
        SetPlacementBlockedMatch(id, -1, 1);
    SetPlacementBlockedMatch(kGm0191, 6, 1);
    SetPlacementBlockedMatch(kGm0191, 9, 1);
    SetPlacementBlockedMatch(kIt0310, 9, 1);
    SetCrowd(0);
    StartEventPlayerCounter();
    PreloadEvent(0, 106);
    Event120(0, 23);
    SetProgressFlag(kCottageEvent23);
    Event120(0, 106);
    // Each preload is issued at least one event ahead: 106 before 23 plays, 108 before 107 plays.
    PreloadEvent(0, 108);
    CottageSkipCamera();
    Event120(0, 107);
    SetProgressFlag(kCottageEvent107);
    CottageSkipCamera();
    Event120(0, 108);
    CottageSkipCamera();
    Event120(0, 109);
    CottageSkipCamera();
    SetProgressFlag(kCottageInEnd);
    StopEventPlayerCounter();
    cGameProgress::SetItemBit(17);
    cGameProgress::SetTechniqueBit(8);
    ForceSpawnSetObjectAndWait(kGm015c, 1);
    // The hold on the boss placement is lifted before the forced spawn that needs it.
    SetPlacementHold(kGm0180, 0, 0);
    cObj* boss = ForceSpawnSetObjectAndWait(kGm0180, 0);
    HwDebugPrint("[cR120] boss battle-start word 1%s\n", boss != nullptr ? "" : " (no boss)");
    GameFlags::SetBits(kControlWord, kBossBit);
    if (boss != nullptr && gPlayer != nullptr) {
        const D3DXVECTOR4& b = boss->Position();
        const D3DXVECTOR4& p = gPlayer->Position();
        // Turns the player to face the boss. Taking x before z makes yaw 0 point along +z: a boss
        // 10 units away in +z gives 0, and one 10 units away in +x gives 1.5708.
        gPlayer->Angles().y = std::atan2(b.x - p.x, b.z - p.z);
    }
    SoundPause(1, 0, 51);
    BattleResultSeqStart(90);
    ScenarioManager::EndScriptControl(0);
}

// Called between the cottage events. If they were skipped, the player and camera are put where the
// played scenes would leave off; otherwise it changes nothing.
void cR120::CottageSkipCamera()
{
    if (GetEventPlayerCounter() == 0)
        return;
    WarpPlayerToRoomMarker(kCottageMarker, 0);
    ScriptCamera120(kCottageEye, kCottageTarget);
    CameraManager::MainCamera().SetFov(kCottageFov);
    HwDebugPrint("[cR120] skipped: marker %d, 30-degree camera\n", kCottageMarker);
}

void cR120::BossFlying(int)
{
    CountStart(kTaskBossFlying);
    SetProgressFlag(kBossFlyingBegin);
    Wait120(210);
    SetRoomFilterParam(0, 0, kRoom);
    SetRoomFilterParam(1, 1, kRoom);
    SetDistantView();
    // Polls once per frame and treats a missing boss as not yet landed. No script control is held,
    // so the rest of the chain goes on running meanwhile; kBossFlyingEnd then opens the escape
    // rule.
    for (;;) {
        cGameObj* boss = Placed(kGm0180, 0, -2);
        if (boss != nullptr && Gm2::Has(boss, Gm2::kLanded))
            break;
        Wait120(1);
    }
    SetProgressFlag(kBossFlyingEnd);
}

void cR120::BossAction(int)
{
    CountStart(kTaskBossAction);
    SetProgressFlag(kBossActionBegin);
    BattleResultSeqStart(90);
    StationGimmicks::SetBattleMode(Placed(kGm0180, 0, -2), 1);
    Event120(0, 66);
    // Parks the view some 30000 units below the play area, looking straight up, while the result
    // sequence finishes.
    ScriptCamera120(D3DXVECTOR4(0.0f, -30001.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, -30000.0f, 0.0f, 1.0f));
    BattleWaitResultEnd();
    SceneManager::RequestChapterEnd();
    SetProgressFlag(kBossActionEnd);
    // Control is kept for 60 more frames after the chapter end is requested, so the player cannot
    // act in that gap.
    Wait120(60);
    ScenarioManager::EndScriptControl(0);
}

// ---- the event hooks

void cR120::Event16Cue(int, float, int value)
{
    if (gPlayer == nullptr || (value != 5 && value != 6))
        return;
    // A failed lookup and an actor of another class both come out of dynamic_cast as null, so one
    // test covers the two cases.
    auto* soldier = dynamic_cast<em0009*>(OpeningRooms::FindActor(0, 16, 0x20009, 0));
    if (soldier == nullptr)
        return;
    if (value == 5)
        soldier->ShowGrabbedLook();
    else
        soldier->ShowNormalLook();
}

void cR120::GroupFlagsOn(EventHookContext)
{
    ObjManager::SetGroupMeshFlag8000(1, kRoom12c, kEventGroup);
    ObjManager::SetGroupMeshFlag20(1, kRoom12c, kEventGroup);
    HwDebugPrint("[cR120] group 60 of room 0x12c: mesh flags 0x8000 and 0x20 on\n");
}

void cR120::PartnerHide(EventHookContext)
{
    HwDebugPrint("[cR120] pl0019's companions disabled\n");
}

void cR120::GroupFlagsOff(EventHookContext)
{
    // Resets scales that GroupFlagsOn never touched, so slow motion started during the event does
    // not outlast it.
    for (int channel : {1, 2, 3})
        TimeScaleManager::SetChannelScale(channel, 1.0f);
    SlowMotionManager::Stop(0, 0x7fffffff, 0);
    ObjManager::SetGroupMeshFlag8000(0, kRoom12c, kEventGroup);
    ObjManager::SetGroupMeshFlag20(0, kRoom12c, kEventGroup);
    HwDebugPrint("[cR120] group 60 of room 0x12c: mesh flags off, time scales 1\n");
}

void cR120::GuideFrame(EventHookContext context)
{
    // Cuts up to and including 25 aim the guide at a fixed offset from the player: a player at (0,
    // 0, 0) gives (-3.66, 8.93, 4.58). The vector is a copy, so the player does not move. From cut
    // 26 on the guide is reset.
    if (EventHookArgs::GetCutNumber(context) <= 25 && gPlayer != nullptr) {
        D3DXVECTOR4 target = gPlayer->Position();
        target.x += -3.66f;
        target.y += 8.93f;
        target.z += 4.58f;
        PlayerGuide::SetTarget(target);
    } else {
        PlayerGuide::Reset();
    }
}

void cR120::GuideEnd(EventHookContext)
{
    // Needed when the event ends while a cut of 25 or lower is showing, since GuideFrame would
    // then have left its target set.
    PlayerGuide::Reset();
}

void cR120::WeaponHideFrame(EventHookContext context)
{
    if (EventHookArgs::GetCutNumber(context) == 2)
        HwDebugPrint("[cR120] cut 2: the weapons disabled\n");
}

void cR120::Event107Cue(int, float, int value)
{
    // Cue value 0 shows the meshes and 1 hides them. Other values are ignored, so further cues in
    // the event do no harm here.
    if (value == 0 || value == 1)
        Gm2::ShowMeshes(Placed(kGm015c, 1, -2), value == 0 ? 1 : 0);
}

void cR120::Event107End(EventHookContext)
{
    Gm2::ShowMeshes(Placed(kGm015c, 1, -2), 0);
}

void cR120::DistantViewStart(EventHookContext)
{
    SetRoomFilterParam(0, 0, kRoom);
    SetRoomFilterParam(1, 1, kRoom);
    SetDistantView();
}

void cR120::Event161Start(EventHookContext)
{
    // The scene has three em0030 actors, numbered 0 to 2, and each is looked up by its own index.
    for (int i = 0; i < 3; ++i) {
        em0030::StopBodyEffect(AsEm0030(OpeningRooms::FindActor(0, 161, static_cast<int>(kEm0030), i)));
    }
}

void cR120::Event32Cue(int, float, int value)
{
    // These cues come while TrainRunaway is waiting inside event (1, 32), so the two escape flags
    // go up in the middle of the scene, not after it.
    if (value == 1)
        SetProgressFlag(kTrainEscapeStart);
    else if (value == 2)
        SetProgressFlag(kTrainEscapeEnd);
}
