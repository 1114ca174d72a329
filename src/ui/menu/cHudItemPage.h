#pragma once
// The set select menu's item page (element 0x60099020): the item list and
// its three sub-pages (item view, mixing, shortcuts). At depth 1 a cursor
// chooses the sub-page (0 left, 1 upper right, 2 lower right); from there
// on the chosen sub-page's DepthStep moves the depth.

#include "ui/menu/cHudSetSelectPage.h"

class cHudItemPageList;
class cHudItemSubPage;

class cHudItemPage : public cHudSetSelectPage {
public:
    static constexpr std::uint32_t kId = 0x60099020u, kExtraLayout = 0x90003000u;
    static constexpr std::uint32_t kTabHelp = 0x40000130u;
    static constexpr int kSubPages = 3, kListNodes = 83;
    static constexpr std::uint32_t kSubPageIds[kSubPages] = {0x60100021u, 0x60100014u, 0x60100023u};
    static constexpr std::uint32_t kSubPageHelp[kSubPages] = {0x40000133u, 0x40000131u, 0x40000132u};

    // The sub-page cursor after one frame's directions (left, right, up,
    // down bits of the menu words, repeats included).
    static int MoveSubPageCursor(int cursor, int left, int right, int up, int down);

    int Start() override;
    void OnSubPageReady() override;
    void OnSubPageClosed() override;
    std::uint32_t HelpMessage(int depth) const override;
    int StepDepth(int depth) override;
    int DecideTarget(int depth) const override { return depth + step; }
    int CancelTarget(int depth) const override { return depth > 0 ? depth - 1 : 0; }

    int GetSubPageCursor() const { return cursor; }
    cHudItemPageList* GetList() const { return list; }
    cHudItemSubPage* GetSubPage(int i) const { return i >= 0 && i < kSubPages ? subPages[i] : nullptr; }

private:
    cHudItemPageList* list = nullptr;
    cHudItemSubPage* subPages[kSubPages] = {};
    std::int32_t cursor = 0;
    std::int32_t step = 1;
};
