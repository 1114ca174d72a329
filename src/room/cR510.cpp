#include "room/cR510.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/CourseEnemyWords.h"
#include "esp/EspCallEffect.h"
#include "event/EventHookArgs.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "gimmick/CourseGimmicks.h"
#include "gimmick/gm05/R510Hooks.h"
#include "gimmick/gm05/gm0507.h"
#include "gimmick/gm05/gm050c.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjSet.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ScrollPiece.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PlayerCourseRide.h"
#include "player/PosJumpTable.h"
#include "player/pl0000.h"
#include "prop/break/cBreakObj.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleServices.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "ui/ViewerUi.h"

#include <cmath>
#include <initializer_list>
#include <vector>

float cR510::lastEventSpeed = 1.0f;

namespace {

cR510::EntryApply gEntryApply = nullptr;

using R = cR510;
constexpr std::int32_t kNo = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kAnyKey = RoomTriggerRow::kNoKey;
constexpr std::uint32_t kPlain = RoomTriggerRow::kNoControl;
constexpr std::uint32_t kHeld = 0x40000000u;

cGameObj* Placed510(std::uint32_t id)
{
    return OpeningRooms::FindPlaced(id, 0, -1);
}

// The position-table keys of the rival and the player on the building and
// in fight 3, the building's height and the turns there.
constexpr int kRivalBuildingSpot = 14, kPlayerBuildingSpot = 15, kRivalFight3Spot = 17, kPlayerFight3Spot = 16;
constexpr float kBuildingHeight = 374.1f, kRivalBuildingYaw = 3.054326f, kPlayerBuildingYaw = -2.443461f;

// The position-table entry of the key as the object's place, its ground
// contact cleared; nothing without such an entry.
void PlaceAtSpot(cGameObj* object, int key, const D3DXVECTOR4* angles, float height)
{
    D3DXVECTOR4 at, spotAngles;
    if (object == nullptr || gPosJumpTable.GetPose(key, &at, &spotAngles) == 0)
        return;
    if (height != 0.0f)
        at.y = height;
    object->ClearGround();
    object->SetPosRot(at, angles != nullptr ? *angles : spotAngles, 1);
}

// On the building: the rival at its spot turned to face the player, the
// player at its own facing the rival.
void PlaceRivalOnBuilding()
{
    const D3DXVECTOR4 turn(0.0f, kRivalBuildingYaw, 0.0f, 1.0f);
    PlaceAtSpot(Placed510(cR510::kEm1002), kRivalBuildingSpot, &turn, kBuildingHeight);
}

void PlacePlayerOnBuilding()
{
    const D3DXVECTOR4 turn(0.0f, kPlayerBuildingYaw, 0.0f, 1.0f);
    PlaceAtSpot(gPlayer, kPlayerBuildingSpot, &turn, kBuildingHeight);
}

cGameObj* Rival(std::uint32_t id)
{
    return Placed510(id);
}

// The kept layer parameters dropped: every layer back to its default.
void ResetLayers()
{
    ClearRoomParams7to9();
}

// The first building's view: room 0x511 and layer 25 of 0x512 shown, 24
// hidden.
void FirstBuildingLayers()
{
    ResetLayers();
    CourseServices::SetRoomLayerParam(1, 0, 0x511);
    CourseServices::SetRoomLayerParam(1, 25, 0x512);
    CourseServices::SetRoomLayerParam(0, 24, 0x512);
}

// The jets' view: layer 30 of 0x512 shown, 31 of 0x510 hidden.
void JetLayers()
{
    CourseServices::SetRoomLayerParam(1, 30, 0x512);
    CourseServices::SetRoomLayerParam(0, 31, 0x510);
}

void ClearTurn(cGameObj* object)
{
    if (object != nullptr)
        object->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, object->Angles().w);
}

// The second building's view: room 0x511's filters off, 0x512's layers.
void BuildingLayers()
{
    ResetLayers();
    CourseServices::SetRoomFilterAreaParamAll(0, 0x511);
    CourseServices::SetRoomFilterParamAll(0, 0x511);
    ScrollPieces::HideRoom(0x511);
    ScrollPieces::ShowRoom(0x512);
    CourseServices::SetRoomLayerParam(1, 25, 0x512);
    CourseServices::SetRoomLayerParam(0, 24, 0x512);
}

int ApplyEntry(ObjSpawnInfo* spawn, std::uint32_t id, int entry)
{
    if (gEntryApply != nullptr)
        return gEntryApply(spawn, id, entry);
    return ObjSetApply(spawn, id, entry, cR510::kRoom);
}

// The rival's state words A-F (0-5), least form in its course words.
enum : int { kWordA, kWordB, kWordC, kWordD, kWordE, kWordF };
void RivalWord(std::uint32_t id, int word, int value)
{
    if (cGameObj* rival = Placed510(id))
        CourseEnemyWords::For(rival)->stateWords[word] = value;
}

// Refused while the player's action-lock word is set.
bool ActionLocked()
{
    return gPlayerCourseRide.actionLock != 0;
}

// ---- event actors and bones

// The event's own actor of the id (index 0); null outside an event.
cGameObj* ActorOf(EventHookContext context, std::uint32_t id)
{
    if (context.module == nullptr)
        return nullptr;
    return OpeningRooms::FindActor(context.module->GetKind(), context.module->GetNumber(), static_cast<int>(id), 0);
}

// The event reached (cut, frame) this frame.
int Due(EventHookContext context, int cut, float frame)
{
    return context.module != nullptr ? context.module->IsTimeReached(cut, frame) : 0;
}

void SetScale(cGameObj* object, float s)
{
    object->Scale().x = object->Scale().y = object->Scale().z = s;
}

void SetBoneScale(cGameObj* object, int bone, float s)
{
    if (cModelNode* node = object->GetBone(bone))
        node->scale.x = node->scale.y = node->scale.z = s;
}

// The second rival's parts: bone 145 shown, bones 146 and 147 scaled to
// nothing.
constexpr int kRivalPartShown = 145, kRivalPartHiddenA = 146, kRivalPartHiddenB = 147;
void PoseRivalParts(cGameObj* rival)
{
    if (rival == nullptr)
        return;
    SetBoneScale(rival, kRivalPartShown, 1.0f);
    SetBoneScale(rival, kRivalPartHiddenA, 0.0f);
    SetBoneScale(rival, kRivalPartHiddenB, 0.0f);
}

// The tasks' pose of the placed rival: scale 1.05 and its parts.
constexpr float kRivalScale = 1.05f;
void PoseRival()
{
    if (cGameObj* rival = Placed510(cR510::kEm1002)) {
        SetScale(rival, kRivalScale);
        PoseRivalParts(rival);
    }
}

