/*
 * Gives pause pages their shared frame, detail popup and result mailbox. A page opens the frame at
 * its start and closes it at its end, which takes an open popup along. Results wait in the mailbox
 * until the next StepPage.
 */
#include "ui/screen/cHudPausePage.h"

#include "hw/input/HwPad.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudPicturePanel.h"
#include "ui/element/cHudWork.h"

void cHudPausePage::OpenFrame()
{
    CloseFrame();
    frame_ = HudWorkManager::Create(kFrameId, kFramePriority, -1);
    core_ = HudWorkManager::Create(kCoreId, HudWorkManager::kPriorityDefault, -1);
    if (core_ != nullptr) {
        core_->PlayAll(cHudWork::kPlay);
        core_->PlayAll(cHudWork::kStop);
    }
}

void cHudPausePage::CloseFrame()
{
    HudCloseHeld(frame_);
    HudCloseHeld(core_);
    HudCloseHeld(detail_);
}

int cHudPausePage::OpenDetail(std::uint32_t id, int kind, int code)
{
    if (IsPressedMask(kDetailButton) == 0)
        return 0;
    PlaySe(kDetailCue);
    HudCloseHeld(detail_);
    detail_ = HudWorkManager::Create(id, kDetailPriority, -1);
    if (auto* picture = dynamic_cast<cHudPicturePanel*>(detail_)) {
        if (kind == 0)
            picture->SetItem(code);
        else
            picture->SetAccessory(code);
    }
    // Answers that the press was used, even when no popup could be made.
    return 1;
}

int cHudPausePage::StepDetail()
{
    if (detail_ == nullptr)
        return 0;
    // OpenDetail tests the same button, so StepDetail has to run before it in a frame, or one
    // press would open and close the popup.
    if (IsDecidePressed() != 0 || IsCancelPressed(1) != 0 || IsPressedMask(kDetailButton) != 0)
        HudCloseHeld(detail_);
    // Still 1 in the frame of the closing press, so the page can leave that press alone.
    return 1;
}

void cHudPausePage::ShowGuide(int type)
{
    HudSystem::ShowButtonGuide(type, 0, 0.0f);
}

void cHudPausePage::ConfirmVibration()
{
    SetPadVibration(0, 1.0f, 0.5f, 10, 0);
}

int cHudPausePage::StepPage()
{
    // Taking the code clears it, while the chosen entry and slot stay readable. A second post
    // before this step replaces the first.
    const int code = posted_;
    posted_ = 0;
    return code;
}

void cHudPausePage::PostResult(int code, int chosen, int slot)
{
    posted_ = code;
    chosen_ = chosen;
    slot_ = slot;
}
