// Room 0x310's trigger chain, its per-frame steps and its scenario tasks.

#include "room/cR310.h"

#include "room/cR300.h"

#include "gimmick/Chapter9Gimmicks.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "scene/BattleControl.h"
#include "scene/BattleServices.h"
#include "scene/ClearFanfare.h"
#include "scene/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneFlagStore.h"

namespace {

int G310(int n)
{
    return IsProgressFlagSet(n);
}

int Play310(int kind, int number)
{
    HwDebugPrint("[cR310] event (%d, %d)\n", kind, number);
    return PlayEventAndWait(kind, number);
}

void Restart310(int point)
{
    HwDebugPrint("[cR310] restart point %d\n", point);
    RoomSaveCheckpoint(point, cR310::kRoom);
}

// The treasure boxes: flag, second, fourth and fifth opening's sets.
struct cTreasureRow {
    int entry;
    int sets[3];
};
constexpr cTreasureRow kTreasureRows[] = {
    {20, {11, 18, 6}}, {21, {10, 15, 22}}, {22, {9, 14, 21}}, {23, {8, 13, 20}}, {24, {7, 12, 19}},
};

// Mark word 47 of the progress record has no store yet: logged.
void MarkWord47(std::uint32_t bits)
{
    HwDebugPrint("[cR310] mark word 47: 0x%x\n", bits);
}

} // namespace

int cR310::PlayerGroundedOnMesh() const
{
    const cPlayerView* view = MainPlayerView();
    return view != nullptr && view->IsGrounded() != 0 ? 1 : 0;
}

cObj* cR310::PlayerGroundOwner() const
{
    return gPlayer != nullptr ? gPlayer->groundObject : nullptr;
}

// ---- the chain: each row returns 1 when it stops the chain this frame

