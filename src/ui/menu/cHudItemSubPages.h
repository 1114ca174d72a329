#pragma once
// The item page's three sub-pages, over the page's item list: the item
// view (0x60100021), the mixing page (0x60100014) and the shortcut page
// (0x60100023). The item page calls DepthStep of the chosen one at depths
// 1 to 4: 0 to stay, -1 to go back a depth, n > 0 to go n deeper.

#include "ui/element/cHudMenuWork.h"

class cHudItemPageList;

class cHudItemSubPage : public cHudListPageWork {
public:
    static constexpr std::uint32_t kShortcutId = 0x60100023u;
    static constexpr std::uint32_t kItemBoxId = 0x60100018u;
    static constexpr int kItemBoxPattern = 420, kBoxRole = 9;

    void SetList(cHudItemPageList* l) { list = l; }
    cHudItemPageList* GetList() const { return list; }
    void BuildPage() override {}
    void UpdatePage() override {}
    void OnClose() override;
    // The default: decide one deeper, cancel back.
    virtual int DepthStep(int depth);

protected:
    // The item box over the menu's frame: the item's pattern 420 and cells.
    void ShowItemBox(int item);
    void CloseItemBox();

    cHudItemPageList* list = nullptr;
    cHudWork* box = nullptr;
};

class cHudItemViewPage : public cHudItemSubPage {
public:
    static constexpr std::uint32_t kId = 0x60100021u;
    int DepthStep(int depth) override;
    int GetShownItem() const { return shownItem; }

private:
    std::int32_t shownItem = -1;
};

class cHudCompoundPage : public cHudItemSubPage {
public:
    static constexpr std::uint32_t kId = 0x60100014u;
    static constexpr int kCountParts[3][3] = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}};

    int Start() override;
    void Update() override;
    int DepthStep(int depth) override;
    cHudWork* GetPanel() const { return panel; }
    int GetMadeItem() const { return made; }

private:
    cHudWork* panel = nullptr;
    std::int32_t made = -1;
};
