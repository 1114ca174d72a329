/*
 * Gates the opening of the pause menu, creates its element, and restores play when that element
 * finishes. PollOpen leads to Open; from then on Update watches the element and calls Close, or
 * runs LayoutStep when no element is held and MenuMode is 2. Both paths work on the one controller
 * gMenu and reach the player, input and heap through gHooks. Init has to run first, because Open
 * and Close return at once without it.
 */
#include "ui/element/MenuFlow.h"

#include "state/StateFlags.h"
#include "hw/app/GameFlags.h"
#include "scene/SceneUi.h"
#include "hw/debug/HwDebug.h"
#include "render/FadeManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuMode.h"
#include "ui/menu/cHudPauseMenu.h"

namespace MenuFlow {

namespace {

constexpr int kWord2 = 2;
constexpr int kOpenPage = 2;
constexpr std::uint32_t kBlack = 0xff000000u;
constexpr int kFadeInFrames = 10, kFadeOutFrames = 20;
constexpr int kBusyFlagFrames = 60, kModeOneFrames = 20;

cHooks gHooks;
cMenuFlow gMenu;

// Null both for no element and for an element of another type, so callers test the result before
// use.
cHudPauseMenu* AsMenu(cHudWork* work)
{
    return dynamic_cast<cHudPauseMenu*>(work);
}

void StartFade(std::uint32_t from, std::uint32_t to, int frames)
{
    cFadeManager::Set(0, from, to, frames, 0, 0, kFadePass, -1);
}

} // namespace

void SoundResumeForMenu()
{
    if (gHooks.resumeSound != nullptr)
        gHooks.resumeSound();
}

void SetHooks(const cHooks& hooks)
{
    // Replaces the whole set, so a hook left unset in the new one becomes null even if it was
    // installed before.
    gHooks = hooks;
}

void cMenuFlow::Init(int owner)
{
    // A repeated Init keeps the running state; only Term makes a new one take effect.
    if (initialised != 0)
        return;
    UiController::Init(owner);
    requestedPage = previousPage = 1;
    element = nullptr;
    elementMode = 0;
    pendingFlag = 0;
    buttonTimer = 0;
    enabled = 1;
    cooldown = 0;
    heldRequest = heldTimer = 0;
    initialised = 1;
}

int cMenuFlow::IsElementRunning()
{
    cHudPauseMenu* menu = AsMenu(element);
    return menu != nullptr && menu->IsFinished() == 0 ? 1 : 0;
}

// Drops the element without the leaveMenu hook, the fade or the clearing of HudPauseBit that Close
// performs.
void cMenuFlow::CloseElement()
{
    if (element == nullptr)
        return;
    element->Close();
    element = nullptr;
    elementMode = 0;
}

// Once a frame from the scene's object frame: a pending page opens at once;
// otherwise the menu button (or a press held while the player was busy)
// opens the menu when nothing holds it back.
void cMenuFlow::PollOpen()
{
    // A pending page skips every check below, including the heap, cooldown and enabled tests.
    if (pendingFlag != 0) {
        Open();
        return;
    }
    // The hold ages before the other checks, so it also runs out while they block. Set to 60, it
    // survives 60 further polls (59 down to 0) and drops on the 61st.
    if (heldRequest != 0 && --heldTimer < 0)
        heldRequest = 0;
    if (gHooks.largestFreeBlock != nullptr && gHooks.largestFreeBlock() < kMinFreeHeap)
        return;
    if (HudSystem::IsResultScreenRunning() != 0 || enabled == 0 || IsStateFlag(5) != 0 || cooldown > 0)
        return;
    // The poll that brings the timer to 0 goes on to the checks: a value of 60 skips 59 polls and
    // tests again on the 60th.
    if (buttonTimer > 0 && --buttonTimer > 0)
        return;
    const bool busy = IsStateFlag(1) != 0 || IsStateFlag(9) != 0;
    if (busy)
        buttonTimer = kBusyFlagFrames;
    if (busy || IsStateFlag(0) != 0 || IsStateFlag(8) != 0 || IsStateFlag(7) != 0 || HudSystem::IsNoticeShown() != 0 ||
        HudSystem::GetHoldFlag() != 0 || MenuMode::Get() == 3) {
        heldRequest = 0;
        return;
    }
    if (MenuMode::Get() == 1) {
        buttonTimer = kModeOneFrames;
        return;
    }
    if (heldRequest == 0) {
        const std::uint32_t buttons = gHooks.triggeredButtons != nullptr ? gHooks.triggeredButtons() : 0;
        if ((buttons & kMenuButton) == 0)
            return;
    }
    // A missing hook counts as no player, whereas a missing playerAllowsMenu below counts as a
    // refusal and starts the hold.
    if (gHooks.hasPlayer == nullptr || gHooks.hasPlayer() == 0) {
        heldRequest = 0;
        return;
    }
    if (gHooks.playerAllowsMenu != nullptr && gHooks.playerAllowsMenu() != 0) {
        heldRequest = 0;
        Open();
    } else if (heldRequest == 0) {
        // Reached only with no request held, so repeated refusals can't extend the 60 frames.
        heldRequest = 1;
        heldTimer = kHoldFrames;
    }
}

void cMenuFlow::Open()
{
    // Returning here leaves pendingFlag set, so the next poll tries the pending page again.
    if (initialised == 0 || GameFlags::Test(kWord2, HudPauseBit) || MenuMode::Get() == 2)
        return;
    openStep = 0;
    requestedPage = previousPage = currentPage = lastPage = kOpenPage;
    pageStep = subState = 0;
    if (gHooks.enterMenu != nullptr)
        gHooks.enterMenu();
    elementMode = 1;
    heldRequest = 0;
    element = gHooks.createElement != nullptr ? gHooks.createElement(cHudPauseMenu::kHudId, kPriority)
                                              : HudWorkManager::Create(cHudPauseMenu::kHudId, kPriority, -1);
    HwDebugPrint("[MenuFlow] menu opened: %s", element != nullptr ? "element" : "no element");
    // The flag is cleared only once an element exists to take the page.
    if (pendingFlag != 0 && element != nullptr) {
        pendingFlag = 0;
        if (cHudPauseMenu* menu = AsMenu(element))
            menu->SetOpenType(pendingPage);
    }
}

void cMenuFlow::Update()
{
    if (elementMode != 0) {
        cHudPauseMenu* menu = AsMenu(element);
        // An element that is not a cHudPauseMenu counts as finished and is closed below.
        if (element == nullptr || (menu != nullptr && menu->IsFinished() == 0)) {
            if (element != nullptr && gHooks.menuInput != nullptr)
                gHooks.menuInput(&HudMenuTrigger, &HudMenuDirection);
            return;
        }
        if (gHooks.menuInput != nullptr)
            HudMenuTrigger = HudMenuDirection = 0;
        StartFade(0, kBlack, kFadeInFrames);
        // Read before Close, which drops the element.
        const int quick = menu != nullptr ? menu->UsedQuickItem() : 0;
        Close();
        if (quick != 0 && gHooks.useQuickItem != nullptr)
            gHooks.useQuickItem();
        else
            SoundResumeForMenu();
        return;
    }
    // Not reached while elementMode is set, so the cooldown stands still during the element menu.
    if (cooldown > 0)
        --cooldown;
    if (initialised != 0 && MenuMode::Get() == 2)
        LayoutStep();
}

void cMenuFlow::Close()
{
    if (initialised == 0)
        return;
    // elementMode alone is enough to go on, which covers an Open whose element creation gave null.
    if (element == nullptr && !(GameFlags::Test(kWord2, HudPauseBit) && MenuMode::Get() == 2) && elementMode == 0)
        return;
    if (element == nullptr)
        ReleaseLayoutPages();
    const int hotkey = gHooks.hotkeySet != nullptr ? gHooks.hotkeySet() : 0;
    if (gHooks.hasPlayer != nullptr && gHooks.hasPlayer() != 0 && hotkey == 0 && gHooks.leaveMenu != nullptr) {
        // The equipment change is asked for while the element is still held; it is closed further
        // down.
        cHudPauseMenu* menu = AsMenu(element);
        gHooks.leaveMenu(menu != nullptr && menu->IsEquipmentChanged() != 0 ? 1 : 0);
    }
    if (element != nullptr) {
        elementMode = 0;
        element->Close();
        element = nullptr;
    } else {
        elementMode = 0;
        // Only the layout menu fades back in here; for a finished element, Update has already
        // started the fade to black.
        StartFade(kBlack, 0, kFadeOutFrames);
        if (MenuMode::Get() != 0)
            MenuMode::Set(0);
        openStep = subState = pageStep = 0;
        currentPage = lastPage = 0;
        requestedPage = previousPage = 1;
    }
    // Open refuses while this bit is set, so clearing it lets the menu open again.
    GameFlags::ClearBits(kWord2, HudPauseBit);
    HwDebugPrint("[MenuFlow] menu closed");
}

cMenuFlow& Get()
{
    return gMenu;
}

void Init()
{
    gMenu.Init(kOwner);
}

void Term()
{
    gMenu.Term();
}

void PollOpen()
{
    gMenu.PollOpen();
}

void Update()
{
    gMenu.Update();
}

void Close()
{
    gMenu.Close();
}

void Enable()
{
    gMenu.Enable();
}

// Zero stops the button and held requests, but not a pending page or a direct Open.
void SetEnabled(int value)
{
    gMenu.SetEnabled(value);
}

void SetCooldown(int frames)
{
    gMenu.SetCooldown(frames);
}

// A second call before the menu opens replaces the first page.
void SetPendingPage(int page)
{
    gMenu.SetPendingPage(page);
}

int IsElementRunning()
{
    return gMenu.IsElementRunning();
}

void CloseElement()
{
    gMenu.CloseElement();
}

void Open()
{
    gMenu.Open();
}

} // namespace MenuFlow

namespace {

// The scene's game menu poll (scene/SceneUi.h).
[[maybe_unused]] const bool gSceneMenuPoll = (SceneUiCalls().menuPollOpen = MenuFlow::PollOpen, true);

} // namespace
