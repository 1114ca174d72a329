/*
 * Runs a small menu around one screen as a state machine. Update puts the wait watch around
 * RunFrame, which applies the common gates (pause press, screen readiness, delay) and then calls
 * the handler of the current state. The normal path is kOpen, kLoading, kShown, kClosing,
 * kFinished; a handler sets the next state, whose own handler runs on a later frame. The finished
 * flag tells the owner to close the menu, and OnClose ends the hold and gives back the screen and
 * the message file.
 */
#include "ui/menu/cHudNoticeMenu.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "ui/element/HudFacade.h"
#include "ui/hud/HudFacade.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/mess/MessDataManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

namespace {

constexpr int kNoticeMessKind = 4, kNoticeMessNumber = 0;
constexpr int kNoticeFadeIn = 15, kNoticeFadeOut = 20;

} // namespace

int cHudNoticeMenu::Start()
{
    const int result = cHudInputWork::Start();
    hold.Begin();
    nextState = kShown;
    ChangeState(kOpen);
    PlaySe(kOpenCue);
    return result;
}

void cHudNoticeMenu::OnOpen()
{
    screens[0] = screens[1] = nullptr;
}

cHudScreen* cHudNoticeMenu::GetScreen()
{
    HudScreenManager::DropEnded(screens, 2, &screensFreed);
    return screens[0];
}

void cHudNoticeMenu::Update()
{
    watch.BeginFrame();
    RunFrame();
    watch.EndFrame("cHudNoticeMenu", GetState());
}

void cHudNoticeMenu::RunFrame()
{
    cHudWork::Update();
    if (openedFrames < kOpenedFrames)
        ++openedFrames;
    // kClosing is numbered below kShown, so a pause press cannot restart the closing countdown.
    // The test stands before the readiness wait, so the button still closes the menu when its
    // screen is gone.
    if (openedFrames >= kOpenedFrames && GetState() >= kShown && IsTriggerMask(kPauseTrigger) != 0)
        ChangeState(kClosing);
    if (GetState() > kLoading) {
        cHudScreen* s = GetScreen();
        if (s == nullptr || s->IsReady() == 0) {
            watch.Wait("its screen");
            return;
        }
    }
    if (--delay > 0)
        return;
    delay = 0;
    lastState = GetState();
    switch (GetState()) {
    case kOpen:
        StateOpen();
        break;
    case kFinished:
        StateFinished();
        break;
    case kClosing:
        StateClosing();
        break;
    case kLoading:
        StateLoading();
        break;
    case kShown:
        StateShown();
        break;
    default:
        break;
    }
    cHudPauseMenu::RefreshPlayerStatus();
}

void cHudNoticeMenu::StateOpen()
{
    hold.BeginSound(kNoticeFadeIn);
    hold.BeginFilter();
    finished = 0;
    screens[0] = HudSystem::OpenScreen(kScreenIds[0]);
    if (screens[0] == nullptr) {
        HwDebugPrint("[cHudNoticeMenu] no notice timeline: the menu finishes at once\n");
        ChangeState(kFinished);
        return;
    }
    ChangeState(kLoading);
}

// Without the check of ClearPauseMenuOpen: the bit is cleared directly.
void cHudNoticeMenu::StateFinished()
{
    // The handler runs again each frame until the menu is closed, so the flag keeps the pause bit
    // from being cleared more than once.
    if (finished != 0)
        return;
    finished = 1;
    GameFlags::ClearBits(2, HudPauseBit);
}

void cHudNoticeMenu::StateClosing()
{
    if (GetSubState() == 0) {
        hold.BlackFade(kCloseFrames);
        countdown = kCloseFrames;
        ChangeState(kClosing, 1);
        return;
    }
    // countdown was set to 15 in the first pass, so the fifteenth frame after it brings the count
    // to 0 and finishes.
    if (--countdown <= 0)
        ChangeState(kFinished);
}

void cHudNoticeMenu::StateLoading()
{
    if (GetSubState() == 0) {
        MessDataManager::Request(kNoticeMessKind, kNoticeMessNumber);
        ChangeState(kLoading, 1);
    }
    if (MessDataManager::IsReady(kNoticeMessKind, kNoticeMessNumber) == 0) {
        watch.Wait("its message file");
        return;
    }
    hold.BeginMenuLook(kNoticeFadeOut);
    HudPlayerGaugeLayerOverride(0);
    ChangeState(nextState);
}

void cHudNoticeMenu::StateShown()
{
    // The first frame of the state counts as one of the 20.
    if (GetSubState() == 0) {
        countdown = kShowFrames - 1;
        ChangeState(kShown, 1);
        return;
    }
    // From 19, frames 2 to 20 count down to 0 and cancel is first read on frame 21; a press before
    // that is ignored.
    if (countdown > 0) {
        --countdown;
        return;
    }
    if (IsCancelTriggered() != 0) {
        PlaySe(kCloseCue);
        ChangeState(kClosing);
    }
}

void cHudNoticeMenu::OnClose()
{
    hold.End(kNoticeFadeOut);
    HudPlayerGaugeLayerOverride(1);
    // Screens that have already ended must leave the array first, or the loop would close a screen
    // that is gone.
    HudScreenManager::DropEnded(screens, 2, &screensFreed);
    for (cHudScreen*& s : screens) {
        if (s != nullptr)
            HudSystem::CloseScreen(s);
        s = nullptr;
    }
    MessDataManager::Release(kNoticeMessKind, kNoticeMessNumber);
}