// At the origin turned by the yaw, its matrices identity: the event's own
// transforms place it.
void PinAtOrigin(cGameObj* object, float yaw)
{
    if (object == nullptr)
        return;
    object->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    object->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, object->Angles().w);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    object->Root().world = identity;
    object->SetRotationMatrix(identity);
    object->RebuildInverseRotation();
}

// The point given in the frame of the object's bone, moved there: the
// bone's own translation and rotation cleared afterwards (the object now
// stands where the bone took it). Nothing without the bone.
void MoveToBonePoint(cGameObj* object, int bone, const D3DXVECTOR4& local)
{
    cModelNode* node = object != nullptr ? object->GetBone(bone) : nullptr;
    if (node == nullptr || bone < 0)
        return;
    D3DXVECTOR4 at;
    object->AimPoint(bone, local, &at);
    node->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    node->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, node->rotation.w);
    object->SetPosRot(at, object->Angles(), 1);
}

// The jet's turn as its riders take it: the jet's angles with those of its
// bones 0 and 1 added, in the order z, y, x.
D3DXMATRIX DeckTurn(cGameObj* jet)
{
    const D3DXVECTOR4& a = jet->Angles();
    D3DXVECTOR3 angles(a.x, a.y, a.z);
    for (int bone : {0, 1})
        if (const cModelNode* node = jet->GetBone(bone))
            angles += D3DXVECTOR3(node->rotation.x, node->rotation.y, node->rotation.z);
    D3DXMATRIX turn;
    MatrixRotationEuler(&turn, angles, EULER_ZYX);
    return turn;
}

// The room effect (owner 0xF510) of the key.
void PlayRoomEffect(int key)
{
    HwDebugPrint("[cR510] room effect %d", key);
    EspManager::CallEffectOnObject(cR510::kEffectOwner, key, nullptr, nullptr, key, nullptr, 0);
}

// The room's script views: no player notice at the cut and no lock-on
// view while it holds.
constexpr std::uint32_t kViewFlags = 0x10000080;

void ScriptView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, float blendIn, float blendOut)
{
    CameraManager::SetScriptView(eye, target, kViewFlags, blendIn, blendOut);
}

} // namespace

const RoomTriggerRow cR510::kTriggerRows[] = {
    {kNo, kBeginEv, nullptr, kAnyKey, kBeginEv, RoomScript<&R::BeginEventTask>(), kPlain, -1},
    {kBeginEvEnd, kFight1Begin, nullptr, kAnyKey, kFight1Begin, RoomScript<&R::Fight1Task>(), kPlain, 10},
    {kFight1Begin, kBreakBegin, RoomPredicateOf<&R::Fight1Broken>(), kAnyKey, kBreakBegin, RoomScript<&R::BreakTask>(),
     kPlain, -1},
    {kBreakEnd, kFight1End, RoomPredicateOf<&R::Always>(), kAnyKey, kFight1End,
     RoomScript<&R::BuildingToBuildingTask>(), kHeld, -1},
    {kFight1End, kFight2Begin, nullptr, kAnyKey, kFight2Begin, RoomScript<&R::Fight2Task>(), kPlain, -1},
    {kFight2Begin, kFight2End, RoomPredicateOf<&R::Fight2Done>(), kAnyKey, kFight2End,
     RoomScript<&R::Fight2EndTask>(), kHeld, 10},
    {kFight2End, kJetBegin, nullptr, kAnyKey, kJetBegin, RoomScript<&R::JetTask>(), kPlain, -1},
    {kJetBegin, kJetToJet, RoomPredicateOf<&R::JetHalf>(), kAnyKey, kJetToJet, RoomScript<&R::JetToJetTask>(), kHeld,
     -1},
    {kJetToJet, kJetEnd, RoomPredicateOf<&R::JetDone>(), kAnyKey, kJetEnd, RoomScript<&R::JetEndTask>(), kHeld, 11},
    {kJetEnd, kFight3Begin, nullptr, kAnyKey, kFight3Begin, RoomScript<&R::Fight3Task>(), kPlain, -1},
    {kFight3Begin, kFight3End, RoomPredicateOf<&R::RivalDown>(), kAnyKey, kFight3End,
     RoomScript<&R::Fight3EndTask>(), kHeld, -1},
    {kFight3End, kFinishEv, nullptr, kAnyKey, kFinishEv, RoomScript<&R::FinishEventTask>(), kHeld, -1},
    {kNo, kNo, nullptr, RoomTriggerRow::kEnd, kNo, nullptr, kPlain, -1},
};

const RoomTriggerTable cR510::kTriggers = {kTriggerRows, RoomTriggerRow::kNoFlag, kRestartSaved, nullptr};

const RoomWatcherRow cR510::kWatchers[] = {
    {RoomWatchOf<&R::Gm0507Spawner>(), kFight1Begin, kBreakBegin},
    {RoomWatchOf<&R::NoWatch>(), kNo, kNo},
    {RoomWatchOf<&R::KeepOnJet>(), kJetBegin, kJetEnd},
    {RoomWatchOf<&R::LinkBuildingPieces>(), kFight3Begin, kFight3End},
    {RoomWatchOf<&R::HideFirstRival>(), kFight2End, kNo},
    {nullptr, kNo, kNo, RoomTriggerRow::kEnd},
};

void cR510::SetEntryApply(EntryApply apply)
{
    gEntryApply = apply;
}

