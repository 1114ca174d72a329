/*
 * Runs three small screens on top of the shared timeline player: a number popup that can time
 * itself out, the difficulty select and a number notice that pauses the sound. Each fills in its
 * digits or arrows when a track starts and then moves through a few phases or steps. The popup and
 * the notice request their own end, while the select only reports through UpdateChoice that
 * GetAnswer can be read.
 */
#include "ui/screen/HudCoreScreens.h"

#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudWork.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/screen/NumberScreens.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kCore007Units = 10, kCore007Tens = 11;
constexpr int kCore306Parts[] = {10, 20, 30, 40, 50};
constexpr int kCore306Cue = 42;
constexpr int kCore101DecideCue = 30, kCore101DecideCueOutside = 29, kCore101CancelCue = 32, kCore101MoveCue = 31;
constexpr int kCore101LeftButton = 35, kCore101RightButton = 36, kCore101BackButton = 27;
// The arrows beside the panel and the back button, in the 1280 x 720
// screen space.
constexpr MenuHitRect kCore101Rects[] = {
    {MenuHitRect::kHover, 0, 0, -1, -1},         {MenuHitRect::kItem, 360, 615, 420, 675},
    {MenuHitRect::kHover, 0, 0, -1, -1},         {MenuHitRect::kItem, 860, 615, 920, 675},
    {MenuHitRect::kChoice, 1020, 650, 1180, 685},
};
// OnPointerRegion's region numbers match the row positions in this table, so the empty hover rows
// 0 and 2 must stay to keep the arrows at 1 and 3 and back at 4.
constexpr MenuHitTable kCore101Hits = {cHudScreenCore101::OnPointerRegion,
                                       static_cast<std::uint32_t>(std::size(kCore101Rects)), kCore101Rects};
} // namespace

void cHudScreenCore007::OnTrackStart(int track)
{
    if (track != 1)
        return;
    if (cHudWork* w = GetTrackWork(1)) {
        // 57 puts cell 7 on the units part and cell 5 on the tens part; a single digit still sets
        // the tens part, to cell 0.
        const int n = std::clamp(number_, 0, 99);
        w->SetPartCell(kCore007Units, n % 10, 1, 0);
        w->SetPartCell(kCore007Tens, n / 10, 1, 0);
    }
}

void cHudScreenCore007::CloseNow()
{
    counter_ = kCloseFrames;
    SetPhase(1, 0);
}

void cHudScreenCore007::StepCount()
{
    // Under any other id the popup does not count, so it stays until something else ends it.
    if (GetScreenId() != kTimedId)
        return;
    // One counter serves both phases: it climbs to 180 in phase 0, is reloaded with 40, then
    // counts down in phase 1. The test for above zero lets the end be requested only once, as the
    // counter then rests at 0.
    if (GetPhase() == 0) {
        if (++counter_ >= kShowFrames) {
            counter_ = kCloseFrames;
            JumpToKey(GetControlTrackId(), 1, 0);
            SetPhase(1, 0);
        }
    } else if (counter_ > 0 && --counter_ == 0) {
        RequestEnd();
    }
}

void cHudScreenCore007::OnEnd()
{
    if (GetScreenId() == kTimedId)
        HudSystem::ClearPopupFlag();
}

void cHudScreenCore007::Update()
{
    cHudScreen::Update();
    if (GetState() == kPlay)
        StepCount();
}

int cHudScreenCore101::MaxIndex(int fixed, int bit2, int bit3)
{
    if (fixed != 0)
        return 2;
    // Bit 3 outranks bit 2 and does not need it: bit 3 alone already gives 4.
    return bit3 != 0 ? 4 : bit2 != 0 ? 3 : 2;
}

int cHudScreenCore101::Max() const
{
    return MaxIndex(fixed_, cGameProgress::TestFlagSet1(2), cGameProgress::TestFlagSet1(3));
}

void cHudScreenCore101::OnStart()
{
    cursor_ = std::clamp(static_cast<int>(gGameProgress.difficulty), 0, 4);
    cancelled_ = 0;
}

const MenuHitTable& cHudScreenCore101::HitTable()
{
    return kCore101Hits;
}

int cHudScreenCore101::OnPointerRegion(cHudWork* page, int region)
{
    if (page == nullptr)
        return 0;
    const std::uint32_t* buttons = gInputMapper.GetButtons(0);
    // A click becomes the matching button bit in the input record, the arrows in the repeat word
    // and back in the pressed word, so the cursor is not moved here.
    if (region == 1 || region == 3)
        gInputMapper.recordB.repeat |= buttons[region == 1 ? kCore101LeftButton : kCore101RightButton];
    else if (region == 4)
        gInputMapper.recordB.pressed |= buttons[kCore101BackButton];
    return 1;
}

void cHudScreenCore101::ShowSelection()
{
    if (cHudWork* w = GetTrackWork(2))
        w->SetPartPattern(kSelectionPart, kSelectionPattern, cursor_, 1, 0);
}

void cHudScreenCore101::ShowArrows()
{
    cHudWork* w = GetTrackWork(1);
    if (w == nullptr)
        return;
    // At cursor 0 only the right arrow shows, at the highest index only the left; a fixed select
    // shows neither.
    w->SetPartVisible(kArrowLeftPart, fixed_ == 0 && cursor_ != 0 ? 1 : 0, 1);
    w->SetPartVisible(kArrowRightPart, fixed_ == 0 && cursor_ != Max() ? 1 : 0, 1);
}

