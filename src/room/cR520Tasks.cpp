// Room 0x520's scenario tasks: each set going by a link of the trigger
// chain, waiting frame by frame. Objects that a task needs may be absent
// (a placement not there): the task then skips that object's steps.

#include "room/cR520.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em00c0.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "gimmick/LabTowerGimmicks.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerTowerWords.h"
#include "player/pl0000.h"
#include "render/FadeManager.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"
#include "ui/HelpPanel.h"

namespace {

// Raised and lowered through EventBit520. Every task below that raises it lowers it again before
// it hands script control back, so an early exit added to such a task has to lower it as well.
constexpr std::uint32_t kEventHoldBit520 = 0x40;
// Read as radians this is 50 degrees: 50 times 3.14159 over 180 gives 0.87266. TaskElevatorExec
// hands it to both field-of-view setters of the camera.
constexpr float kTowerFov520 = 0.87266463f;
constexpr float kBossAimAngle520 = 0.87266463f;
constexpr int kCurrentRoomTask520 = -2;

// Only looks the placement up and spawns nothing, so the answer is null while the object isn't
// there. Task4stBossBattleBegin asks again after its waits, as the object may have come or gone in
// between.
cGameObj* Placed520(std::uint32_t id, int entry)
{
    return OpeningRooms::FindPlaced(id, entry, -1);
}

void EventBit520(int on)
{
    if (on != 0)
        GameFlags::SetBits(2, kEventHoldBit520);
    else
        GameFlags::ClearBits(2, kEventHoldBit520);
}

void Restart520(int point)
{
    RoomZoneSet::SaveRestartPoint(point, cR520::kRoom);
}

void Col520(int on, int group)
{
    SetRoomCollisionParam(on, group, -1);
}

void Cam520(int on, int area)
{
    SetRoomCameraAreaParam(on, area, cR520::kRoom);
}

// The callers write through the result at once, so each call stands inside a null check on the
// boss.
cLabBossWords* Words520(cGameObj* boss)
{
    return LabTowerWords::For(boss);
}

// Only the two colours and the length vary between calls. From 0xFF000000 to 0 runs from opaque
// black to clear, which brings the picture back.
void Fade520(std::uint32_t from, std::uint32_t to, int frames)
{
    cFadeManager::Set(-1, from, to, frames, 0, 123, 0, -1);
}

} // namespace

// Spawn the placement and wait for its object; null at once without it.
static cGameObj* SpawnWait520(const cR520& room, std::uint32_t id, int entry)
{
    room.SpawnSetObjectAndWait(id, entry);
    // The object comes from a fresh lookup and not from the spawn call's result, so a placement
    // that was already standing is found the same way as a new one.
    return Placed520(id, entry);
}

// Common ending of the four battles below. The end flag goes up before the event, so it already
// holds during the frames the event takes. The restart point is saved before the phase advances
// unless restartAfterPhase is set: TaskLabo2End (18, 4, 2, 1) plays event 18, advances phase 2 and
// only then saves point 4, while TaskLabo1End (16, 2, 1, 0) saves point 2 first and then advances
// phase 1.
void cR520::BattleEnd(int endFlag, int event, int restart, int phase, int restartAfterPhase)
{
    SetProgressFlag(endFlag);
    ScenarioManager::PlaySoftEventAndWait(1, event);
    LabTowerServices::ClearForced();
    if (restartAfterPhase == 0)
        Restart520(restart);
    SceneFlagAdvancePhase(phase);
    if (restartAfterPhase != 0)
        Restart520(restart);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskStartup(int)
{
    SetProgressFlag(kStartupEvent);
    ScenarioManager::PlayEventAndWait(0, 0x7a);
    SuppressGroupA(0);
    SetPlacementSuppressedByNumber(95, 1);
    SetProgressFlag(kR52aRelease);
    // The player is put on marker 21 and the restart point saved before the fade starts, so the
    // jump isn't seen when the picture returns.
    WarpPlayerToRoomMarker(21, 1);
    Restart520(21);
    Fade520(0xFF000000u, 0, 60);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskStairBattleEnd(int)
{
    BattleEnd(kStairBattleEnd, 40, 18, 0, 0);
}

void cR520::TaskLabo1End(int)
{
    BattleEnd(kLabo1End, 16, 2, 1, 0);
}

void cR520::TaskLabo2End(int)
{
    // Raised ahead of BattleEnd, so it is set before event 18 plays and before the restart point
    // is saved. TaskBossBattleEnd sets the matching end flag.
    SetProgressFlag(k2stBossReadBegin);
    BattleEnd(kLabo2End, 18, 4, 2, 1);
}

void cR520::TaskStair2End(int)
{
    BattleEnd(kStair2End, 41, 23, 3, 0);
}

// Turns on collision group 70 and suppresses group B; both stay that way until
// TaskMissileBattleEnd reverses them.
void cR520::TaskPunchBegin(int)
{
    SetProgressFlag(kPunchBegin);
    SuppressGroupB(1);
    Col520(1, 70);
    CourseServices::StartVerse(90);
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1)) {
        bossC0.Set(boss);
        em00c0::BeginPunch(boss);
    }
    // Set even when the boss is absent, so whatever follows this flag isn't held up by a missing
    // placement.
    SetProgressFlag(kPunchEnd);
}