void cR310::CheckTriggers()
{
    if (GameFlags::Test(kControlWord, kScriptBit) || gPlayer == nullptr)
        return;
    if (!G310(kStartupEvent)) {
        SetProgressFlag(kStartupEvent);
        StartScript(&cR310::TaskOpening, 0, 0);
        return;
    }
    if (!G310(kBallBattleBegin) && !G310(kFountainBattleBegin) && TestSceneFlag(26, SceneFlagStore::kInside) != 0) {
        Restart310(1);
        SetProgressFlag(kFountainBattleBegin);
        StartBattle(16, 5, 1);
        EnemySetSetEnabled(26, 1);
    }
    if (!G310(kRainbowAppear) && cR300::weaponLost310 != 0 && weaponEventStarted == 0) {
        StartScript(&cR310::TaskWeaponLost, 0, 0x20000000u);
        return;
    }
    cObj* owner = PlayerGroundOwner();
    const int onMesh = PlayerGroundedOnMesh();
    if (!G310(kBallBattleBegin) && onMesh != 0 && owner != nullptr && owner->objId == kGm030b) {
        Restart310(3);
        SetProgressFlag(kBallBattleBegin);
        StartBattle(0, 6, 1);
        EnemySetSetEnabled(25, 1);
        SetRoomCameraTrackParam(0, 0, -1);
        SetRoomCameraTrackParam(0, 1, -1);
        return;
    }
    if (G310(kBallBattleBegin) && !G310(kBallBattleEnd) && IsBattleIdle() != 0) {
        SetProgressFlag(kBallBattleEnd);
        for (int a : {0, 1, 3})
            SetRoomCameraTrackParam(1, a, -1);
    }
    const int ownerless = onMesh != 0 && owner == nullptr ? 1 : 0;
    if (!G310(kLeachSnakeArea) && ownerless != 0 && IsObjectInFlagArea(gPlayer, 51) != 0) {
        SetProgressFlag(kLeachSnakeArea);
        SetRoomCollisionParam(G310(kSnakeBallEnd) ? 0 : 1, 50, -1);
        AdvancePhase(3);
    }
    if (G310(kGearEnd) && !G310(1811)) {
        StartScript(&cR310::TaskGearEnd, 0, 0);
        return;
    }
    if (!G310(kLeachBazaarArea) && ownerless != 0 && IsObjectInFlagArea(gPlayer, 54) != 0) {
        SetProgressFlag(kLeachBazaarArea);
        AdvancePhase(6);
    }
    if (G310(kLeachBazaarArea) && !G310(kBazaarBallFall) && TestSceneFlagKey(10, SceneFlagStore::kInside) != 0) {
        StartScript(&cR310::TaskBazaarIn, 0, 0);
        return;
    }
    if (!G310(kReplayExec) && G310(kBazaarBallFall) && !G310(kBazaarKeyAppear)) {
        int cleared = 0;
        for (int set = 6; set <= 22; ++set)
            if ((set <= 15 || set >= 18) && IsEnemySetCleared(set) != 0)
                ++cleared;
        if (cleared >= 3) {
            StartClearFanfare(0);
            SetProgressFlag(kReplayExec);
        }
    }
    // Row 22 starts its task and lets the chain go on.
    if (!G310(kShipBattleBegin) && TestSceneFlag(2, SceneFlagStore::kInside) != 0) {
        SetProgressFlag(kShipBattleBegin);
        StartScript(&cR310::TaskShipFoe, 0, 0);
    }
    if (G310(kShipBattleBegin) && !G310(kShipBattleEnd))
        LinkShipFoes();
    if (G310(kShipBattleBegin) && !G310(kShipBattleEnd) && IsBattleIdle() != 0 &&
        !GameFlags::Test(kControlWord, kScriptBit)) {
        SetProgressFlag(kShipBattleEnd);
        StartScriptTask(&cR310::TaskShipEnd, 0);
        return;
    }
    if (G310(kShipBattleEnd) && !G310(kLongFallBegin) && TestSceneFlag(20, SceneFlagStore::kInside) != 0) {
        StartLongFall();
        return;
    }
    if (G310(kLongFallBegin) && !G310(kLongFallEnd)) {
        cGameObj* foothold = Placed(kGm0352, 35);
        if (foothold != nullptr && PlayerGroundOwner() == foothold) {
            SetProgressFlag(kLongFallEnd);
            if (cPlayerView* view = MainPlayerView())
                view->longFall = 0;
            ObjSetCancelRequests(1, -1);
            SetRoomCollisionParam(0, 12, -1);
            EnemySetDisableEntry(3);
            return;
        }
    }
    if (G310(kLongFallBegin) && !G310(kFootholdBattleBegin)) {
        cGameObj* foothold = Placed(kGm0352, 35);
        if (foothold != nullptr && gPlayer->IsOnObject(foothold) != 0) {
            SetProgressFlag(kFootholdBattleBegin);
            AdvancePhase(10);
            LongFallPlacements(0);
            EnemySetSetEnabled(5, 1);
        }
    }
    if (G310(kStairsVerseStart) && !G310(kStairsVerseEnd))
        StairsVerseEnd();
    if (G310(kLongFallBegin) && !G310(kLongFallResultEnd) && TestSceneFlag(5, SceneFlagStore::kInside) != 0) {
        SetProgressFlag(kLongFallResultEnd);
        Restart310(14);
    }
    if (!G310(kStairsBallFall) && TestSceneFlag(6, SceneFlagStore::kInside) != 0) {
        SetProgressFlag(kStairsBallFall);
        PlayParallelEvent(1, 64);
    }
    if (!G310(kTransformBattleBegin) && TestSceneFlag(4, SceneFlagStore::kInside) != 0) {
        StartScript(&cR310::TaskTransformIn, 0, 0);
        return;
    }
    // Row 33 only when row 32 did not fire.
    if (G310(kTransformBattleBegin) && !G310(kTransformBattleEnd) && IsBattleIdle() != 0) {
        StartScript(&cR310::TaskTransformEnd, 0, 0);
        return;
    }
    if (G310(kTransformBattleEnd) && !G310(kChapterEnd) && TestSceneFlag(23, SceneFlagStore::kInside) != 0)
        StartScript(&cR310::TaskChapterEnd, 0, 0x800000);
}

void cR310::TreasureBoxes()
{
    for (const cTreasureRow& row : kTreasureRows) {
        const int flag = kTreasure20 + (row.entry - 20);
        if (G310(flag))
            continue;
        cGameObj* box = Placed(kGm0091, row.entry);
        if (Chapter9Gimmicks::IsOpened(box) == 0)
            continue;
        SetProgressFlag(flag);
        int count = 0;
        for (int f = kTreasure20; f < kTreasure20 + 5; ++f)
            count += G310(f);
        const int which = count == 2 ? 0 : count == 4 ? 1 : count == 5 ? 2 : -1;
        if (which >= 0) {
            EnemySetSetEnabled(row.sets[which], 1);
            HwDebugPrint("[cR310] box %d opened %d: battle of set %d\n", row.entry, count, row.sets[which]);
            if (count == 5)
                startValues[0] = 60;
        } else {
            Chapter9Gimmicks::GiveReward(box);
        }
        SetProgressFlag(kTreasureOpen);
        startValues[1] = 60;
    }
}

void cR310::LinkShipFoes()
{
    const int flags[kBallSlots] = {kShipFoeLinked1, kShipFoeLinked2};
    for (int i = 0; i < kBallSlots; ++i) {
        if (G310(flags[i]))
            continue;
        cGameObj* foe = RegisteredEnemyList::Find(kEm00a0, i);
        cGameObj* ball = Placed(kGm0055, 80 + i);
        if (foe == nullptr || ball == nullptr)
            continue;
        shipBall[i].Set(ball);
        SetProgressFlag(flags[i]);
        HwDebugPrint("[cR310] ship foe %d linked to ball %d\n", i, 80 + i);
    }
}

