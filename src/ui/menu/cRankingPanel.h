#pragma once
// The online ranking browser (element 0x50500998): the filter page, the
// fetch of one page of up to 100 rows from the ranking service, the row
// list with its kind switch and paging, and the detail of one row. Screens
// poll IsReady and IsFinished. A menu element: its input word answers the
// menu queries.

#include "ui/element/cHudMenuWork.h"
#include "ui/menu/RankingFilter.h"

#include <cstdint>

class cRankingList;

class cRankingPanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kId = 0x50500998u, kHeaderId = 0x50500000u, kOptionMarkId = 0x50500020u;
    static constexpr std::uint32_t kTotalDetailId = 0x50800015u, kChapterDetailId = 0x50801012u;
    static constexpr std::uint32_t kLoadingId = 0x50801020u, kEmptyId = 0x50500015u;
    static constexpr std::uint32_t kNoticeMessage = 0x20000018u, kOpenFlag = 0x400u;
    static constexpr int kPageRows = 100;
    static constexpr std::uint32_t kLayouts[6] = {0x50500000u, 0x50501000u, 0x50502000u,
                                                  0x50800000u, 0x50801000u, 0x50503000u};

    enum eState : int {
        kLoad = 0, kWaitLayouts = 1, kMake = 10, kFilter = 11, kFetch = 20, kBrowse = 21, kEmpty = 22,
        kOpenDetail = 30, kDetail = 31, kNotice = 40, kFailed = 49, kFinished = 100,
    };
    // List kinds: 0 range from the top, 1 around the user, 2 friends.
    enum eKind : int { kRange = 0, kAroundUser = 1, kFriends = 2 };

    int Start() override;
    void OnSetup() override {}
    void OnClose() override;
    void Update() override;

    int IsReady() const { return state_ != kLoad && state_ != kWaitLayouts ? 1 : 0; }
    int IsFinished() const { return state_ == kFinished || state_ == kFailed ? 1 : 0; }
    // Region events of the pointer tables; y: the pointer's screen y for
    // the scroll bar's drag (event 13).
    void OnPointerEvent(int event, float y = 0.0f);
    // The kind cycled by the kind-switch trigger; 1 when it changed.
    int CheckKindSwitch();
    // The browser's menu input (cMenuInputScript; developer setting
    // "DEV_RANKING_INPUT", tests), polled once a frame of a running
    // browser; 0 when the text is malformed. Reset: no script.
    static int ScriptInputText(const char* text);
    static void ResetInputScript();

    int GetPanelState() const { return state_; }
    int GetSubState() const { return sub_; }
    int GetKind() const { return kind_; }
    int IsProfileAsked() const { return profile_; }
    int GetFocusedRow() const { return focusedRow_; }
    int GetFirstRow() const { return firstRow_; }
    int GetTotal() const { return total_; }
    int GetLockedMark() const { return locked_; }
    const RankingFilter& GetFilter() const { return filter_; }
    cRankingList* GetList() const { return list_; }
    cHudWork* GetTotalDetail() const { return totalDetail_; }
    cHudWork* GetChapterDetail() const { return chapterDetail_; }

    // The list row of a drag on the scroll bar at screen y, clamped.
    static int DragIndex(float y, int rows);
    // 0 -> 2 -> 1 -> 0.
    static int NextKind(int kind);
    // The header's mark of a kind (0 -> 2, 2 -> 1, 1 -> 0).
    static int HeaderKind(int kind);

private:
    int StepLoad();
    int StepFilter();
    int StepFetch();
    int StepBrowse();
    int StepEmpty();
    int StepOpenDetail();
    int StepDetail();
    void ChangeValue(int direction);
    void RefreshHeader();
    void CloseList();
    void CloseDetails();
    int RequestPage();
    int ChapterProgress() const;
    void UpdateStates();
    void NoteState(int from) const;

    std::int32_t state_ = kLoad;
    std::int32_t sub_ = 0;
    std::int32_t focusedRow_ = 0;
    std::int32_t loaded_ = 0;
    std::int32_t profile_ = 0;
    std::int32_t profileWait_ = 0;
    std::int32_t kind_ = kAroundUser;
    RankingFilter filter_{};
    std::int32_t firstRow_ = 0;
    std::int32_t total_ = 0;
    std::int32_t selectLast_ = 0;
    std::int32_t fetchPending_ = 0;
    std::int32_t error_ = 0;
    std::int32_t locked_ = 0;
    std::int32_t serviceOpen_ = 0;
    std::int32_t lastRow_ = -1;
    cHudWork* header_ = nullptr;
    cHudWork* optionMark_ = nullptr;
    cRankingList* list_ = nullptr;
    cHudWork* totalDetail_ = nullptr;
    cHudWork* chapterDetail_ = nullptr;
    cHudWork* loading_ = nullptr;
    cHudWork* empty_ = nullptr;
};