void cR520::TaskMissileBegin(int)
{
    SetProgressFlag(kMissileBegin);
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1))
        em00c0::BeginMissiles(boss);
    // The 300 frames run from the start of the missiles, or from here without a boss, so
    // kMissileEnd marks elapsed time and not a report from the boss.
    ScenarioManager::Wait(300);
    SetProgressFlag(kMissileEnd);
}

void cR520::TaskMissileBattleBegin(int)
{
    SetProgressFlag(kMissileBattleBegin);
    Col520(0, 71);
    StartBattle(3, 2, 1);
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1)) {
        em00c0::BeginMissileBattle(boss);
        Words520(boss)->hold = 0;
    }
}

// Undoes what TaskPunchBegin set up, collision group 70 and the suppression of group B, before
// event 20 plays. The boss is fetched after the event and not before it, since the event takes
// many frames.
void cR520::TaskMissileBattleEnd(int)
{
    SetProgressFlag(kMissileBattleEnd);
    Col520(0, 70);
    SuppressGroupB(0);
    // Covers six ids, kBm0501 up to and including kBm0501 + 5, so it depends on those ids being
    // consecutive.
    for (std::uint32_t id = kBm0501; id <= kBm0501 + 5; ++id)
        SetPlacementHoldById(id, 0);
    SetPlacementHoldById(kGm0580, 0);
    CourseServices::BattleResultSeqSetFlag4();
    ScenarioManager::PlaySoftEventAndWait(1, 20);
    BattleResultSeqSetFlags();
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1))
        em00c0::EndMissileBattle(boss);
    Restart520(6);
    SceneFlagAdvancePhase(4);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskBossBattleBegin(int)
{
    CourseServices::StartVerse(91);
    SetProgressFlag(k2stBossBattleBegin);
    BattleBarrierOn(3, 1, 2, 0xffff);
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1)) {
        // The fight word is set before the opening starts and the hold word after it. The hold
        // then stays until TaskMachineGunHelp or TaskMachineGunHint clears it.
        Words520(boss)->fight = 1;
        em00c0::StartOpening(boss);
        Words520(boss)->hold = 1;
    }
    ScenarioManager::Wait(120);
    SoundAreaControl(kRoom, 50, 1);
}

void cR520::TaskMachineGunHelp(int)
{
    SetProgressFlag(kMachineGunHelp);
    ScenarioManager::Wait(60);
    CourseServices::OpenMenuPage(3);
    // A plain lookup here: if the boss isn't standing, the help must not bring it in.
    // TaskMachineGunHint, by contrast, spawns it and waits.
    if (cGameObj* boss = Placed520(kEm00c0, 1))
        Words520(boss)->hold = 0;
}

