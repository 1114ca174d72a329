/*
 * Scrolls a ring of three panels and runs the phases around it: guide, short wait, wait for
 * decide, fade of track 4, then free scrolling by hand. x_ holds the panel offsets; Scroll changes
 * them and ApplyPanels writes them to tracks 1 to 3. The exit flag can be set only in the last
 * phase, so the decide that starts the fade doesn't also leave. The second screen here just sets a
 * flag bit on start and clears it on end.
 */
#include "ui/screen/cHudScreenResult990.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudWork.h"

#include <algorithm>

namespace {
constexpr int k990FadeTrack = 4;
constexpr int k990GuidePriority = 240;
constexpr std::uint32_t k990StopAutoBits = 0x400000u | 0x800000u;
constexpr int k990TopDifficulty = 4;
} // namespace

void cHudScreenResult990::Scroll(float x[kPanels], float step)
{
    for (int i = 0; i < kPanels; ++i)
        x[i] += step;
    // Panel i + 1 stands right of panel i (cyclically): a panel that jumped
    // to the right end has the other two on its left, and the other way.
    for (int i = 0; i < kPanels; ++i) {
        // Exactly 1920 still counts as inside. For example, panel 2 at -1920.25 jumps to 1919.75,
        // then panel 1 goes to 639.75 and panel 0 to -640.25.
        if (x[i] >= -kEdge && x[i] <= kEdge)
            continue;
        const int toRight = x[i] < -kEdge ? 1 : 0;
        x[i] += toRight != 0 ? kPanels * kPanelWidth : -kPanels * kPanelWidth;
        const int near = toRight != 0 ? (i + kPanels - 1) % kPanels : (i + 1) % kPanels;
        const int far = toRight != 0 ? (i + 1) % kPanels : (i + kPanels - 1) % kPanels;
        const float side = toRight != 0 ? -kPanelWidth : kPanelWidth;
        // Both neighbours are set from the jumped panel, which restores gaps of exactly 1280 and
        // drops any rounding built up by the steps.
        x[near] = x[i] + side;
        x[far] = x[i] + 2.0f * side;
        break;
    }
}

void cHudScreenResult990::OnStart()
{
    timer_ = exit_ = autoScroll_ = guideShown_ = 0;
    x_[0] = 0.0f;
    x_[1] = kPanelWidth;
    x_[2] = -kPanelWidth;
    AddLayoutData(kLayoutId, nullptr);
}

void cHudScreenResult990::OnEnd()
{
    if (guideShown_ != 0)
        HudSystem::CloseButtonGuide(0);
    guideShown_ = 0;
}

// Only x is replaced; the other coordinates come from the base position of part 10. Tracks that
// haven't started are skipped and catch up through OnTrackStart.
void cHudScreenResult990::ApplyPanels()
{
    for (int i = 0; i < kPanels; ++i) {
        cHudWork* work = GetTrackWork(i + 1);
        if (work == nullptr)
            continue;
        D3DXVECTOR4 p = work->GetPartBasePosition(10);
        p.x = x_[i];
        work->SetPartPosition(10, p);
    }
}

void cHudScreenResult990::OnTrackStart(int track)
{
    if (track >= 1 && track <= kPanels) {
        ApplyPanels();
        return;
    }
    if (track == k990FadeTrack)
        if (cHudWork* work = GetTrackWork(track))
            work->SetPartVisible(gGameProgress.difficulty == k990TopDifficulty ? 100 : 101, 0, 1);
}

// Inputs: the held directions and the trigger words. State: phase, timer,
// auto-scroll. Outputs: the panels' x, the fade of track 4, the exit flag.
void cHudScreenResult990::Update()
{
    cHudScreen::Update();
    switch (GetPhase()) {
    case 0:
        HudSystem::ShowButtonGuide(0, k990GuidePriority, 0.0f);
        guideShown_ = 1;
        timer_ = 0;
        SetPhase(1, 0);
        break;
    case 1:
        if (++timer_ >= 10) {
            autoScroll_ = 1;
            timer_ = 0;
            SetPhase(2, 0);
        }
        break;
    case 2:
        if (++timer_ >= 30) {
            timer_ = 0;
            SetPhase(3, 0);
        }
        break;
    case 3:
        if (IsDecidePressed() != 0) {
            timer_ = 30;
            SetPhase(4, 0);
        }
        break;
    case 4:
        // The timer enters at 30, so alpha runs from 1.0 down to 0.0 over 31 updates, and the
        // phase changes once the timer drops below 0.
        if (cHudWork* work = GetTrackWork(k990FadeTrack))
            work->SetAlpha(static_cast<float>(std::max(timer_, 0)) / 30.0f);
        if (--timer_ < 0) {
            HudSystem::ShowButtonGuide(3, k990GuidePriority, 0.0f);
            SetPhase(5, 0);
        }
        break;
    default: {
        const int right = IsRightHeld(0), left = IsLeftHeld(0);
        // Any of these inputs stops the automatic scroll for good, since only phase 1 turns it on.
        if (right != 0 || left != 0 || IsUpHeld(0) != 0 || IsDownHeld(0) != 0 || IsPressedMask(k990StopAutoBits) != 0)
            autoScroll_ = 0;
        if (IsDecidePressed() != 0 || IsCancelPressed(0) != 0)
            exit_ = 1;
        float step = autoScroll_ != 0 ? kAutoStep : 0.0f;
        // Right moves the panels left, as a view moving right would. Holding both directions
        // cancels out to a step of 0.
        if (right != 0)
            step -= kHandStep;
        if (left != 0)
            step += kHandStep;
        if (step != 0.0f) {
            Scroll(x_, step);
            ApplyPanels();
        }
        // Returns past the shared scroll below, which would otherwise move the strip a second time
        // in the same frame.
        return;
    }
    }
    if (autoScroll_ != 0) {
        Scroll(x_, kAutoStep);
        ApplyPanels();
    }
}

void cHudScreenResult500::OnStart()
{
    AddLayoutData(kLayoutId, nullptr);
    GameFlags::SetBits(2, kRankingOpenBit);
}

void cHudScreenResult500::OnEnd()
{
    GameFlags::ClearBits(2, kRankingOpenBit);
}