void cR510::RegisterSceneFlags()
{
    SceneFlagRegisterName(kMissionStart, "SCE_FLAG_MISSION_START");
    SetPhaseGroup(ePhase510RuzorEv);
    SceneFlagRegisterName(kBeginEv, "SCE_RUZOR_BEGIN_EV");
    SceneFlagRegisterName(kBeginEvEnd, "SCE_RUZOR_BEGIN_EV_END");
    SetPhaseGroup(ePhase510Ruzor1);
    SceneFlagRegisterName(kFight1Begin, "SCE_RUZOR_1_BEGIN");
    SetPhaseGroup(ePhase510RuzorBreak);
    SceneFlagRegisterName(kBreakBegin, "SCE_RUZOR_1_BREAK_BEGIN");
    SceneFlagRegisterName(kBreakEnd, "SCE_RUZOR_1_BREAK_END");
    SetPhaseGroup(ePhase510RuzorBuilding);
    SceneFlagRegisterName(kFight1End, "SCE_RUZOR_1_END");
    SetPhaseGroup(ePhase510Ruzor2);
    SceneFlagRegisterName(kFight2Begin, "SCE_RUZOR_2_BEGIN");
    SceneFlagRegisterName(kFight2End, "SCE_RUZOR_2_END");
    SetPhaseGroup(ePhase510RuzorJet);
    SceneFlagRegisterName(kJetBegin, "SCE_RUZOR_JET_BEGIN");
    SetPhaseGroup(ePhase510RuzorJetToJet);
    SceneFlagRegisterName(kJetToJet, "SCE_RUZOR_JET_TO_JET");
    SetPhaseGroup(ePhase510RuzorJetEnd);
    SceneFlagRegisterName(kJetEnd, "SCE_RUZOR_JET_END");
    SetPhaseGroup(ePhase510Ruzor3);
    SceneFlagRegisterName(kFight3Begin, "SCE_RUZOR_3_BEGIN");
    SceneFlagRegisterName(kFight3End, "SCE_RUZOR_3_END");
    SetPhaseGroup(ePhase510RuzorEndEv);
    SceneFlagRegisterName(kFinishEv, "SCE_RUZOR_FINISH_EV");
    SceneFlagRegisterName(2575, "SCE_RUZOR_FINISH_EV_00_END");
    SceneFlagRegisterName(2576, "SCE_RUZOR_FINISH_EV_01_END");
    SceneFlagRegisterName(2577, "SCE_RUZOR_FINISH_EV_02_END");
    SceneFlagRegisterName(2578, "SCE_RUZOR_FINISH_EV_03_END");
    SceneFlagRegisterName(2579, "SCE_RUZOR_FINISH_EV_04_END");
    SetPhaseGroup(16);
    SceneFlagRegisterName(kMissionEnd, "SCE_FLAG_MISSION_END");
}

// ---- the cRoom interface

void cR510::Start()
{
    R510Hooks::SetIsEnding(&cR510::IsBreakBegun);
    R510Hooks::SetCarrierPointToWorld(&cR510::CarrierRelativePosition);
    R510Hooks::SetPlaySideCues(&cR510::PlayPositionPair);
    ColGroupSets::SetQueryMask(0x80000);
    SetProgressFlag(kMissionStart);
    SetRoomIntro(1);
    const bool f = IsProgressFlagSet(kFight2Begin) != 0;
    if (!f)
        SetPlacementHold(kEm1000, 0, 0);
    else if (IsProgressFlagSet(kFight3End) == 0)
        SetPlacementHold(kEm1002, 0, 0);
    resumeSkip = IsProgressFlagSet(kRestartSaved) != 0 && f ? 1 : 0;
    spawnerOff = 0;
    if (IsProgressFlagSet(kFight1Begin) != 0 && IsProgressFlagSet(kBreakBegin) == 0) {
        FirstBuildingLayers();
        SetPlacementHoldById(kGm0517, 0);
        spawnerOff = 1;
    }
    if (IsProgressFlagSet(kJetBegin) == 0 || IsProgressFlagSet(kJetEnd) != 0) {
        SetRoomEffectParam(0, 5, -1);
    } else {
        for (std::uint32_t id = kBg0200; id <= kBg0200 + 4; ++id)
            SetPlacementHoldById(id, 0);
        SetRoomEffectParam(0, 0, -1);
        SetRoomEffectParam(1, 5, -1);
        ResetLayers();
        JetLayers();
    }
    if (IsProgressFlagSet(kFight3Begin) != 0)
        CourseServices::SetRoomLayerParam(0, 32, 0x510);
    if (IsProgressFlagSet(kFight1Begin) != 0)
        SoundPause(1, 0, 52);
    spawnCountdown = 0;
    beginEventDone = 0;
    SetPlacementHoldById(kGm0509, 0);
    RegisterHooks();
}

void cR510::Update()
{
    RunTriggerTable(*this, kTriggers);
    RunWatcherTable(*this, kWatchers);
}

void cR510::Release()
{
    R510Hooks::ClearAll();
    UnregisterHooks();
    SetRoomIntro(0);
    GameFlags::ClearBits(14, 0x08000400u);
}

// ---- predicates

int cR510::RivalBelow(std::uint32_t id, int percent, int checkInvulnerable)
{
    cGameObj* rival = Rival(id);
    if (rival == nullptr)
        return 0;
    if (checkInvulnerable != 0 && CourseEnemyWords::For(rival)->invulnerable != 0)
        return 0;
    return rival->hp * 100 < rival->maxHp * percent ? 1 : 0;
}

void cR510::SetRivalVitality(int percent)
{
    if (cGameObj* rival = Rival(kEm1002)) {
        rival->SetHp(rival->maxHp * percent / 100, -1);
        CourseEnemyWords::SetGaugeValue(rival, rival->hp);
    }
}

int cR510::Fight1Broken()
{
    return !ActionLocked() && RivalBelow(kEm1000, 80, 0) != 0 ? 1 : 0;
}

int cR510::Fight2Done()
{
    if (resumeSkip == 1) {
        resumeSkip = 0;
        return 1;
    }
    return !ActionLocked() && RivalBelow(kEm1002, 60, 1) != 0 ? 1 : 0;
}

int cR510::JetHalf()
{
    return !ActionLocked() && RivalBelow(kEm1002, 50, 1) != 0 ? 1 : 0;
}

int cR510::JetDone()
{
    if (resumeSkip == 1) {
        resumeSkip = 0;
        cFadeManager::StartScreenFade(0xff000000u, 0, 60, 0);
        return 1;
    }
    return !ActionLocked() && RivalBelow(kEm1002, 40, 1) != 0 ? 1 : 0;
}

int cR510::RivalDown()
{
    if (ActionLocked())
        return 0;
    cGameObj* rival = Rival(kEm1002);
    return rival != nullptr && rival->hp <= 0 ? 1 : 0;
}

// ---- tasks

void cR510::BeginEventTask(int)
{
    // The rival waits out the events, then fights.
    SpawnSetObjectAndWait(kEm1000, 0);
    if (cGameObj* rival = Placed510(kEm1000))
        rival->Deactivate();
    StartEventPlayerCounter();
    EventManager::RequestEvent(0, 0xc4);
    ScenarioManager::PlayEventAndWait(0, 0x76);
    EventManager::RequestEvent(0, 0xc6);
    for (int e = 0xc4; e <= 0xc8; ++e)
        ScenarioManager::PlayEventAndWait(0, e);
    StopEventPlayerCounter();
    SetProgressFlag(kBeginEvEnd);
    if (cGameObj* rival = Placed510(kEm1000))
        rival->Activate();
    ScriptView(D3DXVECTOR4(1054.49f, 413.48f, 1037.31f, 1.0f), D3DXVECTOR4(1049.03f, 417.38f, 1033.09f, 1.0f), 2.0f,
               30.0f);
    beginEventDone = 1;
    ScenarioManager::EndScriptControl(0);
}

