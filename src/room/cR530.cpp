/*
 * Runs one boss battle room from its opening events to the chapter's end. Each Update runs the
 * trigger table, whose rows name the event and battle tasks, and then the watchers, which copy the
 * boss's state into progress flags and set the layers. The tasks hand over to one another through
 * those flags, so the flag a task sets last is the one a later row names first. Event hooks,
 * registered in Start and dropped in Release, dress the stage for each cutscene. The boss stage is
 * kept in a checkpoint word, which lets BattleTask resume a fight part way through.
 */
#include "room/cR530.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/LabTowerWords.h"
#include "event/EventManager.h"
#include "event/EventPlayer.h"
#include "gimmick/gm05/gm0523.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/Player.h"
#include "obj/ScrollPiece.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "player/PosJumpTable.h"
#include "player/pl0000.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "scene/BattleEntries.h"
#include "scene/BossCheckpoint.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"

#include <vector>

std::int32_t cR530::stageSaves = 0;

namespace {

using R530 = cR530;
constexpr std::int32_t kNo530 = RoomTriggerRow::kNoFlag;
constexpr std::uint16_t kAnyKey530 = RoomTriggerRow::kNoKey;
constexpr std::uint32_t kPlain530 = RoomTriggerRow::kNoControl;
constexpr std::uint32_t kEventPlayingBit530 = 0x40000000u;
constexpr std::uint32_t kBattleHudBit530 = 0x40;
constexpr float kFov530 = 0.87266463f;

// Null until SetRecordDueQuery supplies a function. Until then Due530 answers 0 and Event7eFrame
// changes nothing.
cR530::RecordDueQuery gRecordDue530 = nullptr;

bool F530(int flag)
{
    return IsProgressFlagSet(flag) != 0;
}

// Looked up anew at each call and null while the boss isn't placed, so its callers test the result
// before they touch the object's members.
cGameObj* Boss530()
{
    return OpeningRooms::FindPlaced(cR530::kEm0500, 0, cR530::kRoom);
}

int Due530(EventHookContext context, int type)
{
    return gRecordDue530 != nullptr ? gRecordDue530(context, type) : 0;
}

void Costume530(int mode)
{
    if (pl0000* p = MainPlayer())
        p->AttachCostumePart(mode, 1);
}


} // namespace

void cR530::SetRecordDueQuery(RecordDueQuery query)
{
    gRecordDue530 = query;
}

// The link between rows lies in the tasks: StartEventTask sets kStartEventEnd, which the battle
// row names first, and RougeEventTask sets kRougeEventEnd for the last row. Control words and
// tasks also go together: BattleTask's row has kPlain530 and that task never ends script control,
// while the other three finish with EndScriptControl. Change one side and the other has to follow.
const RoomTriggerRow cR530::kTriggerRows[] = {
    {kNo530, kStartEventBegin, nullptr, kAnyKey530, kStartEventBegin, RoomScript<&R530::StartEventTask>(), 0, -1},
    {kStartEventEnd, kBattleBegin, nullptr, kAnyKey530, kBattleBegin, RoomScript<&R530::BattleTask>(), kPlain530, -1},
    {kBattleBegin, kRougeEvent, RoomPredicateOf<&R530::RougeRequested>(), kAnyKey530, kRougeEvent,
     RoomScript<&R530::RougeEventTask>(), 0x40000000u, -1},
    {kRougeEventEnd, kBattleEnd, RoomPredicateOf<&R530::BossDefeated>(), kAnyKey530, kBattleEnd,
     RoomScript<&R530::EndEventTask>(), 0, -1},
    {kNo530, kNo530, nullptr, RoomTriggerRow::kEnd, kNo530, nullptr, kPlain530, -1},
};

const RoomTriggerTable cR530::kTriggers = {kTriggerRows, RoomTriggerRow::kNoFlag, RoomTriggerRow::kNoFlag, nullptr,
                                           nullptr};

const RoomWatcherRow cR530::kWatchers[] = {
    {RoomWatchOf<&R530::UpdateAreaLayers>(), kNo530, kNo530},
    {RoomWatchOf<&R530::TrackSummons>(), kNo530, kNo530},
    {RoomWatchOf<&R530::TrackBossStage>(), kNo530, kNo530},
    {nullptr, kNo530, kNo530, RoomTriggerRow::kEnd},
};

