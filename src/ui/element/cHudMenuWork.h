#pragma once
// The menu element bases. cHudMenuWork carries the input-enabled word (1 at
// construction) that the menu input queries and cursor moves answer by;
// its Start runs OnSetup a second time. cHudListPageWork is the base of
// the pause sub-screen pages: their list widget, a sub-page with its extra
// layout file, the standard decide/cancel step and a 7 x 16 table of child
// elements; its Close releases the extra layout and closes the sub-page.

#include "ui/element/cHudWork.h"

class cHudPageWidget;

class cHudMenuWork : public cHudWork {
public:
    cHudMenuWork();
    int Start() override;

private:
    std::int32_t inputEnabled = 1;
};

class cHudListPageWork : public cHudMenuWork {
public:
    static constexpr int kChildRows = 7, kChildColumns = 16;
    static constexpr int kDecidedState = 100, kCancelledState = 200;

    cHudListPageWork() = default;
    void Close() override;

    // The two every page supplies, then the sub-page hooks and five that
    // answer 0 by default.
    virtual void BuildPage() = 0;
    virtual void UpdatePage() = 0;
    virtual void OnSubPageReady() {}
    virtual void OnSubPageClosed() {}
    virtual int GetPageResult() { return 0; }
    virtual int GetPageCount() { return 0; }
    virtual int GetPageIndex() { return 0; }
    virtual int IsPageBusy() { return 0; }
    virtual int HandlePointer(int) { return 0; }

    void SetListWidget(cHudPageWidget* widget) { listWidget = widget; }
    cHudPageWidget* GetListWidget() const { return listWidget; }

    // ---- the sub-page and its extra layout (id -1: none)
    void SetExtraLayoutId(std::uint32_t hudId) { extraLayoutId = hudId; }
    int IsExtraLayoutReady() const;
    void OpenSubPage() { subPageWanted = 1; }
    void CloseSubPage() { subPageWanted = 0; }
    int IsSubPageWanted() const { return subPageWanted; }
    // Every frame: the layout asked for while the sub-page is wanted, the
    // hooks called as it becomes active and closes, the layout released.
    void SyncSubPage();
    int IsExtraLayoutRequested() const { return extraRequested; }
    int IsSubPageActive() const { return subPageActive; }

    // ---- the list widget (nothing, or 0, without one)
    void SetListIndex(int index);
    void MoveListIndex(int delta);
    int GetListIndex() const;
    int GetListPrevIndex() const;
    void SetListOptionA();
    void ClearListOptionA();
    void SetListOptionB();
    void ClearListOptionB();
    int IsListOptionA() const;
    int IsListOptionB() const;
    void SetListCounter(int value);
    int IsListCounterRunning() const;
    // Decide: the index to decideIndex (-1: index + 1), state 100; cancel:
    // to cancelIndex (-1: index - 1, at least 0), state 200. 1 when taken.
    int StepListInput(int optionA, int optionB, int decideIndex, int cancelIndex);
    // 1 decide (state 100), -1 cancel (state 200), 0 nothing.
    int StepDecideCancel(int optionA, int optionB);
    void RestartListCursor(int priority);
    void CloseListCursor();

    // ---- the child table: 7 rows of 16, the current row the widget's index
    void SetChild(cHudWork* element, int column);
    void SetChild(cHudWork* element, int column, int row);
    cHudWork* GetChild(int column) const;
    cHudWork* GetChild(int column, int row) const;
    cHudWork* CreateChildAt(std::uint32_t hudId, int priority, int column, int row);
    void ClearChildren();
    void ClearChildren(int row);
    void CloseChildren();
    void CloseChildren(int row);
    void CloseChildren(int column, int row);
    void CloseFirstChild() { CloseChildren(0, 0); }
    void SetTailWord(int value) { tailWord = value; }
    int GetTailWord() const { return tailWord; }

protected:
    // Null outside the table.
    cHudWork** Cell(int column, int row);
    cHudWork* const* Cell(int column, int row) const;
    int CurrentRow() const { return listWidget != nullptr ? GetListIndex() : -1; }
    int ApplyOptions(int optionA, int optionB);

    cHudPageWidget* listWidget = nullptr;
    std::int32_t subPageWanted = 0;
    std::uint32_t extraLayoutId = 0xFFFFFFFFu;
    std::int32_t extraRequested = 0;
    std::int32_t subPageActive = 0;
    cHudWork* children[kChildRows][kChildColumns] = {};
    std::int32_t childWord = 0;
    std::int32_t tailWord = 0;
};

// The names the sub-menu pages and panels use for these two bases.
using cHudInputWork = cHudMenuWork;
using cHudSubPage = cHudListPageWork;
