#pragma once
// The scrolling list base: rows are cHudListItem elements of their own on
// the list's position slots (slot 0 above the view, slots 1..V the visible
// rows, the last slot below). The list moves a cursor row by the menu
// directions, scrolls to keep it near the middle, animates rows between
// slots, and shows up and down arrows and a scroll bar. Derived lists run
// Init from their Start, configure the slots and add their rows; the owner
// calls Update(0) once a frame while the list takes input.

#include "render/cFixedList.h"
#include "ui/element/HudListScroll.h"
#include "ui/element/cHudMenuWork.h"

class cHudCursor;
class cHudListItem;

class cHudList : public cHudMenuWork {
public:
    static constexpr int kMaxRows = 128;
    static constexpr std::uint16_t kNoPart = 0xFFFF;
    static constexpr int kRepeatFrames = 6;
    static constexpr int kSourcePriority = 100;

    using cHudMenuWork::Update;
    void Close() override;
    // Once a frame from the owner; the current row (or null). A nonzero
    // argument skips reading the menu directions.
    virtual cHudListItem* Update(int noInput);
    virtual void FinishRowMoves();
    virtual void UpdateArrows();
    virtual cHudListItem* LayoutRows(int animate, int jump);
    virtual int MoveCursor(int* index, int count, int columns, int rows, int cue);
    virtual void FollowCursor();

    int Init();
    cHudListItem* AddItem(std::uint32_t hudId, int priority, int data0, int data1, int where);
    cHudListItem* AddItemEx(std::uint32_t hudId, int priority, int data0, int data1, int where, int altEnter);
    void RemoveItem(cHudWork* row, int close);
    void RemoveAll(int close, int reset);
    void SetCursor(int index, int jump);
    void SetCursorKeepScroll(int index, int jump);
    cHudCursor* CreateCursor(std::uint32_t hudId, int movingPart);
    cHudWork* CreateSource(std::uint32_t hudId);

    void SetVisibleRows(int n) { visibleRows = n; }
    void SetSlotCount(int n) { slotCount = n; }
    void SetPartTable(const std::int32_t* table, int slots)
    {
        partTable = table;
        slotCount = slots;
    }
    void SetArrowParts(int up, int down);
    void SetRowPartA(int part, int sourcePart) { SetPair(rowPartA, part, sourcePart); }
    void SetRowPartB(int part, int sourcePart) { SetPair(rowPartB, part, sourcePart); }
    void SetRowPartC(int part, int sourcePart) { SetPair(rowPartC, part, sourcePart); }
    void SetRowMovingPart(int part) { rowMovingPart = static_cast<std::uint16_t>(part); }
    void SetRowFocusPart(int part, int children)
    {
        rowFocusPart = static_cast<std::uint16_t>(part);
        rowFocusChildren = children;
    }
    void SetGrid(int columns, int rows)
    {
        scroll.gridColumns = columns;
        scroll.gridRows = rows;
    }
    void SetScrollBar(int part, float top, float bottom);
    void SetRowMoveDuration(float frames) { rowMoveDuration = frames; }
    void SetBackElement(cHudWork* element) { backElement = element; }
    void SetDirectionMask(std::uint32_t mask) { scroll.directionMask = mask; }
    void SetMute(int on) { mute = on; }

    int GetCursorIndex() const { return scroll.cursor; }
    int GetPrevCursorIndex() const { return scroll.prevCursor; }
    int GetScrollTop() const { return scroll.scrollTop; }
    int GetScrollRange() const { return itemCount - visibleRows; }
    int GetRowCount() const { return static_cast<int>(rows.GetCount()); }
    int GetItemCount() const { return itemCount; }
    int GetPending() const { return scroll.pending; }
    int GetStepTimer() const { return scroll.stepTimer; }
    cHudListItem* GetCurrentRow() const;
    // The row at list index i, null outside.
    cHudListItem* GetRow(int i) const;
    cHudCursor* GetCursor() const { return cursor; }
    cHudWork* GetSource() const { return source; }

    void SetPriority(int p);
    using cHudMenuWork::PlayAll;
    void PlayAll(int rowsMode, int cursorMode);
    void SetRowsAlpha(float alpha);
    void MarkInnerRows();

protected:
    struct cPartPair {
        std::uint16_t part = kNoPart;
        std::uint16_t sourcePart = kNoPart;
    };
    static void SetPair(cPartPair& pair, int part, int sourcePart)
    {
        pair.part = static_cast<std::uint16_t>(part);
        pair.sourcePart = static_cast<std::uint16_t>(sourcePart);
    }
    void Configure(cHudListItem* row) const;
    // The slot of list index i, pulled into 0..slot count - 1.
    int SlotOf(int i) const;

    std::int32_t itemCount = 0;
    std::int32_t visibleRows = 0;
    std::int32_t slotCount = 0;
    std::int16_t lastAltEnter = -1;
    cHudWork* backElement = nullptr;
    cFixedList rows;
    cHudListScroll scroll;
    std::uint16_t upArrowPart = kNoPart;
    std::uint16_t downArrowPart = kNoPart;
    cHudCursor* cursor = nullptr;
    const std::int32_t* partTable = nullptr;
    cHudWork* source = nullptr;
    cPartPair rowPartA, rowPartB, rowPartC;
    std::uint16_t rowMovingPart = 0;
    std::uint16_t rowFocusPart = kNoPart;
    std::int32_t rowFocusChildren = 1;
    std::int32_t mute = 0;
    std::int32_t repeatDelay = 0;
    float rowMoveDuration = 4.0f;
};

// A 16-bit part number as the rows take it: 0xFFFF is -1.
constexpr int HudPart16(std::uint16_t part) { return part == 0xFFFF ? -1 : part; }
