#pragma once
// The tutorial frame (0x80100100) with its page tabs: the tab list
// (0x80100007, cTutorialPageList), the page element (0x80100005) and the
// frame element (0x80100000). SetPage shows a page's cells and puts a tab
// for the page left behind; GameFlags word 14 value 4 hides the frame and
// its children while they keep running.

#include "ui/element/cHudList.h"

class cTutorialPageList : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x80100007u, kTabId = 0x80100006u, kAuxId = 0x403u;
    static constexpr int kRowSourcePart = 901;
    int Start() override;
};

namespace TutorialPageCellTable {
constexpr int kPages = 8;
// The page's cells of part 40 and part 10; 0 outside.
int Cells(int page, int* cell40, int* cell10);
} // namespace TutorialPageCellTable

// The page's cells into parts 40 and 10 of the element.
void cTutorialPageCells(cHudWork* w, int page);

class cTutorialFramePanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x80100100u, kPageId = 0x80100005u, kFrameId = 0x80100000u;
    static constexpr std::uint32_t kHiddenWord = 14, kHiddenValue = 0x4;
    static constexpr int kTabStyle = 17, kTabCursorPart = 902;

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    void SetPage(int page);

    int GetPage() const { return page; }
    cTutorialPageList* GetTabs() const { return tabs; }
    cHudWork* GetPageElement() const { return pageElement; }
    cHudWork* GetFrame() const { return frame; }

private:
    cTutorialPageList* tabs = nullptr;
    cHudWork* pageElement = nullptr;
    cHudWork* frame = nullptr;
    cHudWork* TabCursor() const;
    // The children held, one bit each.
    int ChildCount() const;

    std::int32_t page = -1;
    std::int32_t shownState = -1;
    std::int32_t childrenSeen = -1;
};
