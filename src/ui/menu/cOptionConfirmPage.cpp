/*
 * Takes the player through one confirmation of the current button layout. Set-up loads the work
 * data, creates the diagram, records the layout and unlocks it, then rests in the ready sub-state
 * until Activate starts the wait. A confirmation there goes through AfterConfirm, which picks the
 * save or the fade by comparing the layout with the one recorded in set-up. RequestResources and
 * ReleaseResources share requestCount so that loads and releases balance.
 */
#include "ui/menu/cOptionConfirmPage.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/ControllerDiagram.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/cOptionControlsPage.h"

namespace {

// {button layout, unlock bit counted from bit 31}, ended by -1.
struct cLayoutUnlockRow {
    int layout;
    int bit;
};
// Layout 0 has no row, so nothing is unlocked for it. Layout 2 has bit 1 and sets 0x80000000 >> 1,
// which is 0x40000000. These bits must agree with cOptionControlsPage::UnlockBit, whose result is
// tested in the same word.
constexpr cLayoutUnlockRow kLayoutUnlocks[] = {{1, 0}, {2, 1}, {3, 2}, {-1, -1}};

} // namespace

int cOptionConfirmPage::CurrentLayout()
{
    const int layout = ControllerDiagram::GetLayout();
    return layout < 0 ? 0 : layout;
}

void cOptionConfirmPage::UnlockCurrentLayout()
{
    const int layout = CurrentLayout();
    for (const cLayoutUnlockRow* row = kLayoutUnlocks; row->layout >= 0; ++row)
        if (row->layout == layout)
            gGameProgress.optionsC |= 0x80000000u >> row->bit;
}

int cOptionConfirmPage::IsCurrentLayoutAvailable() { return cOptionControlsPage::IsLayoutAvailable(CurrentLayout()); }

int cOptionConfirmPage::Start()
{
    if (cHudMenuPage::Start() == 0)
        return 0;
    accept = 0;
    counter = 0;
    rememberedLayout = 0;
    diagram = nullptr;
    fade = 1.0f;
    loadingWait = 0;
    skipDiagram = SceneManager::IsChapterMarked() != 0 ? 0 : 1;
    ChangeState(kSetup);
    return 1;
}

void cOptionConfirmPage::RequestResources()
{
    // The layout is remembered because the current one may change before the release, and both
    // later calls must name the file requested here.
    resourceLayout = CurrentLayout();
    HudSystem::LoadWorkData(ControllerDiagram::LayoutFile(resourceLayout));
    HudSystem::LoadWorkData(kSavingLayout);
    ++requestCount;
}

int cOptionConfirmPage::AreResourcesReady()
{
    if (requestCount == 0)
        return 1;
    return HudSystem::IsWorkDataReady(ControllerDiagram::LayoutFile(resourceLayout)) != 0 &&
                   HudSystem::IsWorkDataReady(kSavingLayout) != 0
               ? 1
               : 0;
}

void cOptionConfirmPage::ReleaseResources()
{
    for (; requestCount > 0; --requestCount) {
        HudSystem::ReleaseWorkData(ControllerDiagram::LayoutFile(resourceLayout));
        HudSystem::ReleaseWorkData(kSavingLayout);
    }
}

void cOptionConfirmPage::OnClose()
{
    HudCloseHeld(diagram);
    MenuBusyIndicator::Close();
    cHudMenuPage::OnClose();
}

int cOptionConfirmPage::IsConfirmInput() const
{
    if (IsDecideTriggered() != 0)
        return 1;
    if (IsInputEnabled() == 0)
        return 0;
    if ((HudPointerClick & kPointerClickBit) != 0)
        return 1;
    return AnyBinding(kConfirmButton, IsBindingDown) ? 1 : 0;
}

void cOptionConfirmPage::Update()
{
    WatchInputDevice();
    switch (GetState()) {
    case kSetup: SetupSteps(); break;
    case kWait: WaitStep(); break;
    case kSave:
        // saveStarted limits StartSave to one call per confirmation; AfterConfirm clears it. When
        // StartSave returns 0, the page goes on to the fade without polling SaveStep.
        if (saveStarted == 0) {
            saveStarted = 1;
            if (StartSave() == 0) {
                ChangeState(kFade);
                break;
            }
        }
        if (SaveStep() != 0)
            ChangeState(kFade);
        break;
    case kFade: FadeStep(); break;
    default: break;
    }
}

