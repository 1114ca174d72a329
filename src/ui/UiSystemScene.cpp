/*
 * Connects scene changes to the UI: a set of functions is handed to the scene as hooks, while the
 * pre-draw step, the gauge layout choice and the event layouts are called directly. Nearly all of
 * them test first whether the UI runs. Area layouts take two steps, a request and then a poll of
 * the ready test. Release closes the held elements before the layout managers clean up.
 */
#include "ui/UiSystemScene.h"

#include "hw/app/GameFlags.h"
#include "scene/LoadingLayouts.h"
#include "scene/SceneManager.h"
#include "scene/SceneUiHooks.h"
#include "ui/EventUiLayout.h"
#include "ui/UiSystemHolders.h"
#include "ui/element/UiFlow.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/mess/ChapterInfoDisplay.h"
#include "ui/screen/UiEntryPoints.h"

namespace {
// GameFlags word 15, the draw flags: this bit stops the pre-draw step.
constexpr int kDrawFlagsWord = 15;
constexpr std::uint32_t kNoPreDrawBit = 0x4000000u;

// Asked again on every call, so the entry points follow the UI's state without being reinstalled.
int UiSceneRunning()
{
    return UiWords::IsRunning();
}
} // namespace

void UiSceneReset()
{
    if (UiSceneRunning() == 0)
        return;
    IdWorkManager::ResetDebugPage();
    TutorialLayout::Reset();
    TutorialSystem::Reset();
    UiModeState::ClearWords();
}

void UiSceneRelease()
{
    if (UiSceneRunning() == 0)
        return;
    UiCoreElement53::Close();
    UiMessageLayout::Close();
    TutorialSystem::Release();
    TutorialHelpHolder::Close();
    HudManagerResetAll();
    UiFlowAux2::ClearWord();
    UiFlowAux3::End();
    UiFlow::Abort();
    IdWorkManager::RetireReleasedGroups();
    // The area layout table cleared and the released entries cleaned up.
    IdDataManager::LeaveScene();
}

void UiSceneReleaseAll()
{
    if (UiSceneRunning() == 0)
        return;
    // Stopped ahead of the common release, which does not touch this display itself.
    ChapterInfoDisplay::Stop();
    UiSceneRelease();
}

void UiSceneLoadingBegin()
{
    if (UiSceneRunning() == 0)
        return;
    UiWords::SetIdAppSkip();
    UiShowRequest(kUiRequestSceneLoading);
}

void UiSceneLoadingEnd()
{
    // No running test here, unlike the begin hook: the clear is issued even if the UI stopped
    // during loading.
    UiClearRequest(kUiRequestSceneLoading);
}

void UiSelectSceneName()
{
    if (UiSceneRunning() != 0)
        IdDataManager::SelectRoomSettings();
}

int UiRequestAreaLayouts()
{
    if (UiSceneRunning() == 0)
        return 0;
    const int room = SceneManager::GetRoomId();
    // Room id -1 stands for no room. A room without a list also gives 0, and nothing is requested.
    if (room == -1 || RoomLayoutList::FindRoom(room) == nullptr)
        return 0;
    RoomLayoutList::ApplyRoom(room);
    // Means requested, not loaded; UiAreaLayoutsReady tells when the list is in.
    return 1;
}

int UiAreaLayoutsReady()
{
    // Ready rather than not ready, so that a caller waiting for the layouts does not wait forever
    // while the UI is down.
    if (UiSceneRunning() == 0)
        return 1;
    const int room = SceneManager::GetRoomId();
    return room == -1 ? 1 : RoomLayoutList::IsRoomReady(room);
}

void GaugeLayoutSelect300()
{
    if (UiSceneRunning() != 0)
        LoadingLayoutRequestB();
}

void UiLayoutPreUpdate()
{
    if (UiSceneRunning() == 0 || GameFlags::Test(kDrawFlagsWord, kNoPreDrawBit))
        return;
    // The layout object manager has its own started state, tested separately from the UI's.
    if (IdWorkManager::IsStarted() != 0)
        IdWorkManager::DrawPrepare();
}

void UiEventLayoutRequest(int key)
{
    if (UiSceneRunning() != 0)
        EventUiLayoutRequest(key);
}

int UiEventLayoutIsReady(int key)
{
    return UiSceneRunning() != 0 ? EventUiLayoutIsLoaded(key) : 1;
}

void UiEventLayoutRelease(int key)
{
    if (UiSceneRunning() != 0)
        EventUiLayoutRelease(key);
}

void UiInstallSceneHooks()
{
    cSceneUiHooks hooks;
    hooks.sceneReset = UiSceneReset;
    // Goes straight to HudReset, without the running test of this file.
    hooks.hudReset = HudReset;
    hooks.selectSceneName = UiSelectSceneName;
    hooks.requestAreaLayouts = UiRequestAreaLayouts;
    hooks.areaLayoutsReady = UiAreaLayoutsReady;
    hooks.sceneRelease = UiSceneRelease;
    hooks.sceneReleaseAll = UiSceneReleaseAll;
    hooks.loadingBegin = UiSceneLoadingBegin;
    hooks.loadingEnd = UiSceneLoadingEnd;
    SetSceneUiHooks(hooks);
}

void UiRemoveSceneHooks()
{
    // A default-constructed set replaces every hook at once.
    SetSceneUiHooks(cSceneUiHooks{});
}
