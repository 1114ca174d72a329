#pragma once
// The scrolling list for long lists: its rows are cHudListEntry records
// that make their visual element only while they sit on one of the list's
// slots, so scrolling creates and closes row visuals as rows come into
// and leave the slot range. Cursor move, centring scroll, step timer,
// arrows and scroll bar are those of cHudList, without a repeat delay or
// a mute word.

#include "render/cFixedList.h"
#include "ui/element/HudListScroll.h"
#include "ui/element/cHudMenuWork.h"

class cHudCursor;
class cHudListEntry;

class cHudPagedList : public cHudMenuWork {
public:
    static constexpr int kMaxEntries = 128;
    static constexpr int kSourcePriority = 100;

    using cHudMenuWork::Update;
    void Close() override;
    // Once a frame from the owner; the current entry. A nonzero argument
    // reads no input but re-places the entries.
    virtual cHudListEntry* Update(int noInput);
    virtual void FinishMoves();
    virtual void UpdateArrows();
    virtual int MoveCursor(int* index, int count, int columns, int rows, int cue);

    int Init();
    cHudListEntry* AddEntry(std::uint32_t entryId, std::uint32_t visualId, int priority, int data0, int data1,
                            int where);
    void RemoveEntry(cHudWork* entry, int close);
    void RemoveAll(int close, int reset);
    void SetCursor(int index, int jump);
    void SetCursorKeepScroll(int index, int jump);
    cHudCursor* CreateCursor(std::uint32_t hudId, int movingPart);
    cHudWork* CreateSource(std::uint32_t hudId);
    void FollowCursor();
    void ShowEntries(int shown);

    void SetVisibleRows(int n) { visibleRows = n; }
    void SetSlotCount(int n) { slotCount = n; }
    void SetPartTable(const std::int32_t* table, int slots)
    {
        partTable = table;
        slotCount = slots;
    }
    void SetArrowParts(int up, int down);
    void SetEntryPartA(int part, int sourcePart) { SetPair(partA, part, sourcePart); }
    void SetEntryPartB(int part, int sourcePart) { SetPair(partB, part, sourcePart); }
    void SetEntryPartC(int part, int sourcePart) { SetPair(partC, part, sourcePart); }
    void SetEntryMovingPart(int part) { movingPart = static_cast<std::int16_t>(part); }
    void SetEntryFocusPart(int part) { focusPart = static_cast<std::int16_t>(part); }
    void SetGrid(int columns, int rows)
    {
        scroll.gridColumns = columns;
        scroll.gridRows = rows;
    }
    void SetScrollBar(int part, float top, float bottom);
    void SetBackElement(cHudWork* element) { backElement = element; }
    void SetDirectionMask(std::uint32_t mask) { scroll.directionMask = mask; }

    int GetCursorIndex() const { return scroll.cursor; }
    int GetPrevCursorIndex() const { return scroll.prevCursor; }
    int GetScrollTop() const { return scroll.scrollTop; }
    int GetScrollRange() const { return entryCount - visibleRows; }
    int GetEntryCount() const { return static_cast<int>(entries.GetCount()); }
    cHudListEntry* GetEntry(int i) const;
    cHudListEntry* GetCurrentEntry() const;
    cHudCursor* GetCursor() const { return cursor; }

    void SetPriority(int p);
    using cHudMenuWork::PlayAll;
    void PlayAll(int entriesMode, int cursorMode);
    void SetEntriesAlpha(float alpha);

private:
    struct cPartPair {
        std::int16_t part = -1;
        std::int16_t sourcePart = -1;
    };
    static void SetPair(cPartPair& pair, int part, int sourcePart)
    {
        pair.part = static_cast<std::int16_t>(part);
        pair.sourcePart = static_cast<std::int16_t>(sourcePart);
    }
    enum ePlace { kPlaceAdded, kPlaceFrame, kPlaceKeepShown };
    // Every entry on its slot with its focus; the current entry returned.
    cHudListEntry* Place(ePlace how, int jump);
    void Configure(cHudListEntry* entry, std::uint32_t visualId);

    std::int32_t entryCount = 0;
    std::int32_t visibleRows = 0;
    std::int32_t slotCount = 0;
    cHudWork* backElement = nullptr;
    cFixedList entries;
    cHudListScroll scroll;
    std::int16_t upArrowPart = -1;
    std::int16_t downArrowPart = -1;
    cHudCursor* cursor = nullptr;
    const std::int32_t* partTable = nullptr;
    cHudWork* source = nullptr;
    cPartPair partA, partB, partC;
    std::int16_t movingPart = 0;
    std::int16_t focusPart = -1;
};
