#pragma once
// The base of the set select menu's six tab pages: the menu is the
// navigator whose depth word the active page reads and writes back. An
// active page keeps its extra layout and views open (OnSubPageReady) and
// runs the handler of the current depth; an inactive one closes them.
//
// The usual depth handler: state 0 builds what the depth shows and pushes
// its help message (PushKeep, placement 0); state 1 reads input, decide
// moving the depth to DecideTarget (depth + 1 by default) and cancel to
// CancelTarget (depth - 1, never below 0); on the way out (states 100 and
// 200) the depth's row of children closes and its message is popped when
// one was pushed.

#include "ui/element/cHudMenuWork.h"

#include <cstdint>

class cHudSetSelectMenu;

class cHudSetSelectPage : public cHudListPageWork {
public:
    static constexpr int kInputState = 1;
    // The row of the page's views: kept across depths, closed with the
    // extra layout (OnSubPageClosed).
    static constexpr int kViewRow = kChildRows - 1;

    void SetNavigator(cHudSetSelectMenu* menu) { navigator = menu; }
    cHudSetSelectMenu* GetNavigator() const { return navigator; }
    void SetActive(int on);
    int IsActive() const { return active; }

    int Start() override;
    void Update() override;
    void OnClose() override;
    void BuildPage() override {}
    void UpdatePage() override {}
    void OnSubPageClosed() override { CloseChildren(kViewRow); }

    // The depth's help message (0: none).
    virtual std::uint32_t HelpMessage(int depth) const;
    // State 0 of a depth: what it shows.
    virtual void BuildDepth(int depth);
    // State 1 of a depth: 1 decide, -1 cancel, 0 nothing (the default:
    // the menu's decide and cancel triggers).
    virtual int StepDepth(int depth);
    virtual int DecideTarget(int depth) const { return depth + 1; }
    virtual int CancelTarget(int depth) const { return depth > 0 ? depth - 1 : 0; }
    // On the way out of a depth, before its row closes.
    virtual void LeaveDepth(int depth, int decided);

    int GetDepth() const;
    int GetPushed() const { return pushed; }

protected:
    void PushHelp(std::uint32_t message);
    // The pushed help replaced (moves that change the help).
    void ReplaceHelp(std::uint32_t message);
    void PopHelp();
    void SetDepth(int depth);

private:
    void RunDepth();

    cHudSetSelectMenu* navigator = nullptr;
    std::int32_t active = 0;
    std::int32_t pushed = 0;
    std::int32_t target = 0;
};