void cR520::TaskMachineGunHint(int)
{
    SetProgressFlag(kMachineGunHint);
    EventBit520(1);
    ScenarioManager::PlaySoftEventAndWait(1, 48);
    if (cGameObj* boss = SpawnWait520(*this, kEm00c0, 1))
        Words520(boss)->hold = 0;
    EventBit520(0);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskBossBattleEnd(int)
{
    SetProgressFlag(k2stBossBattleEnd);
    EventBit520(1);
    CourseServices::BattleResultSeqSetFlag4();
    ScenarioManager::Wait(180);
    ScenarioManager::PlaySoftEventAndWait(1, 42);
    SetRoomFilterAreaParam(1, 4, kRoom522);
    RunPlacementCallback(kGm0580, 0);
    RunPlacementCallback(kGm0580, 1);
    EventBit520(0);
    // The read flags work in pairs across tasks. The stretch opened in TaskLabo2End closes here,
    // and the next one opens at once, to be closed by Task3stBossBattleEnd.
    SetProgressFlag(k2stBossReadEnd);
    SetProgressFlag(k3stBossReadBegin);
    Restart520(8);
    SceneFlagAdvancePhase(5);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskElevatorOut(int)
{
    SetProgressFlag(kElevatorOut);
    EventBit520(1);
    ScenarioManager::PlaySoftEventAndWait(1, 9);
    SetRoomIntro(1);
    spawner.SetLoad(0);
    spawner.SetActive(0);
    EventBit520(0);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskGlassBreak00(int)
{
    // Stays 0 when this task ends; of the tasks here it is TaskBarrier08End that puts it back to
    // 1.
    gPlayerTowerWords.slopeCheck = 0;
    cColliderSet::Reset();
    cColliderSet::ClearPush();
    cColliderSet::SetDirection(D3DXVECTOR3(0.0f, 0.0f, -1.0f));
    SetProgressFlag(kGlassBreak00);
    // Does not wait for event 7. The 60 frames below therefore count from its start, and the
    // collider set keeps its direction of minus z for that long before it is reset.
    PlayParallelEvent(1, 7);
    CourseServices::StartVerse(92);
    ScenarioManager::Wait(60);
    cColliderSet::Reset();
    cColliderSet::ClearPush();
}

void cR520::Task3stBossBattleBegin(int)
{
    SetProgressFlag(k3stBossBattleBegin);
    // The hold has to be lifted before the spawn below asks for the same placement.
    SetPlacementHold(kEm00d0, 30, 0);
    cGameObj* boss = nullptr;
    if (ForceSpawnSetObjectAndWait(kEm00d0, 30) != nullptr || Placed520(kEm00d0, 30) != nullptr)
        boss = Placed520(kEm00d0, 30);
    LabTowerServices::ForceShowAll(kRoom522);
    LabTowerServices::ForceShowAll(kRoom);
    LabTowerServices::ForceHideAll(kLabRoom);
    LabTowerServices::ForceHideAll(kRoom523);
    // Comes after the hide-all for the same room, so that object 31 is the one exception left
    // showing. Task3stBossBattleEnd drops all these overrides with ClearForced.
    LabTowerServices::ForceShow(kRoom523, 31);
    if (boss != nullptr) {
        bossD0.Set(boss);
        Words520(boss)->fight = 1;
    }
    BattleBarrierOn(4, 1, 2, 0xffff);
}

void cR520::Task3stBossBattleEnd(int)
{
    SetProgressFlag(k3stBossBattleEnd);
    BattleBarrierOff(4, 0, 2, 0xffff);
    CourseServices::BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    SetProgressFlag(k3stBossReadEnd);
    cColliderSet::Reset();
    cColliderSet::ClearPush();
    cColliderSet::SetDirection(D3DXVECTOR3(0.0f, 0.0f, -1.0f));
    EspManager::CallEffectOnObject(kEffectOwner, 33, nullptr, nullptr, 33, this, 0);
    LabTowerServices::ClearForced();
    Restart520(16);
    // This call is used where a task still has steps to run, and EndScriptControl where it is the
    // last step. Here the player is free again for 240 frames before the boss placement stops
    // being forced.
    ScriptEndControl(0);
    ScenarioManager::Wait(240);
    SetPlacementForced(kEm00d0, 30, 0);
}

void cR520::TaskSeenStatue(int)
{
    SetProgressFlag(kSeenStatue);
    EventBit520(1);
    ScenarioManager::PlaySoftEventAndWait(1, 2);
    CourseServices::SoundBgmSelect(0, 99);
    CourseServices::SoundBgmSelectNext(0, 99);
    Restart520(9);
    EventBit520(0);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskGearExec(int)
{
    SetProgressFlag(kGearExec);
    EventBit520(1);
    // Without a player the ground reset and event 4 are skipped, but the camera areas, restart
    // point and phase below still change, so the scenario moves on either way.
    if (gPlayer != nullptr) {
        ++gPlayerTowerWords.groundClears;
        gPlayer->ClearGround();
        ResetOrientation(gPlayer);
        ScenarioManager::PlaySoftEventAndWait(1, 4);
    }
    for (int area : {10, 28, 29})
        Cam520(0, area);
    for (int area : {12, 14})
        Cam520(1, area);
    EventBit520(0);
    Restart520(10);
    SceneFlagAdvancePhase(7);
    ScriptEndControl(0);
    // kGearReadEnd follows 240 frames after control went back, not with the event's end.
    ScenarioManager::Wait(240);
    SetProgressFlag(kGearReadEnd);
}

// What a fall does depends on health. With 200 or more, the player is moved back to fallMarker and
// loses 200; exactly 200 still goes this way. With 199 or less, or with no player, nobody is
// moved: one of two objects is created and the task waits 300 frames.
void cR520::TaskFall(int)
{
    EventBit520(1);
    if (gPlayer != nullptr && gPlayer->hp >= 200) {
        SoundPlaySe("core", 325);
        // The picture is held black while the player is moved and hurt, and Fade520 brings it back
        // afterwards.
        FadeAndWait(0, 0xFF000000u, 60, cFadeManager::kHold);
        SetRoomIntro(1);
        WarpPlayerToRoomMarker(fallMarker, 1);
        if (cPlayerView* view = MainPlayerView())
            view->ApplyDamage(200, 0);
        Fade520(0xFF000000u, 0, 60);
    } else {
        const int r = gRandom.RangeInt(0, 99);
        ObjSpawnInfo spawn;
        // A draw of 79 creates kGm0545 and a draw of 80 creates kEm0020, so about four falls in
        // five give the first if the draw is even. fallLaunches counts the two outcomes
        // separately.
        if (r < 80) {
            spawn.variant = 0;
            OpeningRooms::Create(kGm0545, &spawn);
            ++fallLaunches[0];
        } else {
            spawn.spawnWordA = 1;
            spawn.spawnWordB = 1;
            spawn.spawnWordC = 9;
            OpeningRooms::Create(kEm0020, &spawn);
            ++fallLaunches[1];
        }
        ScenarioManager::Wait(300);
    }
    EventBit520(0);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskBarrier08Begin(int)
{
    SetProgressFlag(kBarrier08Begin);
    SetProgressFlag(k4stBossReadBegin);
    StartBattle(9, 8, 1);
    if (gPlayer != nullptr) {
        // Slope checking is off for the whole barrier stretch; TaskBarrier08End turns it on again
        // and clears the barrier word once more.
        gPlayerTowerWords.slopeCheck = 0;
        gPlayerTowerWords.barrier = 0;
    }
    ScenarioManager::PlaySoftEventAndWait(1, 80);
    SetProgressFlag(kBarrier08Running);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskBarrier08End(int)
{
    SetProgressFlag(kBarrier08End);
    if (gPlayer != nullptr) {
        gPlayerTowerWords.slopeCheck = 1;
        gPlayerTowerWords.barrier = 0;
    }
    Cam520(1, 17);
    Cam520(1, 18);
    Cam520(0, 20);
    PlayerGuide::SetMode(0);
    ScenarioManager::PlaySoftEventAndWait(1, 38);
    Restart520(11);
    SceneFlagAdvancePhase(8);
    ScenarioManager::EndScriptControl(0);
}

void cR520::Task4stBossBattleBegin(int)
{
    gPlayerTowerWords.slopeCheck = 0;
    SetProgressFlag(k4stBossBattleBegin);
    SetPlacementHold(kEm00e0, 50, 0);
    if (cGameObj* boss = SpawnWait520(*this, kEm00e0, 50)) {
        bossE0.Set(boss);
        // The height is written to the boss's own word and to its position, and the two values
        // must stay equal.
        Words520(boss)->height = 1077.0f;
        boss->Position().y = 1077.0f;
    }
    SoundBgmStopTrack(0, 99, 60.0f);
    SoundBgmPlay(0, 128, 4);
    CourseServices::StartVerse(93);
    BattleBarrierOn(5, 1, 2, 0xffff);
    cCamera& camera = CameraManager::MainCamera();
    // A 300-frame timeline. Frame 70 resets the camera, frames 70 to 299 aim it at the boss anew
    // each frame, and frame 100 moves the player to marker 35. The boss is looked up every time,
    // so if it is missing for a frame only that frame's aim is dropped.
    for (int i = 0; i < 300; ++i) {
        if (i == 70)
            camera.Reset(180.0f, 1);
        if (i >= 70) {
            if (cGameObj* boss = Placed520(kEm00e0, 50))
                camera.SetTargetObject(boss, D3DXVECTOR4(0.0f, 1039.0f, 61.16f, 1.0f), kBossAimAngle520, 0);
        }
        if (i == 100) {
            GameFlags::SetBits(6, 0x4000000u);
            WarpPlayerToRoomMarker(35, 0);
        }
        ScenarioManager::Wait(1);
    }
    // Control taken once the player is alive and ready.
    BeginScriptControlWhenAlive(0xC0000000u);
    cGameObj* boss = Placed520(kEm00e0, 50);
    if (cGameObj* gimmick = SpawnWait520(*this, kGm0516, ObjSetRule::kAnyNumber)) {
        gm0516::SetTarget(gimmick, boss);
        gm0516::Arm(gimmick);
    }
    if ((boss = SpawnWait520(*this, kEm00e0, 50)) != nullptr)
        Words520(boss)->hold = 1;
    ScenarioManager::PlaySoftEventAndWait(1, 10);
    // The event took many frames, so the pointer from before it is only tested and a new lookup
    // supplies the object to write to.
    if (boss != nullptr && (boss = Placed520(kEm00e0, 50)) != nullptr)
        Words520(boss)->hold = 1;
    SetProgressFlag(k4stBossFight);
    // The player has control from here while the rest follows on a clock: the effect after 60
    // frames, fightStart after 120, and kCameraArea52 after 180.
    ScriptEndControl(0);
    ScenarioManager::Wait(60);
    EspManager::CallEffectOnObject(kEffectOwner, 2, nullptr, nullptr, 2, this, 0);
    ScenarioManager::Wait(60);
    if (cGameObj* b = Placed520(kEm00e0, 50))
        Words520(b)->fightStart = 1;
    ScenarioManager::Wait(60);
    SetProgressFlag(kCameraArea52);
}

void cR520::Task4stBossDown(int)
{
    SetProgressFlag(k4stBossDown);
    ScenarioManager::Wait(40);
    ObjManager::SetKindDisabled(0x20000, 1);
    // Ends the effect that Task4stBossBattleBegin started under key 2 with this room as owner. Key
    // and owner must match that call.
    EspManager::KillByKey(2, this, 0);
    ScenarioManager::PlaySoftEventAndWait(1, 11);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskEscapeBegin(int)
{
    SetProgressFlag(kEscapeBegin);
    // Repeated from Task4stBossDown, so the escape doesn't depend on that task having run.
    EspManager::KillByKey(2, this, 0);
    SetPlacementHold(kEm00e0, 50, 0);
    if (cGameObj* boss = SpawnWait520(*this, kEm00e0, 50)) {
        em00e0::EndFight(boss);
        Words520(boss)->fight = 0;
    }
    CourseServices::StartVerse(93);
    Col520(1, 60);
    SetRoomObjectDisplayParam(1, 60, kRoom524);
    SetPlacementHold(kBg0500, 60, 0, kCurrentRoomTask520);
    SetPlacementHoldById(kGm0516, 1, kCurrentRoomTask520);
    if (cGameObj* g = SpawnWait520(*this, kGm0515, ObjSetRule::kAnyNumber))
        g->Disable();
    BattleBarrierOff(5, 2, 2, 0xffff);
    SetProgressFlag(kEscapeBegin);
    ScenarioManager::PlaySoftEventAndWait(1, 6);
    WarpPlayerToRoomMarker(25, 0);
    SetRoomFilterParam(1, 62, kRoom524);
    ScriptEndControl(0);
    ScenarioManager::Wait(60);
    // The help panel needs a retryCount of at least 2; at 0 or 1 it stays away. TaskGlassBreak
    // closes it.
    if (retryCount > 1)
        HelpPanel::Show(15);
    ScenarioManager::Wait(60);
    SetProgressFlag(k4stBossReadEnd);
}

void cR520::TaskGlassBreak(int)
{
    SetProgressFlag(kGlassBreak);
    HelpPanel::Close();
    // Clearing helpLoaded after the release keeps a second run from releasing the panel's data
    // again.
    if (helpLoaded != 0) {
        HelpPanel::Release();
        helpLoaded = 0;
    }
    SetPlacementHold(kGm0534, 52, 0);
    SetPlacementHoldById(kGm0538, 0);
    ScenarioManager::PlaySoftEventAndWait(1, 5);
    CourseServices::BattleResultSeqSetFlag4();
    BattleResultSeqSetFlags();
    SetProgressFlag(kEscapeEnd);
    Cam520(0, 7);
    Restart520(19);
    ScenarioManager::EndScriptControl(0);
}

void cR520::TaskElevatorExec(int)
{
    SetProgressFlag(kElevatorExec);
    EventBit520(1);
    cCamera& camera = CameraManager::MainCamera();
    camera.ClearOverrides();
    ScenarioManager::PlaySoftEventAndWait(1, 3);
    RunPlacementCallback(kGm052e, ObjSetRule::kAnyNumber);
    Restart520(13);
    SetProgressFlag(kElevatorDone);
    EventBit520(0);
    SceneFlagAdvancePhase(10);
    ScriptEndControl(0);
    const Hw::cCameraView& view = CameraManager::GetView(0);
    // Takes the eye and target of the current view as the script view, so the picture stays where
    // it stands after event 3. Two frames later the control mode changes.
    camera.SetScriptView(view.GetEye(), view.GetTarget(), nullptr);
    camera.SetFovy(kTowerFov520);
    camera.SetFov(kTowerFov520);
    ScenarioManager::Wait(2);
    camera.SetControlMode(1);
}

void cR520::TaskChapterEnd(int)
{
    SetProgressFlag(kChapterEnd);
    EventBit520(1);
    // No limit: the scene's reset ends the wait (the watchdog names it).
    while (gPlayer != nullptr && gPlayerTowerWords.grounded == 0)
        ScenarioManager::Wait(1);
    if (pl0000* p = MainPlayer())
        p->StartMoveTo463(D3DXVECTOR4(0.0f, 1489.98f, 31.0f, 1.0f), 300.0f);
    ScenarioManager::Wait(20);
    cFadeManager::StartScreenFade(0, 0xFFFFFFFFu, 90, cFadeManager::kHold);
    SoundBgmStop(1, 90.0f);
    SoundStop(1, 90.0f);
    // The white fade lasts 90 frames, so 20 frames of full white follow it. Then 10 frames take
    // white to black, and the chapter end is requested only after that.
    ScenarioManager::Wait(110);
    cFadeManager::StartScreenFade(0xFFFFFFFFu, 0xFF000000u, 10, cFadeManager::kHold);
    ScenarioManager::Wait(10);
    CourseServices::RequestChapterEnd();
    EventBit520(0);
    ScenarioManager::EndScriptControl(0);
}
