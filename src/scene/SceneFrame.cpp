#include "scene/SceneFrame.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspBankTable.h"
#include "file/FileManager.h"
#include "hit/HitSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/JobManager.h"
#include "model/cMirrorPlane.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/RoomLayerTable.h"
#include "model/light/LightList.h"
#include "render/FadeManager.h"
#include "scene/BattleControl.h"
#include "scene/BattleFinishCamera.h"
#include "scene/BattleResults.h"
#include "scene/ComboManager.h"
#include "scene/DemoModel.h"
#include "scene/EnvMapSet.h"
#include "scene/EquipReload.h"
#include "scene/EndingMode.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/ItemCollect.h"
#include "scene/ItemInventory.h"
#include "scene/MovieFront.h"
#include "state/CameraSetStore.h"
#include "scene/EventTriggers.h"
#include "scene/MessageAreaManager.h"
#include "scene/RoomAreaData.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/RoomFlagParamUpdate.h"
#include "scene/RoomPieceMask.h"
#include "scene/RoomIntro.h"
#include "scene/RestartPoints.h"
#include "scene/RouteStore.h"
#include "scene/ScenarioManager.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneClock.h"
#include "scene/SceneFlagStore.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/ShadowLight.h"
#include "scene/StageFlow.h"
#include "scene/StageRoomState.h"
#include "state/TimeScale.h"
#include "sound/Sound.h"
#include "scene/SceneEventCalls.h"
#include "scene/SceneSaveCalls.h"
#include "scene/SceneUiHooks.h"
#include "scene/SceneUi.h"

namespace {

constexpr int kSceneWord = 2;
constexpr int kFrameWord = 3;
constexpr int kOptionWord = 14;
constexpr std::uint32_t kLoadingHeld = 0x200;
constexpr std::uint32_t kEventMode = 0x800000;
constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kReducedFrame = 0x80000000;
constexpr std::uint32_t kSceneStarted = 0x40000;
constexpr std::uint32_t kNoShadowLight = 0x40;
constexpr std::uint32_t kUiFlowStalled = 2;
constexpr int kCoreBank = 1;
constexpr int kEventCamera = 2;
constexpr int kGameCamera = 0;
constexpr int kCoverFadeId = -3;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr int kCoverFadeFrames = 2;
constexpr int kCoverFadeOrder = 0;
constexpr int kEffectWord = 6;
constexpr std::uint32_t kEffectsQuiet = 0x8000000;
constexpr int kEffectDrawWord = 15;
constexpr std::uint32_t kNoEffectDraw = 0x8000000;
constexpr std::uint32_t kPauseEffects = 0x100;
constexpr int kRoomJob = 0;
constexpr int kReclaimJob = 3;
constexpr int kMoveJobs = 4;

// Step 11 of the normal frame runs the effect reclaim on it.
JobManager* gMoveJob = nullptr;
SceneDebugHook gDebugHook = nullptr;
JobManager* gLowerJob = nullptr;
JobManager* gSceneLowerJob = nullptr;

float SceneScale()
{
    return GlobalTimeScaleHandles[0].GetScale();
}

bool Kickable(JobManager* queue)
{
    return queue != nullptr && queue->IsStarted();
}

// The effect update, or its parent check alone while the effects are quiet.
void UpdateEffects()
{
    if (GameFlags::Test(kEffectWord, kEffectsQuiet))
        EspManager::ParentCheckOnly();
    else
        EspManager::Update();
}

// (a) the stage room state's current room on a worker, (b) nothing, (c)
// target list, environment areas and the screen filter step, (d) the effect
// reclaim and the sound step (the sound step and the environment areas run
// on the game task after the kick); then the current room is published.
void RunMoveJobs()
{
    // A queue of fewer workers than jobs runs them here: a kick would drop the rest.
    if (Kickable(gMoveJob) && gMoveJob->GetCount() >= kMoveJobs) {
        gMoveJob->SetFetch(nullptr, nullptr, -1);
        gMoveJob->SetProcess([](void*, void*) {}, nullptr, -1);
        gMoveJob->SetProcess([](void*, void*) { StageRoomState::UpdateCurrentRoom(); }, nullptr, kRoomJob);
        gMoveJob->SetProcess([](void*, void*) { EspManager::Reclaim(); }, nullptr, kReclaimJob);
        gMoveJob->Kick(kMoveJobs, 0);
    } else {
        StageRoomState::UpdateCurrentRoom();
        EspManager::Reclaim();
    }
    EnvMapSet::UpdateArea();
    SoundSceneStep();
    StageRoomState::PublishCurrentRoom();
}

// The event frame: effects, UI, object base, environment areas, sound,
// screen filter, effect reclaim.
void EventFrame()
{
    EnvMapSet::UpdateArea();
    if (!GameFlags::Test(kEffectWord, kEffectsQuiet))
        EspManager::Update();
    SoundSceneStep();
    EspManager::Reclaim();
}

// The pause frame (the reduced frame runs the event manager's step first):
// sound, the object manager's post steps and the game camera.
void PauseFrame()
{
    if (GameFlags::Test(kOptionWord, kPauseEffects) && !GameFlags::Test(kEffectWord, kEffectsQuiet))
        EspManager::Update();
    SoundSceneStep();
    ObjManager::RunEventList();
    ObjManager::RunListThree();
    CameraManager::MainCamera().Update();
    EnvMapSet::UpdateArea();
    EspManager::Reclaim();
}

} // namespace