void cR310::StairsVerseEnd()
{
    int cleared = 0;
    for (int set : {28, 29, 30})
        cleared += IsEnemySetCleared(set) != 0 ? 1 : 0;
    if (cleared < 3) {
        cObj* owner = PlayerGroundOwner();
        const int onFoothold = owner != nullptr && (owner->objId == kGm0338 || owner->objId == kGm0339) ? 1 : 0;
        if (TestSceneFlag(18, SceneFlagStore::kInside) == 0 && onFoothold == 0)
            return;
        BattleResultSeqAbort();
        SetProgressFlag(kStairsVerseEnd);
    } else {
        SetProgressFlag(kStairsVerseEnd);
        for (int set : {28, 29, 30})
            EnemySetDisableEntry(set);
    }
    Restart310(15);
}

void cR310::StartLongFall()
{
    SetProgressFlag(kLongFallBegin);
    SetRoomCollisionParam(1, 70, -1);
    if (cPlayerView* view = MainPlayerView())
        view->longFall = 1;
    EnemySetSetEnabled(3, 1);
    SetSurface(D3DXVECTOR3(-0.537f, -0.502f, -0.678f), 0);
    BattleResultSeqStart(3);
    brokenFootholds = 0;
    HwDebugPrint("[cR310] long fall\n");
}

// ---- the tasks

void cR310::TaskOpening(int)
{
    Play310(0, 103);
    SetProgressFlag(kEv67Release);
    Restart310(0);
    ScriptEndControl(0x40000000);
    WarpPlayerToRoomMarker(0, 1);
    ScenarioManager::Wait(420);
    if (layoutRequested != 0)
        HwDebugPrint("[cR310] layout released\n");
}

void cR310::TaskWeaponLost(int)
{
    weaponEventStarted = 1;
    GameFlags::SetBits(kControlWord, kTaskBit);
    Play310(1, 3);
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScriptEndControl(0);
}

void cR310::TaskGearEnd(int)
{
    SetProgressFlag(1811);
    ScenarioManager::Wait(120);
    Play310(1, 66);
    SetProgressFlag(kGm01bcReadEnd);
    AdvancePhase(5);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskBazaarIn(int)
{
    Restart310(7);
    SetProgressFlag(kBazaarBallFall);
    Play310(1, 49);
    SetPlacementHoldById(kWp0128, 1);
    SetRoomCameraTrackParam(1, 18, -1);
    BattleResultSeqStart(7);
    ScriptEndControl(0);
    ScenarioManager::Wait(10);
    gearPackRequested = 0;
}

void cR310::TaskShipFoe(int)
{
    Restart310(11);
    MarkWord47(0x400u);
    Play310(0, 168);
    SetProgressFlag(kEva8Release);
    WarpPlayerToRoomMarker(2, 0);
    StartBattle(2, 0, 2);
    QueueClearFanfareItem(0, 124);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskShipEnd(int)
{
    SetRoomCollisionParam(1, 70, -1);
    int grounded = 0;
    while (TestSceneFlag(25, SceneFlagStore::kInside) == 0 && grounded < 30) {
        grounded = PlayerGroundedOnMesh() != 0 ? grounded + 1 : 0;
        ScenarioManager::Wait(1);
    }
    SetPlacementHold(kEt0106, 80, 0);
    ScenarioManager::BeginScriptControl(0);
    Play310(1, 53);
    Play310(1, 54);
    StoreBalls(this);
    ClearClearFanfareQueue();
    Restart310(12);
    AdvancePhase(9);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskTransformIn(int)
{
    Restart310(18);
    SetProgressFlag(kEva6Read);
    while (PlayerGroundedOnMesh() == 0)
        ScenarioManager::Wait(1);
    SetProgressFlag(kTransformBattleBegin);
    MarkWord47(0x10u);
    Play310(0, 166);
    SetProgressFlag(kEva6Release);
    StartBattle(4, 1, 2);
    WarpPlayerToRoomMarker(30, 1);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskTransformEnd(int)
{
    SetProgressFlag(kTransformBattleEnd);
    Play310(1, 32);
    Restart310(19);
    ScenarioManager::EndScriptControl(0);
}

void cR310::TaskChapterEnd(int)
{
    SetProgressFlag(kChapterEnd);
    GameFlags::SetBits(kControlWord, kTaskBit);
    while (PlayerGroundedOnMesh() == 0)
        ScenarioManager::Wait(1);
    ScenarioManager::Wait(140);
    HwDebugPrint("[cR310] chapter end\n");
    GameFlags::ClearBits(kControlWord, kTaskBit);
    ScenarioManager::EndScriptControl(0);
}
