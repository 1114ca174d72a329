/*
 * Moves through a paged list by input kind and reloads the detail layouts when the page changes.
 * Step turns a kind into a target row, MoveTo clamps it, and a new page makes StartReload arm a
 * sequence that UpdateDetails advances on each call. The row count has to be set before stepping,
 * and the new row's values before the read step uses them.
 */
#include "ui/screen/cHudScreenSubscr040.h"

#include "hw/input/cInputMapper.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr float kSubscr040AnalogScale = 0.0028985508f;

} // namespace

void cHudScreenSubscr040::OnStart()
{
    AddLayoutData(kFirstLayout, nullptr);
    AddLayoutData(kSecondLayout, nullptr);
    position_ = pageStart_ = rowCount_ = reloadStep_ = timer_ = 0;
    for (int& v : rowValues_)
        v = 0;
    listAlpha_ = 1.0f;
    // Overwritten without a release, so layouts loaded earlier must already have gone through
    // OnEnd.
    details_[0] = details_[1] = kNoLayout;
}

// The flag matters for value 6 alone. Values without a page of their own fall back to
// kFirstLayout, which is then loaded and released like any other detail.
std::uint32_t cHudScreenSubscr040::FirstDetail(int value, int flag)
{
    switch (value) {
    case 2:
        return 0x60D10000u;
    case 3:
        return 0x60D20000u;
    case 6:
        return flag != 0 ? 0x60D40000u : 0x60D30000u;
    case 7:
        return 0x60D50000u;
    case 9:
        return 0x60D60000u;
    case 18:
        return 0x60D80000u;
    default:
        return kFirstLayout;
    }
}

std::uint32_t cHudScreenSubscr040::SecondDetail(int value, int flag)
{
    switch (value) {
    case 6:
        return flag != 0 ? 0x60D41000u : 0x60D31000u;
    case 7:
        return 0x60D51000u;
    case 8:
        return 0x60D70000u;
    default:
        return kSecondLayout;
    }
}

void cHudScreenSubscr040::SetRowValues(int first, int second, int firstFlag, int secondFlag)
{
    rowValues_[0] = first;
    rowValues_[1] = second;
    rowValues_[2] = firstFlag;
    rowValues_[3] = secondFlag;
}

void cHudScreenSubscr040::SetListAlpha(float alpha)
{
    listAlpha_ = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
    if (cHudWork* list = GetTrackWork(kListTrack))
        list->SetAlpha(listAlpha_);
}

void cHudScreenSubscr040::StartReload()
{
    // A page change during a reload starts it over. Released ids become kNoLayout, so a second
    // pass does not release them again.
    ReleaseDetails();
    if (cHudWork* panel = GetTrackWork(kPanelTrack))
        panel->SetPartVisible(0, 0, 1);
    reloadStep_ = kFadeOut;
    timer_ = 0;
}

// Inputs: the row's values. State: reload step, timer. Outputs: the
// list's alpha, the detail layouts, the panel.
int cHudScreenSubscr040::UpdateDetails()
{
    HudSystem::ShowButtonGuide(kGuide, 0, kGuideY);
    switch (reloadStep_) {
    case kFadeOut:
        // The timer runs 1 to 5, giving alpha 0.8, 0.6, 0.4, 0.2 and 0.
        SetListAlpha(1.0f - kFadeStep * static_cast<float>(++timer_));
        if (timer_ >= kFadeSteps) {
            if (cHudWork* list = GetTrackWork(kListTrack))
                list->PlayAll(cHudWork::kPlayReverse);
            reloadStep_ = kExit;
        }
        break;
    case kExit:
        reloadStep_ = kRead;
        timer_ = 0;
        break;
    case kRead:
        // Three calls wait and the fourth reads, so SetRowValues must have delivered the new row
        // by then.
        if (++timer_ < kReadDelay)
            break;
        Select(rowValues_[0], rowValues_[1]);
        details_[0] = FirstDetail(rowValues_[0], rowValues_[2]);
        details_[1] = SecondDetail(rowValues_[1], rowValues_[3]);
        for (std::uint32_t id : details_)
            HudSystem::LoadWorkData(id);
        SetListAlpha(0.0f);
        reloadStep_ = kFadeIn;
        timer_ = 0;
        break;
    case kFadeIn:
        SetListAlpha(kFadeStep * static_cast<float>(++timer_));
        if (timer_ >= kFadeSteps) {
            SetListAlpha(1.0f);
            reloadStep_ = kWaitLayouts;
        }
        break;
    case kWaitLayouts:
        // There is no time limit: the panel stays hidden until both layouts report ready.
        if (HudSystem::IsWorkDataReady(details_[0]) != 0 && HudSystem::IsWorkDataReady(details_[1]) != 0)
            reloadStep_ = kShowPanel;
        break;
    case kShowPanel:
        if (cHudWork* panel = GetTrackWork(kPanelTrack))
            panel->SetPartVisible(0, 1, 1);
        reloadStep_ = kIdle;
        break;
    default:
        break;
    }
    if (cHudWork* panel = GetTrackWork(kPanelTrack)) {
        panel->SetPartCell(10, selection_[0], 1, 0);
        panel->SetPartCell(11, selection_[1], 1, 0);
    }
    // Tested after the switch, so the call that shows the panel already answers 1.
    return reloadStep_ == kIdle ? 1 : 0;
}

