#pragma once
// The chapter menu's chapter select (0x70000050): the list of opened
// chapters, then the chosen chapter's detail panel where the difficulty
// is picked. Result: 0 running, 1 chapter chosen, 2 cancelled; the start
// word is set when the detail is decided. HudChapterSelectSlot is the
// holder through which the chapter menu opens and closes it.

#include "ui/element/cHudMenuWork.h"

class cHudChapterList;
class cHudChapterDetail;
class cHudListItem;

class cHudChapterSelect : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x70000050u;
    static constexpr std::uint32_t kBackgroundId = 0x70000010u, kBackPanelId = 0x70000020u;
    static constexpr int kDecideFrames = 25, kSelectedPart = 600;
    enum eResult : int { kRunning, kChosen, kCancelled };

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;

    void SetInitialIndex(int index) { initialIndex = index; }
    int GetResult() const { return result; }
    int IsStartRequested() const { return startRequested; }
    int IsDone() const { return done; }
    // The chapter of the list's current row; 1 without one.
    int GetSelectedChapter() const;
    // The guide's pointer kinds: 0, 2, 4, 6, 8 the visible rows, 12 decide,
    // 13 the scroll bar at that y. 1 when taken.
    int OnGuideClick(int kind, float pointerY);
    // The detail step (state 2) for the list's current chapter.
    void OpenDetail() { ChangeState(2); }
    cHudChapterList* GetList() const { return list; }
    cHudChapterDetail* GetDetail() const { return detail; }

private:
    void WaitData();
    void StepList();
    void StepDetail();

    cHudWork* background = nullptr;
    cHudChapterList* list = nullptr;
    cHudChapterDetail* detail = nullptr;
    cHudWork* backPanel = nullptr;
    cHudListItem* currentRow = nullptr;
    std::int32_t result = 0;
    std::int32_t startRequested = 0;
    std::int32_t initialIndex = 0;
    std::int32_t countdown = 0;
    std::int32_t done = 0;
};

namespace HudChapterSelectSlot {
inline constexpr int kPriority = 230;
// Creates the element once and gives it the index; the held element.
cHudChapterSelect* Open(int initialIndex);
void Close();
cHudChapterSelect* Get();
} // namespace HudChapterSelectSlot
