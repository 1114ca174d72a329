#include "ui/UiSystem.h"

#include "file/cDatPack.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/ProfileMark.h"
#include "ui/DevHud.h"
#include "ui/DevList.h"
#include "ui/DevOptions.h"
#include "ui/DevRing.h"
#include "ui/DevLayout.h"
#include "ui/DevScreen.h"
#include "ui/DevEpilogue.h"
#include "ui/DevJukebox.h"
#include "ui/mess/ChapterInfoDisplay.h"
#include "ui/DevWindow.h"
#include "ui/FrontUi.h"
#include "ui/HudStatusTimer.h"
#include "state/StateFlags.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/NoticeQueue.h"
#include "ui/MessPlayerHud.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/cMessPlayer.h"
#include "ui/mess/UiTextureServices.h"
#include "ui/UiRequestQueue.h"
#include "ui/UiScreenHolders.h"
#include "ui/UiSystemHolders.h"
#include "ui/UiSystemScene.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudHideFlags.h"
#include "ui/element/cHudMessageWindow.h"
#include "ui/element/HudNoticeSlots.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/ActionPrompt.h"
#include "ui/element/IntroOverlay.h"
#include "ui/element/TutorialPromptSlots.h"
#include "ui/element/MenuFlow.h"
#include "ui/element/UiFlow.h"
#include "ui/element/NumberPopupPool.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/UiEntryPoints.h"
#include "ui/layout/IdPreload.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"
#include "obj/ObjSystemSteps.h"
#include "scene/SceneHudCalls.h"
#include "ui/element/HudContinueScreens.h"
#include "scene/SceneUi.h"
#include "ui/HudAchievementNotice.h"
#include "ui/ObjectMarkerList.h"
#include "ui/UiRoomHooks.h"
#include "ui/HudSwitches.h"
#include "ui/element/cHudBasicWork.h"

#include <initializer_list>

namespace {
// Game-state bit 165 holds the layout drawing back.
constexpr int kNoLayoutDrawBit = 165;
// The overlay element IdApp keeps on the layer that always runs.
constexpr int kOverlayPriority = 15;
constexpr int kOverlayLayer = 72;
// The frame hooks' profiler bar.
constexpr std::uint32_t kHookBarColour = 0xFFA0FFA0u;
constexpr int kHookBarLane = 1, kHookBarValue = 15;
// GameFlags word 2's UI order switch; with it, game-state flag 22 holds
// the HUD and the holders back.
constexpr int kUiOrderWord = 2;
constexpr std::uint32_t kUiOrderBit = 0x200;
constexpr int kHoldHudStateFlag = 22;
} // namespace

void UiStartup()
{
    cIdWorkBase::SetOffsetSource(HudPositionSlot);
    IdDataManager::Startup();
    IdWorkManager::Startup();
    IdPreload::Startup();
    MessPlayerManager::InstallHudPlayers();
    HudSystem::cFacadeHooks hooks;
    hooks.screensStart = HudScreenManager::Startup;
    hooks.screensShutdown = HudScreenManager::Shutdown;
    hooks.menuFlowClose = MenuFlow::CloseElement;
    hooks.menuFlowRunning = MenuFlow::IsElementRunning;
    HudSystem::SetFacadeHooks(hooks);
    UiScreenHolders::Install();
    cHudMessageWindow::SetFlowModeHooks({UiFlow::GetMode, UiFlow::SetMode});
    HudSystem::Start();
    NoticeQueue::Reset();
    NoticeQueue::InstallInventoryHooks();
    NumberPopupPool::Startup();
    UiModeState::Startup();
    UiFlowAux2::Startup();
    UiFlowAux3::Startup();
    UiFlowAux1::Startup();
    UiMessageLayout::Clear();
    HudHideFlags::Init();
    IntroOverlay::Init();
    IconHolderSlot::Init();
    PairNoticeSlot::Init();
    DevLayout::Configure();
    DevHud::Configure();
    DevWindow::Configure();
    DevScreen::Configure();
    DevList::Configure();
    DevOptions::Configure();
    DevRing::Configure();
    // the epilogue presentation
    ChapterInfoDisplay::Init();
    DevEpilogue::Configure();
    UiRequestElement::Clear();
    UiFlow::Init();
    UiOverlayPause::Init();
    MenuFlow::Init();
    ActionPrompt::Init();
    TutorialPromptSlots::Init();
    UiRequestQueue::Startup();
    UiInstallSceneHooks();
    UiWords::SetRunning(1);
}

void UiCoreDataSet(const cDatPack& corePack)
{
    UiLoadComboLayout();
    UiLoadResidentLayouts(corePack);
    MessPlayerManager::LoadTagAnimations();
    RegisterPreTextures(corePack);
}

void UiLoadComboLayout()
{
    if (UiWords::IsRunning() != 0)
        HudSystem::LoadComboLayout();
}