void cHudScreenCore101::OnTrackStart(int track)
{
    if (track == 1) {
        if (fixed_ != 0)
            cursor_ = 2;
        // The cursor must be settled before the arrows are drawn, as they compare it with the
        // limit. A stored difficulty of 4 with neither progress bit set becomes 2 here.
        cursor_ = std::min(cursor_, Max());
        ShowArrows();
    } else if (track == 2) {
        ShowSelection();
    }
}

cHudItemCursor* cHudScreenCore101::SelectionArrow() const
{
    return dynamic_cast<cHudItemCursor*>(GetTrackWork(2));
}

// Phase 0 the choice; 1 starts the selection arrow's confirm; 2 waits for
// the arrow to clear it.
int cHudScreenCore101::UpdateChoice()
{
    if (GetPhase() == 1) {
        if (cHudItemCursor* arrow = SelectionArrow())
            arrow->flashRequest = 1;
        SetPhase(2, 0);
        return 0;
    }
    if (GetPhase() != 0) {
        const cHudItemCursor* arrow = SelectionArrow();
        // Without an item cursor on track 2 there is no confirm to wait for, so the choice
        // completes at once.
        return arrow == nullptr || arrow->flashRequest == 0 ? 1 : 0;
    }
    // Decide is tested before cancel, so pressing both in one frame confirms.
    if (IsDecidePressed() != 0) {
        PlaySe(GameFlags::Test(2, GameFlags::kInRoom) ? kCore101DecideCue : kCore101DecideCueOutside);
        SetPhase(1, 0);
        return 0;
    }
    if (IsCancelPressed(0) != 0) {
        PlaySe(kCore101CancelCue);
        cancelled_ = 1;
        return 1;
    }
    // A fixed select can still be confirmed or cancelled above; only the pointer regions and the
    // cursor movement are skipped.
    if (fixed_ != 0)
        return 0;
    if (cHudWork* w = GetTrackWork(1))
        MenuPublishHitTable(&kCore101Hits, w);
    RepeatKeysLeftRight();
    const int before = cursor_;
    if (IsLeftRepeat(0) != 0 && cursor_ > 0)
        --cursor_;
    else if (IsRightRepeat(0) != 0 && cursor_ < Max())
        ++cursor_;
    // A press against either end changes nothing, so it plays no cue and redraws nothing.
    if (cursor_ != before) {
        PlaySe(kCore101MoveCue);
        ShowArrows();
        ShowSelection();
    }
    return 0;
}

int cHudScreenCore101::GetAnswer() const
{
    // Cancelling gives back the stored difficulty, so cursor moves made before it are discarded.
    if (cancelled_ != 0)
        return gGameProgress.difficulty;
    return fixed_ != 0 ? 2 : cursor_;
}

int cHudScreenCore306::DigitParts(int number, int parts[3])
{
    // Which part takes a digit depends on the length of the number: 42 puts 2 on part 30 and 4 on
    // part 20, while 142 puts 2 on part 50, 4 on part 10 and 1 on part 40.
    const int n = std::clamp(number, 0, 999);
    if (n >= 100) {
        parts[0] = 50;
        parts[1] = 10;
        parts[2] = 40;
        return 3;
    }
    if (n >= 10) {
        parts[0] = 30;
        parts[1] = 20;
        return 2;
    }
    parts[0] = 10;
    return 1;
}

void cHudScreenCore306::OnTrackStart(int track)
{
    if (track != 1)
        return;
    cHudWork* w = GetTrackWork(1);
    if (w == nullptr)
        return;
    // All five parts are hidden first because the loop below shows only those this number's length
    // uses.
    for (int part : kCore306Parts)
        w->SetPartVisible(part, 0, 1);
    PlaySe(kCore306Cue);
    int parts[3];
    const int count = DigitParts(number_, parts);
    int n = std::clamp(number_, 0, 999);
    for (int i = 0; i < count; ++i, n /= 10) {
        w->SetPartCell(parts[i], n % 10, 1, 0);
        w->SetPartVisible(parts[i], 1, 1);
    }
}

void cHudScreenCore306::OnStart()
{
    step_ = 0;
    SoundPauseAll();
    GameFlags::SetBits(3, kOpenBit);
    GameFlags::SetBits(2, HudPauseBit);
}

void cHudScreenCore306::Update()
{
    cHudScreen::Update();
    // Set again on each update, ahead of the state check, so the bit comes back if other code
    // cleared it since the last one.
    GameFlags::SetBits(2, HudPauseBit);
    if (GetState() != kPlay && GetState() != kDone)
        return;
    switch (step_) {
    case 0:
        // The guide waits for a control track key whose end action is 1, hold; with no control
        // track it appears at once. Buttons are first read on the update after that.
        if (GetControlTrackId() != 0 && GetKeyEndAction(static_cast<int>(GetFrame())) != 1)
            return;
        HudSystem::ShowButtonGuide(0, kGuidePriority, 0.0f);
        HudSystem::SetButtonGuidePriority(kGuideElementPriority);
        step_ = 1;
        return;
    case 1:
        if (IsPressedMaskUngated(kCloseMaskA) != 0 || IsPressedMaskUngated(kCloseMaskB) != 0 ||
            HudSystem::GetHoldFlag() == 0)
            step_ = 2;
        return;
    default:
        // The end is requested one update after the closing button or the cleared hold flag was
        // seen.
        RequestEnd();
        return;
    }
}

void cHudScreenCore306::OnEnd()
{
    GameFlags::ClearBits(3, kOpenBit);
    HudSystem::ClearHoldFlag();
    SoundResumeAll();
    HudSystem::CloseButtonGuide(0);
    HudSystem::ClearPauseMenuOpen();
}