// Opens groups 0 and 1 by hand, then goes through the names and opens a group whenever the number
// changes. Rows of one group must stay together, because going back to an earlier number would
// open that group again.
void cR530::RegisterSceneFlags()
{
    SceneFlagSetGroup(0);
    SceneFlagSetGroup(1);
    struct cName {
        int group;
        int flag;
        const char* name;
    };
    static constexpr cName kNames[] = {
        {1, 2838, "SCE_FLAG_BEGIN_EV_CK"},
        {1, 2816, "SCE_FLAG_MISSION_START"},
        {1, 2817, "SCE_START_EVENT_BEGIN"},
        {1, 2818, "SCE_START_EVENT_00_END"},
        {1, 2819, "SCE_START_EVENT_01_END"},
        {1, 2820, "SCE_START_EVENT_02_END"},
        {1, 2821, "SCE_START_EVENT_03_END"},
        {1, 2822, "SCE_START_EVENT_04_END"},
        {1, 2823, "SCE_START_EVENT_END"},
        {2, 2824, "SCE_BATTLE_BEGIN"},
        {2, 2825, "SCE_BATTLE_SUMMON_0_END"},
        {2, 2826, "SCE_BATTLE_SUMMON_1_END"},
        {2, 2827, "SCE_BATTLE_ROUGE_EV_CK"},
        {3, 2828, "SCE_BATTLE_ROUGE_EV"},
        {3, 2829, "SCE_BATTLE_ROUGE_EV_END"},
        {3, 2839, "SCE_FLAG_END_EV_CK"},
        {4, -1, nullptr},
        {5, 2830, "SCE_BATTLE_END"},
        {5, 2831, "SCE_END_EVENT_00_BEGIN"},
        {5, 2832, "SCE_END_EVENT_00_END"},
        {5, 2833, "SCE_END_EVENT_01_END"},
        {5, 2834, "SCE_END_EVENT_02_END"},
        {6, 2841, "SCE_FLAG_MISSION_END"},
    };
    // Starts at 1 because group 1 is already open. The nameless row for group 4 is there for its
    // number alone: without it the loop would go from 3 straight to 5 and never open 4.
    int group = 1;
    for (const cName& n : kNames) {
        if (n.group != group)
            SceneFlagSetGroup(group = n.group);
        if (n.name != nullptr)
            SceneFlagRegisterName(n.flag, n.name);
    }
}

const ObjSetRule* cR530::PlacementRules()
{
    // Filled on the first call and left unchanged after that, so the returned pointer stays valid.
    // No count is returned; the row with room -1 marks the end.
    static std::vector<ObjSetRule> rows;
    if (rows.empty()) {
        constexpr std::int32_t kAny = ObjSetRule::kAnyNumber;
        rows.push_back({kRoom, kGm0520, kAny, PlaceNothing, -1, -1, 0});
        rows.push_back({kRoom, kEs013c, kAny, PlaceProp, -1, -1, 0});
        rows.push_back({-1, 0, 0, nullptr, -1, -1, 0});
    }
    return rows.data();
}

void cR530::PlaceNothing(cObj*) {}

void cR530::PlaceProp(cObj* placed)
{
    if (placed == nullptr)
        return;
    placed->Position() = D3DXVECTOR4(0.5f, 1020.0f, 2.7f, 1.0f);
    placed->UpdateMatrices();
}

// ---- layers and lights

void cR530::BattleLayers()
{
    SetRoomLayerParamAll(1, 0x530);
    SetRoomLayerParamAll(1, 0x531);
    SetRoomLayerParamAll(1, 0x532);
    SetRoomLayerParamAll(0, 0x533);
}

void cR530::InnerLayers()
{
    SetRoomLayerParamAll(0, 0x530);
    SetRoomLayerParamAll(1, 0x531);
    SetRoomLayerParamAll(0, 0x532);
    SetRoomLayerParamAll(1, 0x533);
}