// The resident layouts: number 0 of "core", "gauge", "actbutton" and
// "cockpit" (a file the folder lacks is left out), then the core pack's
// first "eff" as the effect textures of kind 4.
void UiLoadResidentLayouts(const cDatPack& corePack)
{
    if (UiWords::IsRunning() == 0)
        return;
    for (int kind : {kIdKindCore, kIdKindGauge, kIdKindActButton, kIdKindCockpit})
        IdDataManager::RequestAndWait(kind, 0);
    GaugeLayoutSelect300();
    const int eff = corePack.IndexByExt("eff", 0);
    if (eff >= 0)
        IdDataManager::RegisterData(kIdKindEff, 0, corePack.GetData(eff), corePack.GetSize(eff));
}

namespace {

// The HUD and the holders' group of IdPreApp.
void UiHolderGroupStep()
{
    HudFrame();
    HudStatusTimerStep();
    UiFlowAux2::Update();
    TutorialLayout::Update();
    UiCoreElement53::Update();
    UiMessageLayout::Update();
    TutorialSystem::Update();
    ChapterInfoDisplay::Update();
}

// The flow controllers' step: the sub-screen flow, then the menu flow.
void UiFlowStep()
{
    UiFlow::PollOpen();
    UiFlow::Update();
    MenuFlow::Update();
    UiFlowAux3::Update();
}

} // namespace

void UiOrderedFrameSteps(void (*group)(), void (*flow)())
{
    if (!GameFlags::Test(kUiOrderWord, kUiOrderBit)) {
        group();
        flow();
        return;
    }
    flow();
    if (IsStateFlag(kHoldHudStateFlag) == 0)
        group();
}

// "IdPreApp": the cache pumped, the display modes of the frame, the UI
// steps, then the purge of retired layout objects and the split of the
// live ones into the scene halves.
void IdPreApp()
{
    if (UiWords::IsRunning() == 0)
        return;
    ProfBegin("IdPreApp", -1);
    IdDataManager::Update();
    IdWorkManager::ComputeModeMask();
    DevLayout::Step();
    DevHud::Step();
    DevWindow::Step();
    DevScreen::Step();
    DevList::Step();
    DevOptions::Step();
    DevRing::Step();
    DevEpilogue::Step();
    // the jukebox list of the developer screen
    DevJukebox::Step(DevScreen::GetScreen());
    if (IdWorkManager::IsSuspended() == 0) {
        UiOrderedFrameSteps(UiHolderGroupStep, UiFlowStep);
        UiFlowAux1::Update();
        UiRequestElement::Update(ChapterInfoDisplay::IsStopped());
        IntroOverlay::Update();
        IconHolderSlot::Update();
        ActionPrompt::Update();
    }
    HudSystem::Update();
    IdWorkManager::PreUpdate();
    // The HUD's looping cues follow the combo tally.
    HudComboLoopSound();
    ProfEnd("IdPreApp");
    ProfBar(kHookBarColour, kHookBarLane, kHookBarValue);
}

// "IdApp": the overlay element kept, then the layout objects stepped on
// the move workers when the scene frame did not step them, unless the
// scene asked to skip them this frame.
void IdApp()
{
    if (UiWords::IsRunning() == 0)
        return;
    HudSystem::OpenMouseCursor(kOverlayPriority, kOverlayLayer);
    ProfBegin("IdApp", -1);
    if (UiWords::TakeIdAppSkip() == 0)
        IdWorkManager::FrameUpdate();
    else
        IdWorkManager::SkipFrameUpdate();
    ProfEnd("IdApp");
    ProfBar(kHookBarColour, kHookBarLane, kHookBarValue);
}

void UiShutdown()
{
    UiWords::SetRunning(0);
    NoticeQueue::RemoveInventoryHooks();
    UiRemoveSceneHooks();
    UiRequestQueue::Shutdown();
    UiMessageLayout::Close();
    UiFlow::Shutdown();
    UiOverlayPause::Close();
    MenuFlow::Term();
    ActionPrompt::Close();
    TutorialPromptSlots::Shutdown();
    DevEpilogue::End();
    // the jukebox list of the developer screen
    DevJukebox::End();
    ChapterInfoDisplay::ReleaseData();
    DevRing::End();
    DevList::End();
    DevOptions::End();
    DevScreen::End();
    DevWindow::End();
    DevHud::End();
    DevLayout::End();
    IntroOverlay::Close();
    IconHolderSlot::Close();
    PairNoticeSlot::Close();
    HudHideFlags::Term();
    HudManagerResetAll();
    UiFlowAux2::Shutdown();
    UiFlowAux3::Shutdown();
    UiFlowAux1::Shutdown();
    UiModeState::Shutdown();
    NumberPopupPool::Shutdown();
    HudSystem::Shutdown();
    IdPreload::Shutdown();
    IdWorkManager::Shutdown();
    // The area layout table goes with the cache.
    if (IdDataManager::IsStarted() != 0)
        IdDataManager::LeaveScene();
    IdDataManager::Shutdown();
}

