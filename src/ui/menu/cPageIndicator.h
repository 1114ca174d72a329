#pragma once
// The three-page indicator of the option screens: a left and a right
// arrow, the open page's icons, and the page-turn animation. Its owner sets
// the target page, waits until it is idle and closes it through its own
// closing animation.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cPageIndicator : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0x60300007u;
    static constexpr int kPages = 3;
    enum eState : int { kOpen, kStopArrows, kOpening, kIdle, kTurning, kLanding, kClosing, kClosingWait, kClosed };
    static constexpr int kIconPart = 1, kLabelPart = 4, kLeftArrow = 500, kRightArrow = 501;
    static constexpr int kTurnCue = 31;

    int Start() override;
    void Update() override;
    void OnInputModeChanged(int usePad) override;

    // The target page; immediate shows it at once with no turn.
    void SetPage(int page, int immediate);
    int IsIdle() const { return state == kIdle && target == shown ? 1 : 0; }
    void BeginClose();
    int IsClosed() const { return state == kClosed ? 1 : 0; }

    int GetTarget() const { return target; }
    int GetShown() const { return shown; }
    int GetIndicatorState() const { return state; }
    int IsLeftArrowOn() const { return leftArrow; }
    int IsRightArrowOn() const { return rightArrow; }
    // The page whose icons ShowPage drew last (-1 before the first).
    int GetIconPage() const { return iconPage; }

private:
    void ShowPage(int page);
    void TurnPage();
    int IsPartDone(int part) const { return IsPartPlaying(part, 0xFFFFFFFFu) == 0 ? 1 : 0; }

    std::int32_t leftArrow = 0;
    std::int32_t rightArrow = 0;
    std::int32_t target = 0;
    std::int32_t shown = 0;
    std::int32_t state = kOpen;
    std::int32_t iconPage = -1;
    std::int32_t turnTarget = 0;
};