void cR530::LightsOff()
{
    SetRoomFilterParam(0, 2, -1);
    SetRoomEffectParam(0, 6, -1);
    SetRoomEffectParam(1, 5, -1);
}

// Effect 5 is always the opposite of filter 2 and effect 6: on gives 1, 1, 0 and off gives 0, 0,
// 1. The off case is the same as LightsOff.
void cR530::SetLightSet(int on)
{
    const int v = on != 0 ? 1 : 0;
    SetRoomFilterParam(v, 2, -1);
    SetRoomEffectParam(v, 6, -1);
    SetRoomEffectParam(v != 0 ? 0 : 1, 5, -1);
}

// ---- the cRoom interface

void cR530::BeginLoad()
{
    // IsReady and Release must use the same kind and number as this request.
    LabTowerServices::RoomIdDataRequest(kIdKind, kIdNumber);
}

int cR530::IsReady()
{
    return LabTowerServices::RoomIdDataIsReady(kIdKind, kIdNumber);
}

void cR530::Start()
{
    SetProgressFlag(kMissionStart);
    // The continue record keeps the saved stage (BossCheckpoint's word).
    if (F530(kStageSaved))
        em0500::Battle().stage = BossCheckpoint::Checked();
    else
        BossCheckpoint::Word() = 0;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetNear(0.2f);
    camera.SetFar(75000.0f);
    // The qualified name reaches the base class's own SetFar, so both versions receive 75000.
    camera.cCameraFrustum::SetFar(75000.0f);
    LabTowerServices::SetProgressBits(0x10000004u);
    LabTowerServices::SetKeepFlag(1);
    SetRoomIntro(1);
    // When the opening has already been seen, StartEventTask won't be leading into the battle, so
    // the holds on the boss and kGm0520 are lifted here.
    if (F530(kStartEventEnd)) {
        SetPlacementHold(kEm0500, 0, 0);
        SetPlacementHold(kGm0520, 0, 0);
    }
    if (cGameObj* boss = Boss530()) {
        if (gPlayer != nullptr)
            boss->Position() = gPlayer->Position();
        em0500::SetStageObject(boss, OpeningRooms::FindPlaced(kGm0523, 20, kRoom));
    }
    BattleLayers();
    LightsOff();
    LabTowerServices::SoundSetAreaMode(0);
    stageSaves = 0;
    RegisterHooks();
    // Lets the boss's code switch this room's lights through SetLightSet, so that function's
    // signature has to suit arenaEffects.
    em0500::Battle().arenaEffects = &cR530::SetLightSet;
}

void cR530::Update()
{
    RunTriggerTable(*this, kTriggers);
    RunWatcherTable(*this, kWatchers);
}

// Takes back what Start and the tasks left on: the hooks, the keep flag, the id data and the
// battle bit in flag word 14. That bit may still be up if the room is left in mid-fight.
void cR530::Release()
{
    UnregisterHooks();
    LabTowerServices::SetKeepFlag(0);
    LabTowerServices::RoomIdDataRelease(kIdKind, kIdNumber);
    GameFlags::ClearBits(14, kBattleHudBit530);
    LabTowerServices::SoundSetAreaMode(0);
}

// ---- tasks

void cR530::HoldEventCamera()
{
    // Acts only while the counter is exactly 1. StartEventTask calls it between events, so the
    // view is fixed in the gaps where no event has taken the camera yet.
    if (GetEventPlayerCounter() != 1)
        return;
    cCamera& camera = CameraManager::MainCamera();
    camera.SetScriptView(D3DXVECTOR4(429.27f, 2944.12f, 257.56f, 1.0f), D3DXVECTOR4(429.57f, 3045.4f, 251.43f, 1.0f),
                         nullptr);
    camera.SetFovy(kFov530);
    camera.SetFov(kFov530);
}