void SceneSetJobQueues(JobManager* moveJob, JobManager* lowerJob, JobManager* sceneLowerJob)
{
    gMoveJob = moveJob;
    gLowerJob = lowerJob;
    gSceneLowerJob = sceneLowerJob;
}

void SetSceneDebugHook(SceneDebugHook hook)
{
    gDebugHook = hook;
}

void WaitLowerJob()
{
    if (Kickable(gLowerJob))
        gLowerJob->Wait();
}

// The queue carries only the layout halves.
void WaitSceneLowerJob()
{
    SceneUi::LayoutJoinKickedHalves(Kickable(gSceneLowerJob) ? gSceneLowerJob : nullptr);
}

// SceneInit. In: the scene heap (made by SceneManager::Init), the progress
// record. Out: every per-scene manager started in its fixed order; 1 when
// the object system, the hit systems and the scenario pool all started.
int SceneInit()
{
    int ok = 1;
    SpecialModeApplyLoadout();
    SceneSave::ProcessCheckpointRequest();
    StageRoomState::Clear();
    // Model loading state, 2D screens, target list, shadow light camera,
    // object base, motion system.
    SceneSide::PlaceAreaReset();
    // Room area data, progress store.
    RoomCameraPathTable::Init();
    RoomAreaData::Reset();
    CameraSetStore::Reset();
    RouteStore::Reset();
    RestartPoints::Reset();
    MessageAreaManager::Init();
    ok &= HitSystemStartup();
    LightList::Init();
    LightList::Clear();
    CameraManager::MainCamera().Init();
    CameraManager::SecondCamera().Init();
    ok &= ObjManager::Init();
    ok &= ObjSetStart();
    // Screen filters, target list, view matrices.
    EnvMapSet::Start();
    // Effect owner names; the effect system in the scene heap with the core
    // bank.
    EspManager::Init();
    EspManager::RegisterCoreBank();
    // UI, HUD, combo scoring, message players, costume state, battle finish
    // camera, game over.
    SceneUiReset();
    if (ScenePlayerHooks().hudFeedInit != nullptr)
        ScenePlayerHooks().hudFeedInit();
    ComboManager::Restore();
    ResetBattleFinishCamera();
    GameOverReset();
    ok &= ScenarioManager::Init();
    // Event system (the cut-scene callback rows), scene flag store, object
    // base, event triggers, room area data, battle layer (its state), progress
    // flag tables, room intro (its record), debug toggles, item inventory,
    // collision shapes.
    SceneEvent::Startup();
    SceneFlagStore::Init();
    RoomLayerTable::Init();
    EventTriggers::Reset();
    ok &= BattleSceneInit();
    SequencerInit();
    VerseSystemReset();
    RoomIntro::Reset();
    // The guide notice queue (not paused) and the pick-up factors are the
    // scene's own.
    GuideNoticesReset();
    CurrencyPickupFactorsReset();
    SoundSceneStart();
    // Event views.
    GameFlags::SetBits(kOptionWord, kSceneStarted);
    EquipReload::BuildKeepLists();
    EquipReload::Start(0);
    MovieFront::SetEnabled(1);
    // Model shader manager.
    gGameProgress.loadingPageToggle = 0;
    return ok;
}

