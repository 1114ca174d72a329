#pragma once
// The bonus game's exchange panel (element 0x10020000): a list of the shop
// table's items (rows 0x10020012) over a frame and a decoration element;
// the selection follows the current row. The bonus shop flow owns the
// table, the points and the questions.

#include "ui/element/cHudList.h"

class cBonusShopRow;
struct MenuHitTable;

class cBonusShopPanel : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x10020000u, kFrameId = 0x10020010u, kDecorationId = 0x10020101u,
                                   kSourceId = 0x10020102u, kRowId = 0x10020012u;
    static constexpr int kSlots = 7, kVisible = 5, kDefaultItem = 3, kDefaultPrice = 20;
    // The scroll bar's drag: its top and height.
    static constexpr float kBarTop = 230.0f, kBarHeight = 260.0f;
    // The scroll bar's part and its travel in the layout.
    static constexpr int kBarPart = 0x20;
    static constexpr float kBarPartTop = 80.0f, kBarPartBottom = -160.0f;

    struct cEntry {
        std::int32_t item;
        std::int32_t price;
        std::uint32_t message;
    };

    int Start() override;
    void OnOpen() override;
    void OnClose() override;
    void Close() override;

    void Fill(const cEntry* entries, int count);
    void Step();
    void ClearRowTints();
    void TintRows();
    // A pointer event (0, 2, 4, 6, 8 a visible row; 12 cancel; 13 the
    // scroll bar at y).
    int PointerEvent(int event, float y);
    // The rows, back button and scroll bar as mouse rectangles.
    static const MenuHitTable* HitTable();
    // The row the scroll bar's drag at y chooses.
    static int DragRow(float y, int rows);

    int GetItem() const { return item; }
    int GetPrice() const { return price; }
    std::uint32_t GetMessage() const { return message; }
    int GetSoldOut() const { return soldOut; }
    cHudWork* GetFrame() const { return frame; }

private:
    void Select(int index);

    cHudWork* frame = nullptr;
    cHudWork* decoration = nullptr;
    std::int32_t item = kDefaultItem;
    std::int32_t price = kDefaultPrice;
    std::uint32_t message = 0;
    std::int32_t soldOut = 0;
};
