#pragma once
// The viewer's list with loaded detail pages (subscr040): the owner steps
// it by input kind; the rows are those of the list element of track 5, a
// page holds kPageRows of them. Changing the page releases both detail
// layouts and hides the panel of track 2 until the reload, which fades the
// list out, takes the new row's values, loads the two detail layouts they
// choose, fades the list in and shows the panel once both are in.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr040 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60040000u, kFirstLayout = 0x60D00000u, kSecondLayout = 0x60D01000u;
    static constexpr int kListTrack = 1, kPanelTrack = 2, kRowsTrack = 5, kPageRows = 22;
    static constexpr int kMoveCue = 31;
    static constexpr int kGuide = 1, kReadDelay = 4, kFadeSteps = 5;
    static constexpr float kGuideY = 240.0f, kFadeStep = 0.2f;
    enum eReload : int { kIdle, kFadeOut, kExit, kRead, kFadeIn, kWaitLayouts, kShowPanel };
    // The detail layouts chosen by the first value and flag and by the
    // second value and flag.
    static std::uint32_t FirstDetail(int value, int flag);
    static std::uint32_t SecondDetail(int value, int flag);
    // Steps 15, 16 and 17 press game buttons 41, 40 and 27: previous page,
    // next page, cancel.
    static constexpr int kStepButtons[3] = {41, 40, 27};

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;

    void Select(int a, int b);
    // The rows the list element of track 5 holds (set as it is filled).
    void SetRowCount(int n) { rowCount_ = n < 0 ? 0 : n; }
    // The two values and flags the list element of track 5 holds for the
    // page's row (set as it is filled).
    void SetRowValues(int first, int second, int firstFlag, int secondFlag);
    // The owner's call each frame: the button guide and the reload's
    // steps; 1 while no reload runs.
    int UpdateDetails();
    std::uint32_t GetDetail(int i) const { return details_[i & 1]; }
    float GetListAlpha() const { return listAlpha_; }
    int GetRowCount() const { return rowCount_; }
    // 1 when taken; 0 when an element is missing or the kind names no row.
    int Step(int kind, int analog = 255);
    int GetPosition() const { return position_; }
    int GetPageStart() const { return pageStart_; }
    int GetReloadStep() const { return reloadStep_; }
    int GetSelection(int i) const { return selection_[i & 1]; }

private:
    void ReleaseDetails();
    void StartReload();
    void SetListAlpha(float alpha);
    void MoveTo(int position);

    int selection_[2] = {};
    int position_ = 0;
    int pageStart_ = 0;
    int rowCount_ = 0;
    int reloadStep_ = 0;
    int timer_ = 0;
    int rowValues_[4] = {};
    float listAlpha_ = 1.0f;
    std::uint32_t details_[2] = {kNoLayout, kNoLayout};
};