// SceneReset. In: the running scene. Out: every per-scene manager ended in
// its fixed order, the scene heap destroyed with every file request into it,
// the item pieces combined.
void SceneReset()
{
    if (ScenePlayerHooks().hudFeedShutdown != nullptr)
        ScenePlayerHooks().hudFeedShutdown();
    // Event views, effect draw lists; the event player's pool goes with the
    // scene heap.
    SceneEvent::Stop();
    SceneEvent::PlayerShutdown();
    ScenarioManager::Reset();
    // Ranking glue.
    if (cCameraBase* camera = CameraManager::GetCurrentCamera())
        camera->DetachTarget();
    // Screen filters, target list.
    EnvMapSet::Stop();
    // Battle layer, progress flag tables.
    ObjSetShutdown();
    BattleSceneEnd();
    SequencerShutdown();
    EndBattleFinishCamera();
    ComboManager::Shutdown();
    DemoModel::Stop();
    // Objects go before the collision meshes they own, so the hit systems
    // end after the object manager.
    ObjManager::Shutdown();
    HitSystemShutdown();
    LightList::ClearForScene();
    LightList::Release();
    EspManager::PreShutdown();
    EspManager::ReleaseBank(kCoreBank, 0);
    EspManager::Shutdown();
    // Effect owner names, object flags, view matrices, object base, motion
    // system.
    GameOverClearFlags();
    SoundSceneReset();
    SceneFlagStore::ReleaseAll();
    // Room area data, model instances, event triggers, slow motion, input,
    // item inventory, collision shapes.
    RoomCameraPathTable::Clear();
    // Progress store, object area list.
    StageRoomState::ResetAreaMaps();
    EquipReload::ForgetHeldWeapon();
    StageFlow::ReleaseAll();
    auto* heap = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
    if (heap->IsCreated()) {
        FileManager::CancelArea(heap);
        heap->Destroy();
    }
    SceneUi::ScreensReset();
    if (SceneUi::ScreensWantFade())
        cFadeManager::Set(kCoverFadeId, kOpaqueBlack, kOpaqueBlack, kCoverFadeFrames, 0, kCoverFadeOrder, -1, -1);
    CombineItemPieces();
}

void CombineItemPieces()
{
    struct cCombine {
        int result;
        int parts[3];
    };
    constexpr cCombine kCombines[] = {
        {0x16, {0x17, 0x18, -1}}, {0x19, {0x1a, 0x1b, 0x1c}}, {0x1d, {0x1e, 0x1f, 0x20}}, {0x21, {0x22, 0x23, 0x24}}};
    for (const cCombine& c : kCombines) {
        bool all = true;
        for (int part : c.parts)
            all = all && (part < 0 || ItemGetCount(part) > 0);
        if (!all)
            continue;
        for (int part : c.parts)
            if (part >= 0)
                ItemSetCount(part, 0);
        ItemAdd(c.result, 1);
    }
    constexpr int kVitalityPiece = 0xf, kVitalityPieces = 4;
    constexpr int kGaugePiece = 0x11, kGaugePieces = 2;
    if (ItemGetCount(kVitalityPiece) >= kVitalityPieces) {
        ItemSetCount(kVitalityPiece, ItemGetCount(kVitalityPiece) - kVitalityPieces);
        cGameProgress::AddVitalityUnits(1);
    }
    if (ItemGetCount(kGaugePiece) >= kGaugePieces) {
        ItemSetCount(kGaugePiece, ItemGetCount(kGaugePiece) - kGaugePieces);
        cGameProgress::SetGaugeUnits(cGameProgress::GetGaugeUnits() + 1);
    }
}

// AppScene. In: GameFlags words 2, 3 and 6. State: the scene clock. Out:
// one play frame: the event, pause or reduced frame, or the normal frame.
void AppScene()
{
    ProfBegin("AppScene", -1);
    // A stall region of a room not loaded yet holds the whole frame.
    StageRoomState::UpdateStall();
    if (StageRoomState::IsStalled()) {
        SceneUi::FlowSetBits(kUiFlowStalled);
        ProfEnd("AppScene");
        return;
    }
    SceneUi::FlowClearBits(kUiFlowStalled);
    SceneClock::AddUpdateFrame();
    UpdateBattleFinishCamera();
    if (GameFlags::Test(kSceneWord, kEventMode)) {
        EventFrame();
        ProfEnd("AppScene");
        return;
    }
    GameOverUpdate();
    if (GameFlags::Test(kSceneWord, kPauseMode)) {
        PauseFrame();
    } else if (GameFlags::Test(kFrameWord, kReducedFrame)) {
        SceneEvent::Update();
        PauseFrame();
    } else {
        SceneObjFrame();
    }
    ProfEnd("AppScene");
}