void cHudScreenSubscr040::OnEnd()
{
    cHudMessageStack::Pop();
    ReleaseDetails();
    HudSystem::CloseButtonGuide(0);
}

void cHudScreenSubscr040::OnTrackStart(int track)
{
    if (track == kRowsTrack)
        return;
    cHudWork* panel = GetTrackWork(kPanelTrack);
    // Needs both elements, so whichever of the two tracks starts last gets the cells written.
    if (GetTrackWork(kListTrack) != nullptr && panel != nullptr) {
        panel->SetPartCell(10, selection_[0], 1, 0);
        panel->SetPartCell(11, selection_[1], 1, 0);
    }
}

void cHudScreenSubscr040::Select(int a, int b)
{
    selection_[0] = a;
    selection_[1] = b;
    if (cHudWork* list = GetTrackWork(kListTrack)) {
        list->SetPartCell(10, a, 1, 0);
        list->SetPartCell(11, b, 1, 0);
    }
}

void cHudScreenSubscr040::ReleaseDetails()
{
    for (std::uint32_t& id : details_) {
        if (id != kNoLayout)
            HudSystem::ReleaseWorkData(id);
        id = kNoLayout;
    }
}

void cHudScreenSubscr040::MoveTo(int position)
{
    // An empty list clamps every target to row 0.
    const int last = rowCount_ > 0 ? rowCount_ - 1 : 0;
    position = position < 0 ? 0 : position > last ? last : position;
    // The page is named by its first row: position 47 gives 47 - 3 = 44.
    const int page = position - position % kPageRows;
    // A move that changes nothing, such as down on the last row, plays no cue.
    if (position == position_ && page == pageStart_)
        return;
    PlaySe(kMoveCue);
    const bool paged = page != pageStart_;
    position_ = position;
    pageStart_ = page;
    if (paged)
        StartReload();
}

// Kinds: 0 the current row again; 2..12 (even) down by kind / 2 rows; 15,
// 16, 17 a press of game button 41, 40 or 27 this frame; 18 the analog
// position; 43 back one row, 44 forward a page; 20..41 a row of the page.
int cHudScreenSubscr040::Step(int kind, int analog)
{
    if (GetTrackWork(kListTrack) == nullptr || GetTrackWork(kRowsTrack) == nullptr)
        return 0;
    if (kind == 0)
        return 1;
    if (kind >= 2 && kind <= 12 && kind % 2 == 0) {
        MoveTo(position_ + kind / 2);
        return 1;
    }
    if (kind >= 15 && kind <= 17) {
        // Merged into this frame's presses, so real input stays and the rest of the screen code
        // sees an ordinary button press.
        gInputMapper.recordB.pressed |= gInputMapper.GetButtons(0)[kStepButtons[kind - 15]];
        return 1;
    }
    if (kind == 18) {
        // The scale is about 1/345: with 100 rows, 255 gives row 0, 400 gives row 42, and 600
        // gives 100, which is clamped to 99. With no rows the clamp yields -1, which MoveTo raises
        // to 0.
        int at = static_cast<int>((analog - 255) * kSubscr040AnalogScale * rowCount_);
        at = at < 0 ? 0 : at > rowCount_ - 1 ? rowCount_ - 1 : at;
        MoveTo(at);
        return 1;
    }
    if (kind == 43 || kind == 44) {
        // A page forward keeps the place on the page, 5 to 27, unless the list ends first: with 40
        // rows, 30 goes to 39 on the same page and nothing reloads.
        MoveTo(position_ + (kind == 43 ? -1 : kPageRows));
        return 1;
    }
    if (kind >= 20 && kind <= 41) {
        // Kind 25 on the page starting at 44 means row 49. A row past the end is refused here, not
        // clamped.
        const int row = pageStart_ + kind - 20;
        if (row >= rowCount_)
            return 0;
        MoveTo(row);
        return 1;
    }
    return 0;
}