// Plays 0x45, 0x7b, 0x7c, 0x7d, 0x7e and 0xe8 in that order and sets a flag after each step. 0x7b
// and 0x7d are requested before the event ahead of them has been waited out, so the request is
// already made when their turn comes.
void cR530::StartEventTask(int)
{
    HwDebugPrint("[cR530] start events");
    SetProgressFlag(kBeginEventCheck);
    StartEventPlayerCounter();
    EventManager::RequestEvent(0, 0x7b);
    ScenarioManager::PlayEventAndWait(0, 0x45);
    SetProgressFlag(kStartEvent00End);
    HoldEventCamera();
    ScenarioManager::PlayEventAndWait(0, 0x7b);
    if (GetEventPlayerCounter() == 1) {
        SetProgressFlag(kStartEvent01End);
        EventManager::RequestEvent(0, 0x7d);
        HoldEventCamera();
        ScenarioManager::PlayEventAndWait(0, 0x7c);
    } else {
        // With any other counter value, 0x7c runs alongside the task: after 5 frames the flag goes
        // up and 0x7d is requested, and only then is 0x7c waited for. Both branches leave the same
        // flag and request behind.
        PlayParallelEvent(0, 0x7c);
        ScenarioManager::Wait(5);
        SetProgressFlag(kStartEvent01End);
        EventManager::RequestEvent(0, 0x7d);
        ScenarioManager::WaitParallelEvent(0, 0x7c);
    }
    SetProgressFlag(kStartEvent02End);
    HoldEventCamera();
    ScenarioManager::PlayEventAndWait(0, 0x7d);
    SetProgressFlag(kStartEvent03End);
    HoldEventCamera();
    ScenarioManager::PlayEventAndWait(0, 0x7e);
    SetProgressFlag(kStartEvent04End);
    HoldEventCamera();
    ScenarioManager::PlayEventAndWait(0, 0xe8);
    StopEventPlayerCounter();
    SetProgressFlag(kStartEventEnd);
    HwDebugPrint("[cR530] start events end");
    ScenarioManager::EndScriptControl(0);
}

void cR530::BattleTask(int)
{
    LabTowerServices::SoundSetAreaMode(0);
    Costume530(0);
    SetProgressFlag(kBeginEventCheck);
    SetRoomEffectParam(1, 0, -1);
    SetRoomLayerParamAll(1, 0x530);
    SetRoomLayerParamAll(0, 0x531);
    SetRoomLayerParamAll(1, 0x532);
    SetRoomLayerParamAll(0, 0x533);
    LightsOff();
    ScrollPieces::ShowRoom(0x533);
    SoundPause(1, 0, 129);
    PosJumpSpot spot;
    // The spot is used only if the read succeeds. Player and boss are then both put on its
    // position; otherwise both stay where they are.
    const bool hasPoint = gPosJumpTable.Read(0, &spot);
    if (hasPoint)
        if (cPlayerView* view = MainPlayerView())
            view->WarpToIdle(spot.position, spot.angles, 0, 0, 1, 0, 0);
    SpawnSetObjectAndWait(kGm0520, 0);
    SpawnSetObjectAndWait(kEm0500, 0);
    cObj* machine = nullptr;
    if (cGameObj* boss = Boss530()) {
        em0500::SetDisabled(boss, 0);
        if (hasPoint)
            boss->Position() = spot.position;
        // Spawned only when the boss is there, so machine is still null below if there is none.
        machine = SpawnSetObjectAndWait(kGm0523, 20);
        em0500::SetStageObject(boss, machine);
        HwDebugPrint("[cR530] battle: em0500 enabled%s", machine != nullptr ? " on gm0523 20" : ", no machine");
    }
    CourseServices::StartVerse(0);
    gm0523::PlayIdle(machine);
    if (F530(kStageSaved)) {
        const std::uint32_t stage = BossCheckpoint::Checked();
        // A saved stage of 2 marks the first summon as done and a stage of 5 marks both; anything
        // outside 1 to 6 marks neither. TrackSummons rewrites these flags from summonState, so
        // they last only while that state agrees.
        if (stage >= 1 && stage <= 3) {
            SetProgressFlag(kSummon0End);
        } else if (stage >= 4 && stage <= 6) {
            SetProgressFlag(kSummon0End);
            SetProgressFlag(kSummon1End);
        }
        em0500::Battle().stage = stage;
        em0500::ResumeStage(Boss530());
        if (pl0000* p = MainPlayer())
            p->ResetCameraReference();
    }
    GameFlags::SetBits(14, kBattleHudBit530);
}

