#pragma once
// The collection list (subscr050): the counts of collected entries over
// two pages (entries 0..49 and 50..100) and the discovery counter against
// 101, the page switch with its fade through black, and the entry shown.
// An entry is collected when its extra item bit (entry + 1) is set;
// outside a room the first page counts the unlocked achievements instead
// and the counts go to an extra panel.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenSubscr050 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60050000u, kExtraLayoutId = 0x60075000u,
                                   kOutsideLayoutId = 0x60B00010u, kPanelId = 0x60039110u;
    static constexpr int kFirstEntries = 50, kSecondEntries = 51, kEntries = 101;
    static constexpr int kCountTrack = 1, kListTrack = 2, kOutsideHiddenTrack = 3;
    static constexpr int kFadeOutFrames = 12, kBlackFrames = 11, kFadeInFrames = 12, kSettleFrames = 3;
    static constexpr std::uint32_t kFirstPageTriggers = 0x2000u | 0x4000u, kSecondPageTriggers = 0x400u | 0x800u;
    static constexpr int kFirstPageGuide = 4, kSecondPageGuide = 1, kGuidePriority = 240, kPanelPriority = 200;
    static constexpr int kListCue = 31, kUncollectedCell = 50;
    static constexpr int kEntryPart = 100, kCollectedPart = 101;
    // The list's parts that show the first or the second page is on.
    static constexpr int kFirstPagePart = 500, kSecondPagePart = 501;
    static constexpr std::uint32_t kBlack = 0xFF000000u;
    static constexpr int kFadeTable = 123;

    // Whether entry 0..100 is collected (outside a room entries below 50
    // are the achievements 1..50); 0 outside 0..100.
    static int IsCollected(int entry, int inRoom);
    // The collected entries of first .. first + count - 1.
    static int CountCollected(int first, int count, int inRoom);
    // The achievement test outside a room (null: the platform services').
    static void SetAchievementTest(int (*test)(int n));

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;

    // The page's step each frame: the index of the list on the first page,
    // -1 on the second page and while the page switch runs.
    int UpdatePage();
    void ShowCounts();
    void ShowEntry(int entry);
    // The entry on a detail screen's track 1 (subscr051 plays the base
    // class): its picture cell, the collected mark and its number.
    static void ShowEntryOn(cHudScreen* detail, int entry, int inRoom);
    void DisablePageSwitch() { switchEnabled_ = 0; }
    int GetPage() const { return page_; }
    int IsPageSwitchEnabled() const { return switchEnabled_; }
    int IsOutsideRoom() const { return outsideRoom_; }
    int GetSwitchStep() const { return switchStep_; }
    int GetListIndex() const { return listIndex_; }
    // The counts last shown: 0 the first page, 1 the second, 2 the discoveries.
    int GetShownCount(int which) const { return which >= 0 && which < 3 ? shown_[which] : 0; }
    cHudWork* GetPanel() const { return panel_; }

private:
    void ShowPage();
    void EndFade();

    std::int32_t page_ = 0;
    std::int32_t switchEnabled_ = 1;
    std::int32_t switchStep_ = 0;
    std::int32_t timer_ = 0;
    std::int32_t outsideRoom_ = 0;
    std::int32_t listIndex_ = 0;
    std::int32_t guide_ = -1;
    std::int32_t fade_ = 0;
    std::int32_t shown_[3] = {};
    cHudWork* panel_ = nullptr;
};
