/*
 * Shows two pages in turn, fading each in, holding it, waiting for decide and fading it out. With
 * a room id above 0 when the tracks start, the pages keep alternating and done_ stays 0. Otherwise
 * an extra element is shown, and decide on page 1 leads to the closing step that sets done_.
 */
#include "ui/screen/cHudScreenSubscr890.h"

#include "scene/SceneManager.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <algorithm>

void cHudScreenSubscr890::OnStart()
{
    done_ = timer_ = outsideRoom_ = 0;
    extra_ = nullptr;
    AddLayoutData(kLayoutId, nullptr);
}

void cHudScreenSubscr890::OnEnd()
{
    HudCloseHeld(extra_);
}

void cHudScreenSubscr890::OnTrackStart(int track)
{
    // Runs for each starting track; the null check keeps a second track from creating another
    // extra element.
    if (SceneManager::GetRoomId() <= 0 && extra_ == nullptr) {
        extra_ = HudWorkManager::Create(kExtraId, kExtraPriority, -1);
        outsideRoom_ = 1;
    }
    // Tested after the block above, so the track that sets the flag has its own parts hidden too.
    if (outsideRoom_ != 0 && (track == 1 || track == 2))
        if (cHudWork* page = GetTrackWork(track)) {
            page->SetPartVisible(102, 0, 1);
            page->SetPartVisible(100, 0, 1);
        }
}

// Inputs: decide. State: phase = page (0, 1), step (0 fade in, 1 hold,
// 2 wait decide, 3 fade out, 4 switch), timer. Outputs: the pages' alpha
// and visibility, the done flag.
void cHudScreenSubscr890::Update()
{
    cHudScreen::Update();
    if (done_ != 0 || GetState() != kPlay)
        return;
    const int page = GetPage();
    cHudWork* work = Page(page);
    switch (GetStep()) {
    case 0:
        // Timer 0 marks the first frame of the fade, so the page is shown and played once.
        if (timer_ == 0 && work != nullptr) {
            work->SetAllVisible(1);
            work->PlayAll(cHudWork::kPlay);
        }
        ++timer_;
        if (work != nullptr)
            work->SetAlpha(std::min(1.0f, static_cast<float>(timer_) / kFadeInFrames));
        if (timer_ >= kFadeInFrames) {
            timer_ = 0;
            SetPhase(page, 1);
        }
        return;
    case 1:
        if (++timer_ >= kHoldFrames) {
            timer_ = 0;
            SetPhase(page, 2);
        }
        return;
    case 2:
        if (IsDecidePressed() == 0)
            return;
        timer_ = 0;
        if (page == 1 && outsideRoom_ != 0) {
            if (extra_ != nullptr)
                extra_->SetPartPattern(21, 361, 2, 1, 0);
            SetPhase(page, 4);
            return;
        }
        SetPhase(page, 3);
        return;
    case 3:
        ++timer_;
        // The step lasts kSwitchFrames, not kFadeOutFrames; the max keeps alpha at 0 if the fade
        // ends sooner.
        if (work != nullptr)
            work->SetAlpha(std::max(0.0f, 1.0f - static_cast<float>(timer_) / kFadeOutFrames));
        if (timer_ >= kSwitchFrames) {
            if (work != nullptr)
                work->SetAllVisible(0);
            timer_ = 0;
            // 1 - page swaps 0 and 1, and step 0 needs the timer already cleared.
            SetPhase(1 - page, 0);
        }
        return;
    default:
        if (++timer_ >= kSwitchFrames)
            done_ = 1;
        return;
    }
}