int cR530::RougeRequested()
{
    return em0500::Battle().midRequest != 0 ? 1 : 0;
}

void cR530::RougeEventTask(int)
{
    // The battle bit goes down before the event; it was raised at the end of BattleTask.
    GameFlags::ClearBits(14, kBattleHudBit530);
    SpawnSetObjectAndWait(kEm0500, 0);
    ScenarioManager::PlayEventAndWait(0, 0xe6);
    SetProgressFlag(kRougeEventEnd);
    em0500::StartRougeScene(Boss530());
    ScenarioManager::EndScriptControl(0);
}

int cR530::BossDefeated()
{
    cGameObj* boss = Boss530();
    // The && binds tighter than the ?:, so a missing boss counts as not defeated.
    return boss != nullptr && boss->IsDefeated() != 0 ? 1 : 0;
}

// The end chain: once an event is skipped the later ones are not played,
// but each step's flag is still set.
void cR530::EndEventTask(int)
{
    SetProgressFlag(kSummon0End);
    SetProgressFlag(kSummon1End);
    CourseServices::BattleResultSeqSetFlag4();
    StartEventPlayerCounter();
    SetProgressFlag(kEndEvent00Begin);
    HwDebugPrint("[cR530] end event 0xef");
    bool skipped = ScenarioManager::PlayEventAndWait(0, 0xef) == 1;
    LabTowerServices::SoundSetAreaMode(0);
    // Each pair holds the flag that closes the previous event and the number of the next one:
    // kEndEvent00End belongs to 0xef and is set just before 0x80 plays. If 0x80 returns 1, then
    // 0x81, 0x82, 0xe5 and 0x16 are passed over while their flags still go up.
    static constexpr int kChain[][2] = {{kEndEvent00End, 0x80}, {kEndEvent01End, 0x81}, {kEndEvent02End, 0x82},
                                        {kEndChainA, 0xe5}};
    for (const auto& step : kChain) {
        SetProgressFlag(step[0]);
        if (!skipped) {
            HwDebugPrint("[cR530] end event 0x%x", step[1]);
            skipped = ScenarioManager::PlayEventAndWait(0, step[1]) == 1;
        }
    }
    SetProgressFlag(kEndChainB);
    if (!skipped) {
        HwDebugPrint("[cR530] end event 0x16");
        ScenarioManager::PlayEventAndWait(0, 0x16);
    }
    StopEventPlayerCounter();
    CourseServices::RequestChapterEnd();
    ScenarioManager::EndScriptControl(0);
}

// ---- watchers

void cR530::UpdateAreaLayers()
{
    // Leaves the layers alone while this bit is up, as the event hooks set their own and this
    // watcher would overwrite them on the next pass.
    if (GameFlags::Test(2, kEventPlayingBit530))
        return;
    if (TestSceneFlagKey(10, 1) != 0) {
        SetRoomEffectParam(0, 0, -1);
        SetRoomLayerParamAll(0, 0x530);
        SetRoomLayerParamAll(0, 0x531);
        SetRoomLayerParamAll(0, 0x532);
        SetRoomLayerParamAll(1, 0x533);
    } else {
        BattleLayers();
    }
}

// The flags follow summonState in both directions, so going back from 2 to 1 clears the second one
// again. A value above 2 leaves both as they are.
void cR530::TrackSummons()
{
    switch (em0500::Battle().summonState) {
    case 0:
        ClearProgressFlag(kSummon0End);
        ClearProgressFlag(kSummon1End);
        break;
    case 1:
        SetProgressFlag(kSummon0End);
        ClearProgressFlag(kSummon1End);
        break;
    case 2:
        SetProgressFlag(kSummon0End);
        SetProgressFlag(kSummon1End);
        break;
    default:
        break;
    }
}

