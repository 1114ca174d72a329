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
    position_ = pageStart_ = rowCount_ = reloadStep_ = 0;
    details_[0] = details_[1] = kNoLayout;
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
    const int last = rowCount_ > 0 ? rowCount_ - 1 : 0;
    position = position < 0 ? 0 : position > last ? last : position;
    const int page = position - position % kPageRows;
    if (position == position_ && page == pageStart_)
        return;
    PlaySe(kMoveCue);
    if (page != pageStart_) {
        ReleaseDetails();
        if (cHudWork* panel = GetTrackWork(kPanelTrack))
            panel->SetPartVisible(0, 0, 1);
        reloadStep_ = 1;
    }
    position_ = position;
    pageStart_ = page;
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
        constexpr std::uint32_t kBits[] = {kButton41, kButton40, kButton27};
        gInputMapper.recordB.pressed |= kBits[kind - 15];
        return 1;
    }
    if (kind == 18) {
        int at = static_cast<int>((analog - 255) * kSubscr040AnalogScale * rowCount_);
        at = at < 0 ? 0 : at > rowCount_ - 1 ? rowCount_ - 1 : at;
        MoveTo(at);
        return 1;
    }
    if (kind == 43 || kind == 44) {
        MoveTo(position_ + (kind == 43 ? -1 : kPageRows));
        return 1;
    }
    if (kind >= 20 && kind <= 41) {
        const int row = pageStart_ + kind - 20;
        if (row >= rowCount_)
            return 0;
        MoveTo(row);
        return 1;
    }
    return 0;
}