// SceneObjFrame. In: the scene's managers. Out: room logic, scripts and
// tasks, the object frame, the camera; background jobs on "SceneLowerJob"
// and "LowerJob" are joined at steps 5, 8 and 12, the four "MoveJob" jobs
// at step 11.
void SceneObjFrame()
{
    // 1-2: the layout objects' two halves on "SceneLowerJob", not waited
    // for (not kicked without objects); the two lower jobs have no work yet:
    // a job without work is not kicked, since waking a worker only to join
    // it costs the frame more than the job.
    SceneUi::LayoutKickHalves(Kickable(gSceneLowerJob) ? gSceneLowerJob : nullptr);
    // 3: room logic.
    SceneClock::AddGameTime(SceneScale());
    SceneEvent::Update();
    SceneFlagStore::Update();
    // Exits, object-set step, event triggers.
    RoomAreaData::CheckExits();
    SceneSide::PlaceAreaStep();
    EventTriggers::Update();
    // Room intro, message areas, item step.
    RoomIntro::Update();
    MessageAreaManager::Update();
    ScenarioManager::Update();
    ItemNoticePump();
    ItemPiecesSnapshot();
    // Debug toggles, deferred room-object parameters.
    RoomFlagParamList::UpdateRoomFlagList();
    BattleFrame();
    VerseTickTime();
    ChapterTickTime();
    SequencerStep();
    // The room layers the placement pass and the object phases read.
    RoomLayerTable::Update();
    RoomLayerTable::DebugDraw();
    if (gDebugHook != nullptr)
        gDebugHook();
    // 4: the placements' frame pass, then their load pass on this thread.
    ProfBegin("AppObjArrange", -1);
    ObjSetUpdate();
    ObjSetUpdateLoads();
    ProfEnd("AppObjArrange");
    // 5: scroll pieces.
    WaitLowerJob();
    ObjManager::RunScrollPieces();
    // 6: the placement step with the overflow list's work.
    ObjManager::KickOverflowJob();
    // 7: the object frame (it joins the overflow job before its purges),
    // equipment reload, the post steps.
    ObjManager::UpdateFrame();
    ObjManager::RunEventList();
    ObjManager::RunListThree();
    if (ScenePlayerHooks().hudFeedUpdate != nullptr)
        ScenePlayerHooks().hudFeedUpdate();
    // 8: event step, camera, object base (the demo figure stands in for the
    // room's content).
    SceneEvent::LateUpdate();
    CameraManager::UpdateFrame();
    DemoModel::Frame();
    ObjManager::JoinOverflowJob();
    // 9-10: two lower jobs (no work yet); costume, UI, effects.
    UpdateEffects();
    // 11.
    RunMoveJobs();
    // 12.
    WaitLowerJob();
    WaitSceneLowerJob();
}

void LoadingFrame(int variant)
{
    if (GameFlags::Test(kSceneWord, kLoadingHeld))
        return;
    SceneClock::AddUpdateFrame();
    UpdateBattleFinishCamera();
    SceneClock::AddGameTime(SceneScale());
    ObjManager::UpdateFrame();
    if (variant != 1)
        CameraManager::UpdateFrame();
    // Object base, effects, target list, screen filter, environment areas,
    // effect reclaim.
    EspManager::Update();
    EnvMapSet::UpdateArea();
    EspManager::Reclaim();
}

void SceneTransform(int lights)
{
    if (GameFlags::Test(kFrameWord, kReducedFrame))
        lights = 0;
    ProfBegin("SceneTrans:Lit", -1);
    LightList::TickEventLight();
    LightList::Update(lights);
    SceneLightTransfer();
    cMirrorPlane::EndFrame();
    ProfEnd("SceneTrans:Lit");
    EnvMapSet::ProcessReleases();
    if (lights == 0)
        return;
    const bool event = GameFlags::Test(kSceneWord, kEventMode);
    const bool shadow = !GameFlags::Test(kOptionWord, kNoShadowLight);
    if (event)
        CameraManager::SetCurrent(kEventCamera);
    ProfBegin("SceneTrans:Pre", -1);
    ProfBegin("SceneTrans:Cube", -1);
    EnvMapSet::PrepareDraw();
    ProfEnd("SceneTrans:Cube");
    ObjManager::RefreshScrollPieceVisibility(RoomPieceMask::Apply);
    ObjManager::PrepareDraw();
    ProfEnd("SceneTrans:Pre");
    const bool effects = !GameFlags::Test(kEffectDrawWord, kNoEffectDraw);
    if (effects)
        EspManager::PrepareDraw();
    ProfBegin("SceneTrans:Obj", -1);
    ProfEnd("SceneTrans:Obj");
    if (effects)
        EspManager::DrawPostPass();
    // Filter blending, environment maps, battle and progress draw steps.
    if (shadow)
        ShadowLight::Update();
    SelectBattleFinishCamera();
    if (event)
        CameraManager::SetCurrent(kGameCamera);
}