// "IdGameTrans": the layout draw list and its draws.
void IdGameTrans()
{
    if (IdWorkManager::IsStarted() != 0 && !GameFlags::TestBit(kNoLayoutDrawBit))
        IdWorkManager::DrawPrepare();
}
void MessagePlayersStart()
{
    MessDataManager::Startup();
    MessPlayerManager::Startup();
    cMessPlayer::Instance().Setup();
}

void MessageSystemFilesLoad()
{
    MessDataManager::RequestSystemFiles();
}

// The cache's pump first: a file it unloads has no player left holding it.
void MessagePlayersStep(bool textPlayersToo)
{
    MessDataManager::Pump();
    if (textPlayersToo)
        MessPlayerManager::Update();
    cMessPlayer::Instance().Update();
}

void MessagePlayersEnd()
{
    cMessPlayer::Instance().StopEvent();
    cMessPlayer::Instance().ReleaseTextures();
    MessPlayerManager::Shutdown();
    MessDataManager::Shutdown();
}

namespace HudSystem {
namespace {
cWorkFactory gFactory;
}

cHudWork* CreateWork(unsigned hudId, int priority)
{
    if (gFactory.create != nullptr)
        return gFactory.create(hudId, priority);
    return HudWorkManager::Create(hudId, priority, -1);
}

cHudWork* CreateWorkEx(unsigned hudId, int priority, int offsetIndex)
{
    if (gFactory.create != nullptr)
        return gFactory.create(hudId, priority);
    return HudWorkManager::Create(hudId, priority, offsetIndex);
}

void Update()
{
    HudScreenManager::Update();
    UpdateElements();
    HudScreenManager::DeleteEnded();
}

void ReleaseWork(cHudWork* work)
{
    if (work != nullptr && gFactory.release != nullptr)
        gFactory.release(work);
}

void SetWorkFactory(const cWorkFactory& factory)
{
    gFactory = factory;
}
} // namespace HudSystem

namespace {

// The scene's HUD elements, gauge and notices (scene/SceneHudCalls.h).
[[maybe_unused]] const bool gSceneHudCalls = [] {
    cSceneHudCalls& calls = SceneHudCalls();
    calls.createWork = HudSystem::CreateWork;
    calls.releaseWork = HudSystem::ReleaseWork;
    calls.closeWork = [](cHudWork* work) { work->Close(); };
    calls.playAll = [](cHudWork* work, int mode) { work->PlayAll(mode); };
    calls.partDone = [](cHudWork* work, int part) {
        return work->HasPart(part) == 0 || work->TestPart(part, HudTrackBits::kAll, 0) != 0 ? 1 : 0;
    };
    calls.playPartReverse = [](cHudWork* work, int part) { work->PlayPart(part, cHudWork::kPlayReverse, 0); };
    calls.closeAfter = HudCloseAfter;
    calls.showGauge = HudShowGauge;
    calls.holdFlag = HudSystem::GetHoldFlag;
    calls.screenStateFlags = HudSystem::GetScreenStateFlags;
    calls.openGuidePanel = HudSystem::OpenGuidePanel;
    calls.openItemPanel = HudSystem::OpenItemPanel;
    calls.continueScreenWord = HudContinueScreens::Word;
    calls.continueScreenArgument = HudContinueScreens::Argument;
    return true;
}();

} // namespace

namespace {

// The room loader's UI steps as the scene's room hooks call them
// (scene/SceneUi.h).
[[maybe_unused]] const bool gSceneRoomSteps = [] {
    cSceneUiCalls& calls = SceneUiCalls();
    calls.roomStart = UiRoomStart;
    calls.roomRelease = UiRoomRelease;
    calls.messageRoomRelease = MessageRoomRelease;
    return true;
}();

// The save code's achievement notice (save/SaveUiCalls.h).
[[maybe_unused]] const bool gSaveNoticeCalls = [] {
    HudSystem::HandInAchievementNotice();
    return true;
}();

// The object manager's start, end and frame, and the enemy base's
// position events (obj/ObjSystemSteps.h). Here, not beside the list: this
// file is always linked, and nothing else reaches the list's file.
[[maybe_unused]] const bool gMarkerSteps = [] {
    cObjSystemSteps& steps = ObjSystemSteps();
    steps.markersInit = [](Hw::cHeap* heap) { return ObjectMarkerList::Init(heap); };
    steps.markersShutdown = ObjectMarkerList::Shutdown;
    steps.markersUpdate = ObjectMarkerList::Update;
    steps.markerCount = ObjectMarkerList::Count;
    steps.markerAdd = ObjectMarkerList::Add;
    steps.markersCloseFor = ObjectMarkerList::CloseForObject;
    return true;
}();

} // namespace