void cOptionConfirmPage::SetupSteps()
{
    // Once accept is set, a confirming input ends set-up in whichever sub-state it has reached and
    // goes straight to the fade, without passing through AfterConfirm.
    if (accept != 0 && IsConfirmInput() != 0) {
        PlayDecideSe();
        ChangeState(kFade);
        return;
    }
    switch (GetSubState()) {
    case 0:
        RequestResources();
        counter = 0;
        accept = 0;
        SetStateQuiet(kSetup, 1);
        return;
    case 1:
        // The indicator is left out for short loads: counter must first exceed kLoadingShowFrames.
        if (counter > kLoadingShowFrames)
            MenuBusyIndicator::ShowLoading(GetPriority() + 1);
        if (counter > kBackAllowedFrames)
            accept = 1;
        ++counter;
        if (AreResourcesReady() == 0)
            return;
        SetStateQuiet(kSetup, 2);
        [[fallthrough]];
    case 2:
        MenuBusyIndicator::Close();
        if (skipDiagram == 0 && diagram == nullptr) {
            diagram = HudWorkManager::Create(ControllerDiagram::LayoutFile(CurrentLayout()), GetPriority() + 1, -1);
            // With the sub-state already at 2, a failed creation is tried again on the next update
            // and the data is not requested twice.
            if (diagram == nullptr)
                return;
            diagram->OnInputModeChanged(HudInputDevice);
            diagram->SetLayer(kMenuLayer);
        }
        rememberedLayout = CurrentLayout();
        UnlockCurrentLayout();
        SetStateQuiet(kSetup, skipDiagram != 0 ? kReadySubState : 3);
        return;
    case 3:
        if (diagram != nullptr && diagram->IsGroupFinished() == 0)
            return;
        // counter serves a second purpose here, as a hold of 30 updates once the diagram's group
        // has finished.
        counter = kHoldFrames;
        SetStateQuiet(kSetup, 4);
        return;
    case 4:
        if (--counter <= 0)
            SetStateQuiet(kSetup, kReadySubState);
        return;
    default:
        return;
    }
}

void cOptionConfirmPage::Activate()
{
    if (skipDiagram != 0) {
        AfterConfirm();
        return;
    }
    ChangeState(kWait);
}

void cOptionConfirmPage::AfterConfirm()
{
    saveStarted = 0;
    ChangeState(CurrentLayout() != rememberedLayout ? kSave : kFade);
}

void cOptionConfirmPage::WaitStep()
{
    if (IsConfirmInput() == 0)
        return;
    PlayDecideSe();
    if (diagram != nullptr)
        diagram->OnInputModeChanged(HudInputDevice);
    AfterConfirm();
}

void cOptionConfirmPage::FadeStep()
{
    if (GetSubState() == 0) {
        if (diagram != nullptr)
            diagram->PlayAll(kPlayReverse);
        PlayAll(kPlayReverse);
        fade = 1.0f;
        fadeFrames = kFadeFrames;
        SetStateQuiet(kFade, 1);
    }
    if (GetSubState() == 1) {
        if (fadeFrames > 0) {
            --fadeFrames;
            // Fifteen steps of 1/15 bring the alpha from 1 to 0; the clamp catches a rounding
            // error that would take it below zero. The first step runs in the same update as the
            // preparation in sub-state 0.
            fade -= 1.0f / static_cast<float>(kFadeFrames);
            if (fade < 0.0f)
                fade = 0.0f;
            if (ownsHelpLine != 0 || closeAll != 0)
                HudSystem::SetButtonGuideAlpha(fade);
            return;
        }
        SetStateQuiet(kFade, 2);
    }
    // Both the diagram's and the page's own reverse play must end before the page reports itself
    // done.
    if ((diagram != nullptr && diagram->IsGroupFinished() == 0) || IsGroupFinished() == 0)
        return;
    ChangeState(kDone);
}