void cR510::Fight1Task(int)
{
    ResetLayers();
    CourseServices::SetRoomLayerParam(0, 25, 0x512);
    CourseServices::SetRoomLayerParam(1, 24, 0x512);
    CourseServices::StartVerse(90);
    cGameObj* rival = SpawnSetObjectAndWait(kEm1000, 0) != nullptr ? Placed510(kEm1000) : nullptr;
    if (rival != nullptr) {
        rival->SetPosRot(D3DXVECTOR4(1052.69f, 412.76f, 1036.06f, 1.0f), D3DXVECTOR4(0.0f, 1.0789626f, 0.0f, 1.0f), 0);
        RivalWord(kEm1000, kWordC, 1);
        RivalWord(kEm1000, kWordA, 1);
    }
    if (cPlayerView* view = MainPlayerView())
        view->WarpToIdle(D3DXVECTOR4(1057.85f, 412.76f, 1036.97f, 1.0f), D3DXVECTOR4(0.0f, -1.8647097f, 0.0f, 1.0f),
                         beginEventDone == 0 ? 1 : 0, 1, 1, 0, 0);
    cColliderSet::Reset();
    SoundPause(1, 0, 52);
}

void cR510::BreakTask(int)
{
    FirstBuildingLayers();
    ForceSpawnSetObjectAndWait(kGm0517, 0);
    RivalWord(kEm1000, kWordC, 0);
    RivalWord(kEm1000, kWordB, 1);
    CourseServices::SetMenuLockFrames(12960000);
    PlayParallelEvent(1, 1);
    ScenarioManager::Wait(660);
    SetProgressFlag(kBreakEnd);
    // Soft event 1 hid the player from its frame 240.
    if (pl0000* p = MainPlayer())
        p->SetHidden(0);
    if (cGameObj* rival = Placed510(kEm1000))
        rival->Activate();
    for (std::uint32_t id : {kGm050c, kGm050d})
        if (cGameObj* o = Placed510(id))
            o->Deactivate();
}

void cR510::BuildingToBuildingTask(int)
{
    if (cGameObj* carrier = Placed510(kGm050d))
        carrier->Deactivate();
    CourseServices::SetMenuLockFrames(12960000);
    BuildingLayers();
    if (cGameObj* first = Placed510(kEm1000))
        CourseEnemyWords::For(first)->eligibility = 0;
    RivalWord(kEm1000, kWordC, 0);
    SpawnSetObjectAndWait(kEm1002, 0);
    ScenarioManager::PlaySoftEventAndWait(1, 2);
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.1f);
    camera.SetFar(7000.0f);
    camera.cCameraFrustum::SetFar(7000.0f);
    CloseAreaTitle();
    CourseServices::SetMenuLockFrames(0);
    ScenarioManager::EndScriptControl(0);
}

// On the second building: the player beside spot 15 on its roof, turned
// to the rival and stood on the roof's slope, which the rival takes too.
void cR510::Fight2Task(int)
{
    LabTowerServices::SetProgressBits(0x2000);
    PoseRival();
    BuildingLayers();
    SpawnSetObjectAndWait(kEm1002, 0);
    gPosJumpTable.WarpPlayer(kPlayerBuildingSpot, 0);
    D3DXMATRIX slope;
    D3DXMatrixIdentity(&slope);
    slope._11 = 0.464014f, slope._12 = -0.644794f, slope._13 = 0.607397f;
    slope._21 = 0.794973f, slope._22 = 0.000627f, slope._23 = -0.606644f;
    slope._31 = 0.390779f, slope._32 = 0.764356f, slope._33 = 0.512885f;
    D3DXVECTOR4 at, spotAngles;
    if (gPlayer != nullptr && gPosJumpTable.GetPose(kPlayerBuildingSpot, &at, &spotAngles) != 0) {
        at.x -= 0.8f;
        at.y = kBuildingHeight;
        at.z += 0.3f;
        gPlayer->SetPosRot(at, D3DXVECTOR4(0.0f, kPlayerBuildingYaw, 0.0f, gPlayer->Angles().w), 1);
        gPlayer->SetRotationMatrix(slope);
        gPlayer->RebuildInverseRotation();
    }
    if (cGameObj* rival = Placed510(kEm1002)) {
        if (cModelNode* root = rival->GetBone(0))
            root->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, root->translation.w);
    }
    TimeScaleManager::SetChannelScale(2, 1.0f);
    RivalWord(kEm1002, kWordA, 1);
    PlaceRivalOnBuilding();
    RivalWord(kEm1002, kWordE, 1);
    if (cGameObj* rival = Placed510(kEm1002)) {
        rival->SetRotationMatrix(slope);
        rival->RebuildInverseRotation();
        rival->OnCommand(0);
    }
    SetRivalVitality(80);
    for (int frame = 0; frame < 10; ++frame) {
        cColliderSet::SetDirection(D3DXVECTOR3(-0.793354f, 0.0f, 0.608761f));
        ScenarioManager::Wait(1);
    }
}

void cR510::Fight2EndTask(int)
{
    CourseServices::StartVerse(90);
    RivalWord(kEm1002, kWordE, 0);
    CourseGimmicks::Gm0509StartEffect(Placed510(kGm0509));
    ScenarioManager::PlaySoftEventAndWait(1, 3);
    ScenarioManager::EndScriptControl(0);
}

void cR510::JetTask(int)
{
    PoseRival();
    for (std::uint32_t id = kBg0200; id <= kBg0200 + 4; ++id)
        SetPlacementHoldById(id, 0);
    SpawnSetObjectAndWait(kGm0509, 0);
    SpawnSetObjectAndWait(kEm1002, 0);
    RivalWord(kEm1002, kWordD, 1);
    ResetLayers();
    SetRoomEffectParam(0, 0, -1);
    SetRoomEffectParam(1, 5, -1);
    JetLayers();
    cColliderSet::Reset();
    CourseGimmicks::Gm0509Launch(Placed510(kGm0509));
    SetRivalVitality(60);
}

void cR510::JetToJetTask(int)
{
    JetLayers();
    cColliderSet::Reset();
    cGameObj* jet = Placed510(kGm0509);
    CourseGimmicks::Gm0509Land(jet);
    SoundStopCueImmediate("gm0509", 0);
    SetRivalVitality(50);
    CourseGimmicks::Gm0509StartEffect(jet);
    ScenarioManager::PlaySoftEventAndWait(1, 5);
    ClearTurn(Placed510(kEm1002));
    JetLayers();
    PoseRival();
    EventManager::RequestEvent(1, 16);
    ScenarioManager::EndScriptControl(0);
}

