/*
 * Runs the overlay as four phases in which one timer serves twice, first as the shortest showing
 * and then as the closing wait. OnStart creates the overlay that OnEnd hands to HudCloseHeld.
 */
#include "ui/screen/cHudScreenTutorial900.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/UiFlow.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/HudScreenFacade.h"

void cHudScreenTutorial900::OnStart()
{
    timer_ = 0;
    GameFlags::SetBits(2, HudPauseBit);
    UiFlow::SetMode(0);
    overlay_ = HudWorkManager::Create(kOverlayId, kOverlayPriority, -1);
}

void cHudScreenTutorial900::OnEnd()
{
    HudSystem::ClearPauseMenuOpen();
    UiFlow::SetMode(1);
    HudCloseHeld(overlay_);
    HudSystem::EndTutorialScreen();
}

void cHudScreenTutorial900::Update()
{
    cHudScreen::Update();
    switch (GetPhase()) {
    case 0:
        timer_ = kWaitFrames;
        SetPhase(1, 0);
        return;
    case 1:
        // Input isn't read while the timer runs, so an early press is lost: 60 updates count down
        // and the 61st is the first to look.
        if (timer_ > 0) {
            --timer_;
            return;
        }
        if (IsDecidePressed() != 0 || IsCancelPressed(0) != 0)
            SetPhase(2, 0);
        return;
    case 2:
        if (cHudWork* work = GetTrackWork(1))
            work->PlayAll(cHudWork::kPlayReverse);
        timer_ = kWaitFrames;
        SetPhase(3, 0);
        return;
    default:
        // Counts before testing, so a timer of 60 asks for the end on the 60th update of this
        // phase.
        if (--timer_ <= 0)
            RequestEnd();
        return;
    }
}
