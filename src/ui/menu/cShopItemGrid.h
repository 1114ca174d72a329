#pragma once
// The shop's item grid (element 0x60200101, no layout of its own): the
// grid element of the category, a follow cursor on its parts 100.. and one
// cell per entry placed at its grid part, showing the price or the owned
// mark. Input answers 1 when an entry is chosen or the grid was left.

#include "ui/element/cHudWork.h"

#include "ui/menu/ShopItemTable.h"

class cHudCursor;

class cShopItemGrid : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60200101u, kCursorId = 0x60200008u, kCellId = 0x60200013u;
    static constexpr int kGridPriority = 102, kCellPriority = 103, kCursorPriority = 104;
    static constexpr int kGridBasePart = 100, kCellRoot = 1, kPricePart = 100, kPriceParts = 6, kOwnedPart = 200,
                         kPriceMarkPart = 300;
    static constexpr int kCursorCue = 31;
    static constexpr std::uint32_t kDecide = 0x10u, kLeave = 0x60u | 0x100u;
    enum eResult : int { kNone, kChosen, kLeft };

    static std::uint32_t GridId(int category);
    // Parts 100..105 and 300 the price, or part 200 the owned mark.
    static void ShowPrice(cHudWork* work, int owned, int price);

    int Start() override;
    void OnClose() override;
    void Update() override;

    void Build(int category);
    int Input();

    int GetCursorIndex() const { return cursorIndex; }
    int GetCategory() const { return category; }
    int GetResult() const { return result; }
    cHudWork* GetGrid() const { return grid; }
    cHudCursor* GetCursor() const { return cursor; }
    cHudWork* GetCell(int i) const { return i >= 0 && i < ShopItems::kEntries ? cells[i] : nullptr; }

private:
    void CloseParts();
    void ShowCell(int i);

    std::int32_t cursorIndex = 0;
    std::int32_t subState = 0;
    std::int32_t category = 0;
    std::int32_t result = kNone;
    std::int32_t inputOn = 0;
    cHudWork* grid = nullptr;
    cHudCursor* cursor = nullptr;
    cHudWork* cells[ShopItems::kEntries] = {};
};