void cR510::JetEndTask(int)
{
    ResetLayers();
    CourseServices::SetRoomLayerParam(0, 30, 0x512);
    CourseServices::SetRoomLayerParam(1, 31, 0x510);
    CourseServices::SetRoomLayerParam(1, 0, 0x513);
    SetPlacementHoldById(kGm0509, 0);
    SetPlacementHold(kEm1002, 0, 0);
    cGameObj* jet = Placed510(kGm0509);
    CourseGimmicks::Gm0509Land(jet);
    for (cGameObj* o : {Placed510(kEm1002), jet, static_cast<cGameObj*>(gPlayer)})
        ClearTurn(o);
    CourseGimmicks::Gm0509StartEffect(jet);
    ScenarioManager::PlaySoftEventAndWait(1, 16);
    CourseServices::SetRoomLayerParam(1, 0, 0x513);
    if (cGameObj* rival = Placed510(kEm1002))
        SetScale(rival, kRivalScale);
    SetRivalVitality(40);
    if (FilterManager().Started()) {
        FilterManager().SetBlendTime(30.0f);
        FilterManager().ApplyAreaPreset(1);
    }
    ScenarioManager::EndScriptControl(0);
}

void cR510::Fight3Task(int)
{
    PoseRival();
    CourseServices::StartVerse(90);
    SetRoomEffectParam(0, 5, -1);
    SetRoomEffectParam(0, 0, -1);
    CourseServices::SetRoomLayerParam(0, 32, 0x510);
    RivalWord(kEm1002, kWordA, 0);
    RivalWord(kEm1002, kWordD, 0);
    RivalWord(kEm1002, kWordF, 1);
    if (cGameObj* rival = Placed510(kEm1002)) {
        PlaceAtSpot(rival, kRivalFight3Spot, nullptr, 0.0f);
        rival->OnCommand(0);
    }
    gPosJumpTable.WarpPlayer(kPlayerFight3Spot, 1);
    if (pl0000* p = MainPlayer())
        p->ResetCameraReference();
    cColliderSet::Reset();
}

void cR510::Fight3EndTask(int)
{
    SoundResume(1);
    CourseServices::BattleResultSeqSetFlag4();
    CourseServices::FinishSequenceStart(1);
    while (CourseServices::FinishSequenceIsRunning() != 0)
        ScenarioManager::Wait(1);
    CourseServices::BattleResultSeqEndAndWait();
    ScenarioManager::EndScriptControl(0);
}

// Events 0x77, 0x78, 0x79, 0x83 and 0x84 in turn; once one is skipped the
// rest are not played, but every step's flag is still set.
void cR510::FinishEventTask(int)
{
    static constexpr int kChain[] = {0x78, 0x79, 0x83, 0x84};
    StartEventPlayerCounter();
    HwDebugPrint("[cR510] finish event 0x77");
    int skipped = ScenarioManager::PlayEventAndWait(0, 0x77) == 1 ? 1 : 0;
    SetProgressFlag(kFinishEv00End);
    for (int i = 0; i < 4; ++i) {
        if (skipped == 0) {
            HwDebugPrint("[cR510] finish event 0x%x", kChain[i]);
            skipped = ScenarioManager::PlayEventAndWait(0, kChain[i]) == 1 ? 1 : 0;
        }
        SetProgressFlag(kFinishEv00End + 1 + i);
    }
    StopEventPlayerCounter();
    CourseServices::RequestChapterEnd();
    ScenarioManager::EndScriptControl(0);
}

// ---- watchers

// Every 480 frames while gm050d exists: the present gm0507 entries 0-17,
// entries 0-9 at once with angle 5 i, entries 10-17 after 240 frames with
// angle 5 to 40; each mounted on gm050d. Only the two at angle 5 play a
// side's cues (side 1 at once, side 0 later).
void cR510::Gm0507Spawner()
{
    if (spawnerOff != 0)
        return;
    cGameObj* carrier = Placed510(kGm050d);
    if (carrier == nullptr)
        return;
    if (--spawnCountdown > 0)
        return;
    spawnCountdown = kVolleyFrames;
    ++volleys;
    int c = -45;
    for (int i = 0; i < kVolleyEntries && c < 45; ++i, c += 5) {
        // Each missile starts from its placement entry (place, angles).
        ObjSpawnInfo spawn;
        if (ApplyEntry(&spawn, kGm0507, i) == 0)
            continue;
        spawn.spawnWordA = gm0507::kMounted;
        cGameObj* o = static_cast<cGameObj*>(OpeningRooms::Create(kGm0507, &spawn));
        if (o == nullptr)
            continue;
        if (gm0507* missile = AsGm0507(o)) {
            missile->launchDelay = i < 10 ? 0.0f : 240.0f;
            missile->flightDelay = i < 10 ? static_cast<float>(i) * 5.0f : static_cast<float>(c);
            if (missile->flightDelay == 5.0f)
                missile->side = missile->launchDelay == 0.0f ? 1 : 0;
        }
        AttachToCarrier(o, 1);
    }
}

void cR510::KeepOnJet()
{
    if (IsCurrentEventPlaying() != 0)
        return;
    cGameObj* jet = Placed510(kGm0509);
    if (jet == nullptr || Placed510(kEm1002) == nullptr || gPlayer == nullptr)
        return;
    // The player's position in the jet's frame; a jet not yet posed (no
    // inverse) is left alone.
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    if (D3DXMatrixInverse(&inverse, &determinant, &jet->Root().world) == nullptr || determinant == 0.0f)
        return;
    const D3DXVECTOR3 at(gPlayer->Position().x, gPlayer->Position().y, gPlayer->Position().z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &at, &inverse);
    const float x = local.x, y = local.y, z = local.z;
    if (z > 30.0f || z < -20.0f || y < 0.0f || y > 20.0f || std::fabs(x) > 5.0f || x * x + y * y + z * z > 100.0f * 100.0f)
        CourseGimmicks::Gm0509Relaunch(jet);
}

// When every piece of a linked part is broken, its group of the building's
// pieces breaks (once) and the building shows its broken meshes.
void cR510::LinkBuildingPieces()
{
    auto* building = dynamic_cast<cBreakObj*>(static_cast<cObj*>(Placed510(kBm0511)));
    if (building == nullptr)
        return;
    struct cLink {
        std::uint32_t part;
        int first;
        std::int32_t* word;
    };
    const cLink links[2] = {{kBm0512, 0, &firstGroupBroken}, {kBm0513, kLinkedPieces, &secondGroupBroken}};
    for (const cLink& l : links) {
        if (*l.word != 0 || !ObjAllPiecesBroken(Placed510(l.part)))
            continue;
        for (int i = l.first; i < l.first + kLinkedPieces; ++i)
            ObjBreakPieces(building, i);
        *l.word = 1;
        building->ShowStageMeshes();
        HwDebugPrint("[cR510] building pieces %d-%d broken with %x\n", l.first, l.first + kLinkedPieces - 1, l.part);
    }
}

