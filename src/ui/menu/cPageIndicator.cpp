/*
 * Drives a three-page indicator through states that Update advances: it opens, rests in kIdle,
 * plays a turn when target differs from shown, and plays its parts in reverse once BeginClose is
 * called. SetPage only records the wanted page; the icons change in ShowPage, at opening and
 * midway through a turn. Start zeroes the target, so SetPage has to come after it.
 */
#include "ui/menu/cPageIndicator.h"

#include "ui/element/HudMenuInput.h"

#include <initializer_list>

namespace {

constexpr int kIndicatorIconPattern = 388, kIndicatorLabelPattern = 345;
constexpr int kIndicatorIconCells[cPageIndicator::kPages] = {1, 2, 3};
constexpr int kIndicatorLabelCells[cPageIndicator::kPages] = {67, 68, 69};
constexpr float kKeyboardArrowLeft = 20.0f, kKeyboardArrowRight = 50.0f;

} // namespace

int cPageIndicator::Start()
{
    if (cHudWork::Start() == 0)
        return 0;
    OnSetup();
    PlayAll(kPlay);
    leftArrow = rightArrow = target = shown = 0;
    state = kOpen;
    iconPage = -1;
    return 1;
}

// Holds the page to 0..2, so 5 becomes 2. With immediate set, shown equals target and kIdle finds
// no turn to play.
void cPageIndicator::SetPage(int page, int immediate)
{
    target = page < 0 ? 0 : (page >= kPages ? kPages - 1 : page);
    if (immediate != 0)
        shown = target;
}

// May cut a turn short; the test keeps a repeated call from restarting the closing animation.
void cPageIndicator::BeginClose()
{
    if (state != kClosing && state != kClosingWait && state != kClosed)
        state = kClosing;
}

void cPageIndicator::OnInputModeChanged(int usePad)
{
    // Both parts go back to the layout first, because pad mode returns early and must not keep the
    // keyboard offsets.
    ResetPartPosition(8);
    ResetPartPosition(28);
    if (usePad != 0) {
        SetPartVisible(18, leftArrow, 1);
        SetPartVisible(26, rightArrow, 1);
        SetPartVisible(19, 0, 1);
        SetPartVisible(27, 0, 1);
        return;
    }
    SetPartVisible(18, 0, 1);
    SetPartVisible(26, 0, 1);
    SetPartVisible(19, leftArrow, 1);
    SetPartVisible(27, rightArrow, 1);
    D3DXVECTOR4 left = GetPartBasePosition(8);
    left.x -= kKeyboardArrowLeft;
    SetPartPosition(8, left);
    D3DXVECTOR4 right = GetPartBasePosition(28);
    right.x += kKeyboardArrowRight;
    SetPartPosition(28, right);
}

void cPageIndicator::ShowPage(int page)
{
    SetPartVisible(kIconPart, 1, 1);
    // Page 0 has no left arrow and page 2 no right one. Both flags must be set before
    // OnInputModeChanged below, which reads them to show the pad or keyboard parts.
    leftArrow = page != 0 ? 1 : 0;
    rightArrow = page != kPages - 1 ? 1 : 0;
    SetPartVisible(kLeftArrow, leftArrow, 1);
    SetPartVisible(kRightArrow, rightArrow, 1);
    OnInputModeChanged(InputModeForLayout() != 0 ? 1 : 0);
    if (page >= 0 && page < kPages) {
        SetPartPattern(kIconPart, kIndicatorIconPattern, kIndicatorIconCells[page], 1, 0);
        SetPartPattern(kLabelPart, kIndicatorLabelPattern, kIndicatorLabelCells[page], 1, 0);
        iconPage = page;
    }
    ResetPartScale(kIconPart);
    ResetPartScale(kLabelPart);
}

void cPageIndicator::TurnPage()
{
    if (target == shown)
        return;
    // Kept apart from target, which SetPage may move during the turn. Going from 0 to 1 with 2
    // asked for midway lands on 1, then kIdle turns on to 2.
    turnTarget = target;
    ReplayPart(target > shown ? kRightArrow : kLeftArrow, kPlay, 1);
    PlaySe(kTurnCue);
    ShowPartAsAll(kIconPart, 3, kPlay, 1, 1);
    ShowPartAsAll(kLabelPart, 5, kPlay, 1, 1);
}

void cPageIndicator::Update()
{
    cHudWork::Update();
    switch (state) {
    case kOpen:
        state = kStopArrows;
        ShowPage(target);
        ReplayPart(kLeftArrow, kStop, 1);
        ReplayPart(kRightArrow, kStop, 1);
        for (int part : {6, 4, 9, 10, 11})
            ReplayPart(part, kPlay, 1);
        ShowPartAsAll(kIconPart, 1, kPlay, 1, 1);
        break;
    case kStopArrows:
        ReplayPart(kLeftArrow, kPause, 1);
        ReplayPart(kRightArrow, kPause, 1);
        state = kOpening;
        break;
    case kOpening:
        if (IsGroupFinished() != 0)
            state = kIdle;
        break;
    case kIdle:
        if (target != shown) {
            TurnPage();
            state = kTurning;
        }
        break;
    case kTurning:
        // A turn replays one arrow, depending on its direction; testing both covers either way.
        if (IsPartDone(kRightArrow) != 0 && IsPartDone(kLeftArrow) != 0 && IsPartDone(kIconPart) != 0) {
            // The page this turn set out for; a later target turns again.
            ShowPage(turnTarget);
            shown = turnTarget;
            ShowPartAsAll(kIconPart, 2, kPlay, 1, 1);
            ReplayPart(kLabelPart, kPlay, 1);
            state = kLanding;
        }
        break;
    case kLanding:
        if (IsPartDone(kIconPart) != 0)
            state = kIdle;
        break;
    case kClosing:
        for (int part : {6, 4, 1, 9, 10, 11})
            ReplayPart(part, kPlayReverse, 1);
        PlayPart(kLeftArrow, kPlayReverse, 1);
        PlayPart(kRightArrow, kPlayReverse, 1);
        state = kClosingWait;
        break;
    case kClosingWait:
        if (IsGroupFinished() != 0)
            state = kClosed;
        break;
    default: break;
    }
}