void cR530::TrackBossStage()
{
    const std::uint32_t stage = em0500::Battle().stage;
    // Saves once for each change: with 1 in the word, stage 4 is stored and saved, and on the next
    // pass 4 equals 4 and nothing happens. Stage 0 is never saved.
    if (stage == 0 || stage == BossCheckpoint::Word())
        return;
    BossCheckpoint::Word() = stage;
    // kBattleBegin is down only around the save and goes up again below. It is the flag
    // BattleTask's row names, so the restart point is saved as if the battle had not begun; the
    // order of these calls matters.
    ClearProgressFlag(kBattleBegin);
    SetProgressFlag(kStageSaved);
    RoomZoneSet::SaveRestartPoint(1, roomId);
    ++stageSaves;
    HwDebugPrint("[cR530] boss stage %u saved", static_cast<unsigned>(stage));
    SetProgressFlag(kBattleBegin);
}

// ---- event hooks

void cR530::PrepareEventStage(EventHookContext)
{
    SetRoomEffectParam(0, 0, -1);
    InnerLayers();
    LightsOff();
    SlowMotionManager::Stop(1, 0x7fffffff, 0);
    // Channels 2 and 3 go back to normal speed, so that slow motion left over from the fight
    // doesn't carry into the event.
    TimeScaleManager::SetChannelScale(2, 1.0f);
    TimeScaleManager::SetChannelScale(3, 1.0f);
    // BattleTask enables the boss again when the fight starts.
    em0500::SetDisabled(Boss530(), 1);
    ScrollPieces::ShowRoom(0x533);
}

// The four checks run in order and the last one that is due wins: if 33 and 42 fall on the same
// frame, the costume ends in mode 0.
void cR530::Event7eFrame(EventHookContext context)
{
    if (Due530(context, 32) != 0)
        Costume530(0);
    if (Due530(context, 33) != 0)
        Costume530(1);
    if (Due530(context, 41) != 0)
        Costume530(1);
    if (Due530(context, 42) != 0)
        Costume530(0);
}

void cR530::OnEventE6Start(EventHookContext)
{
    LabTowerServices::SoundSetAreaMode(1);
}

void cR530::OnEventE6End(EventHookContext)
{
    // Detaches the actor from its parent as the event ends, so it keeps no pointer to an object
    // the event may take away.
    if (cGameObj* actor = OpeningRooms::FindActor(0, 0xe6, static_cast<int>(kEs010c), 0))
        actor->attachParent = nullptr;
}

void cR530::PrepareEndEvent(EventHookContext)
{
    // The boss's placement held: the event shows its own.
    ObjSetHold(kEm0500, 0, 1, kRoom);
    SetRoomEffectParam(0, 0, -1);
    InnerLayers();
    LightsOff();
    ScrollPieces::ShowRoom(0x533);
}

void cR530::PrepareEvent16(EventHookContext context)
{
    PrepareEndEvent(context);
    // In EndEventTask this flag is already up before 0x16 plays; setting it here covers 0x16
    // started in another way.
    SetProgressFlag(kEndEvent00End);
}

// A handler's place in the braces decides when it is called, so the null entries must stay.
void cR530::RegisterHooks()
{
    const EventHooks stage{PrepareEventStage, nullptr, nullptr, nullptr};
    for (int e : {0x45, 0x7b, 0x7c, 0x7d, 0xe8, 0x4b})
        RegisterEventHooks(0, -1, e, stage);
    RegisterEventHooks(0, -1, 0x7e, {PrepareEventStage, Event7eFrame, nullptr, nullptr});
    RegisterEventHooks(0, -1, 0xe6, {OnEventE6Start, nullptr, nullptr, OnEventE6End});
    const EventHooks end{PrepareEndEvent, nullptr, nullptr, nullptr};
    for (int e : {0x80, 0x81, 0x82, 0xe5})
        RegisterEventHooks(0, -1, e, end);
    RegisterEventHooks(0, -1, 0x16, {PrepareEvent16, nullptr, nullptr, nullptr});
}

// Names each handler once, in the slot it was registered in, and gives no event numbers. A handler
// added to RegisterHooks needs an entry here too.
void cR530::UnregisterHooks()
{
    UnregisterEventHooks({PrepareEventStage, Event7eFrame, nullptr, OnEventE6End});
    UnregisterEventHooks({OnEventE6Start, nullptr, nullptr, nullptr});
    UnregisterEventHooks({PrepareEndEvent, nullptr, nullptr, nullptr});
    UnregisterEventHooks({PrepareEvent16, nullptr, nullptr, nullptr});
}