void cR510::HideFirstRival()
{
    if (cGameObj* rival = Placed510(kEm1000)) {
        rival->Deactivate();
        CourseEnemyWords::For(rival)->stateWords[2] = 0;
    }
}

// ---- services of the room's objects

void cR510::PlayPositionPair(int which, int cueA, int cueB)
{
    static const D3DXVECTOR4 kPoints[2][2] = {
        {{1050.0f, 410.94f, 995.84f, 1.0f}, {1028.84f, 410.94f, 1032.65f, 1.0f}},
        {{1087.16f, 410.94f, 1017.27f, 1.0f}, {1065.82f, 410.94f, 1054.08f, 1.0f}},
    };
    if (which != 0 && which != 1)
        return;
    SoundPlaySeAt(kBank, cueA, &kPoints[which][0], 0.0f);
    SoundPlaySeAt(kBank, cueB, &kPoints[which][1], 0.0f);
}

int cR510::IsBreakBegun()
{
    return IsProgressFlagSet(kBreakBegin) != 0 ? 1 : 0;
}

// The carrier's reference frame is bone 1's rest matrix (kept by gm050c at
// Init); bone 1 is the part that moves, so a point given about the
// standing building follows the falling one. A frame without an inverse
// leaves the output.
void cR510::CarrierRelativePosition(D3DXVECTOR4* out, const D3DXVECTOR4& position)
{
    gm050c* carrier = AsGm050c(Placed510(kGm050c));
    const cModelNode* bone = carrier != nullptr ? carrier->GetBone(1) : nullptr;
    if (bone == nullptr || out == nullptr)
        return;
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    if (D3DXMatrixInverse(&inverse, &determinant, &carrier->restMatrix) == nullptr || determinant == 0.0f)
        return;
    const D3DXVECTOR3 at(position.x, position.y, position.z);
    D3DXVECTOR3 local, placed;
    D3DXVec3TransformCoord(&local, &at, &inverse);
    D3DXVec3TransformCoord(&placed, &local, &bone->world);
    *out = D3DXVECTOR4(placed.x, placed.y, placed.z, position.w);
}

// Once: the object's place and angles re-expressed in gm050d's frame and
// the object attached to it, following from then on.
void cR510::AttachToCarrier(cGameObj* object, int value)
{
    cGameObj* carrier = Placed510(kGm050d);
    CourseGimmicks::cWords* w = CourseGimmicks::For(object);
    if (w == nullptr || carrier == nullptr || w->carrier.Get() != nullptr || object->IsAttached() != 0 || object == carrier)
        return;
    D3DXMATRIX inverse;
    float determinant = 0.0f;
    if (D3DXMatrixInverse(&inverse, &determinant, &carrier->Root().world) == nullptr || determinant == 0.0f)
        return;
    const D3DXVECTOR4& p = object->Position();
    const D3DXVECTOR3 at(p.x, p.y, p.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &at, &inverse);
    const D3DXVECTOR4& a = object->Angles();
    const D3DXVECTOR4& c = carrier->Angles();
    const D3DXVECTOR4 angles(WrapAngle(a.x - c.x), WrapAngle(a.y - c.y), WrapAngle(a.z - c.z), a.w);
    if (object->AttachToBone(carrier, -1) == 0)
        return;
    object->Position() = D3DXVECTOR4(local.x, local.y, local.z, p.w);
    object->Angles() = angles;
    w->carrier.Set(carrier);
    w->follow = value;
    object->UpdateAttach();
}

