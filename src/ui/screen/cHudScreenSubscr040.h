#pragma once
// The viewer's list with loaded detail pages (subscr040): the owner steps
// it by input kind; the rows are those of the list element of track 5, a
// page holds kPageRows of them. Changing the page releases both detail
// layouts and hides the panel of track 2 until the reload.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr040 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60040000u, kFirstLayout = 0x60D00000u, kSecondLayout = 0x60D01000u;
    static constexpr int kListTrack = 1, kPanelTrack = 2, kRowsTrack = 5, kPageRows = 22;
    static constexpr int kMoveCue = 31;
    // Game buttons 41, 40 and 27 as menu pressed bits: next page, previous
    // page, cancel.
    static constexpr std::uint32_t kButton41 = 0x2000, kButton40 = 0x400, kButton27 = 0x20;

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;

    void Select(int a, int b);
    // The rows the list element of track 5 holds (set as it is filled).
    void SetRowCount(int n) { rowCount_ = n < 0 ? 0 : n; }
    int GetRowCount() const { return rowCount_; }
    // 1 when taken; 0 when an element is missing or the kind names no row.
    int Step(int kind, int analog = 255);
    int GetPosition() const { return position_; }
    int GetPageStart() const { return pageStart_; }
    int GetReloadStep() const { return reloadStep_; }
    int GetSelection(int i) const { return selection_[i & 1]; }

private:
    void ReleaseDetails();
    void MoveTo(int position);

    int selection_[2] = {};
    int position_ = 0;
    int pageStart_ = 0;
    int rowCount_ = 0;
    int reloadStep_ = 0;
    std::uint32_t details_[2] = {kNoLayout, kNoLayout};
};