namespace {

// The placed object as a game object, or null.
cGameObj* PlacedGameObj(cObj* placed)
{
    return placed != nullptr && (placed->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(placed)
                                                                                  : nullptr;
}

} // namespace

// gm050d: drawn in batch 1, put away from fight 2 on; it carries gm050c and
// bm0510.
void cR510::PlacementHookA(cObj* placed)
{
    cGameObj* object = PlacedGameObj(placed);
    if (object == nullptr)
        return;
    object->SetBatchValue(1);
    if (IsProgressFlagSet(kFight2Begin) != 0)
        object->Deactivate();
    AttachToCarrier(Placed510(kGm050c), 1);
    AttachToCarrier(Placed510(kBm0510), 1);
}

void cR510::PlacementHookB(cObj* placed)
{
    cGameObj* object = PlacedGameObj(placed);
    if (object == nullptr)
        return;
    if (object->objId == kGm050c)
        object->SetBatchValue(1);
    AttachToCarrier(object, 1);
}

void cR510::PlacementHookBatch(cObj* placed)
{
    if (placed != nullptr)
        placed->SetBatchValue(1);
}

// gm0630 draws with mesh flag 0x2000 and sort bias 1; gm0509 is never culled.
void cR510::PlacementHookMesh(cObj* placed)
{
    if (placed == nullptr)
        return;
    if (placed->objId == kGm0630) {
        placed->SetMeshFlag2000(1);
        placed->SetMeshWord84(1);
    } else if (placed->objId == kGm0509) {
        placed->SetMeshFlag8(0);
    }
}

// The rivals join set 90, which holds them until the tasks use them.
void cR510::PlacementHookRival(cObj* placed)
{
    cGameObj* rival = static_cast<cGameObj*>(placed);
    if (rival == nullptr)
        return;
    if (rival->objId == kEm1002)
        CourseEnemyWords::For(rival)->stateWords[2] = 1;
    EnemySetAddObject(kRivalSet, rival);
    EnemySetSetDisabled(kRivalSet, 1);
    if (rival->objId == kEm1002)
        EnemySetClearFocus(Placed510(kEm1000));
}

const ObjSetRule* cR510::PlacementRules()
{
    static std::vector<ObjSetRule> rows;
    if (!rows.empty())
        return rows.data();
    constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
    rows.push_back({kRoom, kGm050c, kAny, PlacementHookB, -1, -1, 0});
    rows.push_back({kRoom, kBm0510, kAny, PlacementHookB, -1, -1, 0});
    for (int entry = 0; entry <= 5; ++entry)
        rows.push_back({kRoom, kGm0507, entry, PlacementHookB, -1, -1, 0});
    rows.push_back({kRoom, kGm050d, kAny, PlacementHookA, -1, -1, 0});
    for (std::uint32_t id = kBg0200; id <= kBg0200 + 4; ++id)
        rows.push_back({kRoom, id, kAny, PlacementHookBatch, -1, -1, 0});
    rows.push_back({kRoom, kGm0630, kAny, PlacementHookMesh, -1, -1, 0});
    rows.push_back({kRoom, kGm0509, kAny, PlacementHookMesh, -1, -1, 0});
    rows.push_back({kRoom, kEm1000, 0, PlacementHookRival, -1, -1, 0});
    rows.push_back({kRoom, kEm1002, 0, PlacementHookRival, -1, -1, 0});
    rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    return rows.data();
}

// ---- event hooks

float cR510::EventSpeed(int value, float at110)
{
    if (value == 110)
        return at110;
    if (value == 0 || value == 101)
        return 1.0f;
    if (value == 100)
        return 0.025f;
    return static_cast<float>(value) * 0.01f;
}

void cR510::OnEvent76Start(EventHookContext)
{
    if (cGameObj* rival = Placed510(kEm1000))
        rival->Deactivate();
    FirstBuildingLayers();
}

void cR510::ReleaseRival2Hold(EventHookContext)
{
    ObjSetHold(kEm1002, 0, 0, kRoom);
}

void cR510::Rival2PartsPose(EventHookContext context)
{
    PoseRivalParts(ActorOf(context, kEm1002));
}

void cR510::ResetEventSpeed(EventHookContext)
{
    TimeScaleManager::SetChannelScale(4, 1.0f);
    lastEventSpeed = 1.0f;
}

namespace {

// The current event's actor of the id (parameter hooks have no context).
cGameObj* CurrentActor(std::uint32_t id)
{
    return OpeningRooms::FindActor(GetCurrentEventKind(), GetCurrentEventNumber(), static_cast<int>(id), 0);
}

// The speed as the motion play speed of each object there.
void GiveSpeed(float speed, std::initializer_list<cGameObj*> objects)
{
    for (cGameObj* o : objects)
        if (o != nullptr)
            o->motion.SetSpeed(speed);
}

} // namespace

void cR510::SetEventSpeedA(int, float, int value)
{
    lastEventSpeed = EventSpeed(value, 1.0f);
    GiveSpeed(lastEventSpeed, {CurrentActor(kGm0509), gPlayer, Placed510(kEm1002)});
    TimeScaleManager::SetChannelScale(4, lastEventSpeed);
}

void cR510::SetEventSpeedB(int, float, int value)
{
    lastEventSpeed = EventSpeed(value, 1.0f);
    GiveSpeed(lastEventSpeed, {CurrentActor(kGm0509), Placed510(kGm0509), gPlayer, Placed510(kEm1002)});
    TimeScaleManager::SetChannelScale(4, lastEventSpeed);
}

void cR510::SetEventSpeedC(int, float, int value)
{
    lastEventSpeed = EventSpeed(value, 1.1f);
    GiveSpeed(lastEventSpeed, {CurrentActor(kGm0509), gPlayer, CurrentActor(kEm1002)});
}

// Value 110 first sets the player and both rivals where their bone 0 stands
// (the event posed them from the origin); 250 shows area title 23. The
// rivals then play their motion on from the frame they are at.
void cR510::Event2Speed(int, float, int value)
{
    cGameObj* second = Placed510(kEm1002);
    cGameObj* first = Placed510(kEm1000);
    if (value == 110) {
        for (cGameObj* o : {gPlayer, second, first}) {
            const cModelNode* bone = o != nullptr ? o->GetBone(0) : nullptr;
            if (bone == nullptr)
                continue;
            const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            o->SetPosRot(at, bone->rotation, 1);
        }
    }
    if (value == 250)
        ShowAreaTitle(23);
    lastEventSpeed = value == 250 ? 1.0f : EventSpeed(value, 1.0f);
    GiveSpeed(lastEventSpeed, {gPlayer, second, first});
    for (cGameObj* o : {second, first})
        if (o != nullptr)
            o->PlayMotionFile("r512.dat\\pl0010_c0d.mot", 0.0f, o->motion.GetFrame());
}

// Soft event 1, the collapse: gm0517 reset at its start and started at
// frame 480; the camera on the player until frame 240, then (the player
// and the first rival gone unless the collapse already ended) on the
// falling building while gm050c's bone 1 is there.
void cR510::Event1Frame(EventHookContext context)
{
    if (Due(context, 0, 0.0f) != 0)
        CourseGimmicks::Gm0517Reset(Placed510(kGm0517));
    if (Due(context, 0, 480.0f) != 0) {
        CourseGimmicks::Gm0517Start(Placed510(kGm0517));
        if (gPlayer != nullptr)
            gPlayer->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, gPlayer->Angles().w);
    }
    if (EventHookArgs::GetCutTime(context) < 240.0f) {
        const D3DXVECTOR4 target =
            gPlayer != nullptr ? gPlayer->Position() : D3DXVECTOR4(1043.0f, 414.0f, 1041.0f, 1.0f);
        ScriptView(D3DXVECTOR4(990.0f, 418.0f, 1086.0f, 1.0f), target, 300.0f, 480.0f);
        return;
    }
    if (IsProgressFlagSet(kBreakEnd) == 0) {
        if (auto* p = dynamic_cast<pl0000*>(static_cast<cObj*>(gPlayer)))
            p->SetHidden(1);
        if (cGameObj* first = Placed510(kEm1000))
            first->Deactivate();
    }
    cColliderSet::SetDirection(D3DXVECTOR3(0.0f, -1.0f, 0.0f));
    cGameObj* building = Placed510(kGm050c);
    if (building != nullptr && building->GetBone(1) != nullptr)
        ScriptView(D3DXVECTOR4(1037.0f, 264.0f, 1175.0f, 1.0f), D3DXVECTOR4(952.0f, 321.0f, 1113.0f, 1.0f), 300.0f,
                   30.0f);
}

// Soft event 2: the player and both rivals play the event's motions from
// the origin.
void cR510::Event2Frame(EventHookContext)
{
    if (cPlayerView* view = MainPlayerView())
        view->PlayOverlayMotionFile("r512.dat\\pl0010_b0b.mot", 0.0f);
    for (std::uint32_t id : {kEm1002, kEm1000})
        if (cGameObj* rival = Placed510(id))
            rival->PlayMotionFile("r512.dat\\em1000_004.mot");
    PinAtOrigin(gPlayer, 0.0f);
    PinAtOrigin(Placed510(kEm1002), 0.0f);
    PinAtOrigin(Placed510(kEm1000), 0.0f);
}

void cR510::Event2End(EventHookContext)
{
    TimeScaleManager::SetChannelScale(4, 1.0f);
    PlacePlayerOnBuilding();
    PlaceRivalOnBuilding();
}

// The player and the placed rival (at scale 1.0) pinned to the origin for
// the event; event 8 plays room effect 6 at frame 144.
void cR510::PinPlayerAndRival(EventHookContext context)
{
    PinAtOrigin(gPlayer, 0.0f);
    if (cGameObj* rival = Placed510(kEm1002)) {
        SetScale(rival, 1.0f);
        PinAtOrigin(rival, 0.0f);
    }
    if (context.module != nullptr && context.module->GetNumber() == 8 && Due(context, 0, 144.0f) != 0)
        PlayRoomEffect(6);
}

// The same with the jets, all turned by 3.769911; event 6 plays room
// effect 6 at frame 203.
void cR510::PinWithCarrier(EventHookContext context)
{
    constexpr float kYaw = 3.769911f;
    PinAtOrigin(gPlayer, kYaw);
    if (cGameObj* rival = Placed510(kEm1002)) {
        SetScale(rival, 1.0f);
        PinAtOrigin(rival, kYaw);
    }
    PinAtOrigin(ActorOf(context, kGm0509), kYaw);
    PinAtOrigin(Placed510(kGm0509), kYaw);
    if (context.module != nullptr && context.module->GetNumber() == 6 && Due(context, 0, 203.0f) != 0)
        PlayRoomEffect(6);
}

// The jet's engine cue restarted on the event's jet.
void cR510::Event8Start(EventHookContext context)
{
    SoundStopCueImmediate("gm0509", 0);
    if (cGameObj* jet = ActorOf(context, kGm0509))
        SoundPlaySeOnObject("gm0509", 0, jet, -1);
}

// The player and the rival set down 1.25 below their bone 0, the jet at its
// bone 1; the player and the rival then take the jet's turn, the player
// facing back (unless the jump to the second jet was made); the jet
// launches.
void cR510::EndAttachToCarrier(EventHookContext)
{
    cGameObj* jet = Placed510(kGm0509);
    cGameObj* rival = Placed510(kEm1002);
    const D3DXVECTOR4 below(0.0f, -1.25f, 0.0f, 1.0f);
    MoveToBonePoint(gPlayer, 0, below);
    MoveToBonePoint(rival, 0, below);
    MoveToBonePoint(jet, 1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    if (jet != nullptr && gPlayer != nullptr) {
        // The jet's deck: its collision mesh bound to bone 1.
        const void* deck = jet->colOwner.GetBoneMatrix(1);
        const D3DXMATRIX turn = DeckTurn(jet);
        gPlayer->SetGroundOnMesh(jet, deck);
        gPlayer->OnCommand(0);
        gPlayer->SetRotationMatrix(turn);
        gPlayer->RebuildInverseRotation();
        if (rival != nullptr) {
            SetScale(rival, kRivalScale);
            rival->SetGroundOnMesh(jet, deck);
            rival->SetPosRot(rival->Position(), D3DXVECTOR4(0.0f, 0.0f, 0.0f, rival->Angles().w), 1);
            rival->SetRotationMatrix(turn);
            rival->RebuildInverseRotation();
        }
        const float yaw = IsProgressFlagSet(kJetToJet) != 0 ? 0.0f : 3.14159265f;
        gPlayer->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, gPlayer->Angles().w);
    }
    CourseGimmicks::Gm0509Launch(jet);
}

// Soft event 16, onto the last building: at the start of cuts 0 and 1 the
// player and the event's rival are set down on it; the rival plays the
// cut's motion every frame; the event's jet goes back to the origin.
void cR510::Event16Frame(EventHookContext context)
{
    cGameObj* rival = ActorOf(context, kEm1002);
    if (Due(context, 0, 0.0f) != 0 || Due(context, 1, 0.0f) != 0) {
        PinAtOrigin(gPlayer, 0.0f);
        if (gPlayer != nullptr)
            gPlayer->Position() = D3DXVECTOR4(-454.2828f, 367.58f, 188.5402f, 1.0f);
        if (rival != nullptr) {
            PinAtOrigin(rival, 0.0f);
            rival->Position() = D3DXVECTOR4(-454.9996f, 367.58f, 183.1718f, 1.0f);
            SetScale(rival, kRivalScale);
        }
    }
    if (rival != nullptr) {
        const int cut = EventHookArgs::GetCutNumber(context);
        const char* motion = cut == 0 ? "r513.dat\\pl0010_7ad.mot"
                             : cut == 4 ? "r513.dat\\pl0010_7af.mot"
                             : cut >= 1 && cut <= 3 ? "r513.dat\\pl0010_7ae.mot"
                                                    : nullptr;
        if (motion != nullptr && Due(context, cut, 0.0f) != 0)
            rival->PlayMotionFile(motion, 0.0f, 0.0f, rival->motion.GetSpeed());
    }
    if (Due(context, 0, 0.0f) != 0)
        PinAtOrigin(ActorOf(context, kGm0509), 0.0f);
}

void cR510::RegisterHooks()
{
    EventHooks start76;
    start76.start = OnEvent76Start;
    RegisterEventHooks(0, -1, 0x76, start76);
    EventHooks finish;
    finish.start = ReleaseRival2Hold;
    finish.frame = Rival2PartsPose;
    for (int e : {0x77, 0x78, 0x79, 0x84})
        RegisterEventHooks(0, -1, e, finish);
    struct cSoft {
        int number;
        EventHooks hooks;
    };
    const cSoft soft[] = {
        {1, {nullptr, Event1Frame, nullptr, ResetEventSpeed}},
        {2, {nullptr, Event2Frame, Event2Speed, Event2End}},
        {3, {nullptr, PinPlayerAndRival, SetEventSpeedA, ResetEventSpeed}},
        {4, {nullptr, PinPlayerAndRival, SetEventSpeedA, ResetEventSpeed}},
        {8, {Event8Start, PinPlayerAndRival, SetEventSpeedA, EndAttachToCarrier}},
        {5, {nullptr, PinWithCarrier, SetEventSpeedB, ResetEventSpeed}},
        {7, {nullptr, PinWithCarrier, SetEventSpeedB, ResetEventSpeed}},
        {6, {nullptr, PinWithCarrier, SetEventSpeedB, EndAttachToCarrier}},
        {16, {ReleaseRival2Hold, Event16Frame, SetEventSpeedC, ResetEventSpeed}},
    };
    for (const cSoft& s : soft)
        RegisterEventHooks(1, kRoom, s.number, s.hooks);
}

void cR510::UnregisterHooks()
{
    const EventHooks all[] = {
        {OnEvent76Start, Rival2PartsPose, SetEventSpeedA, ResetEventSpeed},
        {ReleaseRival2Hold, Event1Frame, SetEventSpeedB, Event2End},
        {Event8Start, Event2Frame, SetEventSpeedC, EndAttachToCarrier},
        {nullptr, PinPlayerAndRival, Event2Speed, nullptr},
        {nullptr, PinWithCarrier, nullptr, nullptr},
        {nullptr, Event16Frame, nullptr, nullptr},
    };
    for (const EventHooks& h : all)
        UnregisterEventHooks(h);
}
