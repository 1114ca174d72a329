#pragma once
// The save and load screens' element (0xb0000100 save, 0xb0000200 load):
// the prompt bar, the title bar and the scrolling slot list whose rows are
// cSaveSlotRow. The save screen flow (HudSaveSlotMenu) fills the list and
// reads the current row.

#include "ui/menu/MenuHitTable.h"
#include "ui/element/cHudPagedList.h"
#include "ui/element/cHudWork.h"

#include <cstddef>

class cSaveSlotRow;

// The slot list (0xb0000004): five visible rows.
class cSaveSlotList : public cHudPagedList {
public:
    static constexpr std::uint32_t kId = 0xb0000004u;
    static constexpr int kSlots = 7, kVisible = 5;
    int Start() override;
};

class cSaveMenuPanel : public cHudWork {
public:
    static constexpr std::uint32_t kSaveId = 0xb0000100u, kLoadId = 0xb0000200u, kPromptId = 0xb0000000u,
                                   kTitleId = 0xb0000001u, kListId = cSaveSlotList::kId,
                                   kRowParentId = 0xb0000003u;
    static constexpr int kHitCount = 14;
    static constexpr float kBarTop = 180.0f, kBarHeight = 340.0f;

    void Update() override;
    int Start() override;
    void OnOpen() override {}
    void OnClose() override;

    int GetCurrentSlot() const;
    int GetCurrentRowState() const;
    int IsCurrentUsed() const { return current != nullptr && GetCurrentRowState() == 1 ? 1 : 0; }
    int IsCurrentEmpty() const { return current != nullptr && GetCurrentRowState() == 0 ? 1 : 0; }
    int IsCurrentNew() const { return current != nullptr && GetCurrentRowState() == 2 ? 1 : 0; }
    void ReplayHighlight();
    cSaveSlotRow* AddRow(int slot, const std::uint8_t* record, std::size_t size, int isNew);
    void SetCurrentRecord(const std::uint8_t* record, std::size_t size);
    void ClearList();
    int IsReady() const { return IsState(2); }
    void SetMode(int value) { mode = value; }
    int GetMode() const { return mode; }
    // The pointer regions made current and the list's current row taken: 1
    // with a current row.
    int BindCurrentRow();
    int OnPointerEvent(int event, float y);
    // The regions of a language (unknown ones take English's).
    static MenuHitTable HitTable(int language);
    // The list index a scroll bar drag at y picks among rows.
    static int DragIndex(float y, int rows);

    cSaveSlotList* GetList() const { return list; }
    cSaveSlotRow* GetCurrentRow() const { return current; }
    cHudWork* GetTitleBar() const { return title; }

private:
    static int OnPointerEventOf(cHudWork* page, int rect);

    cHudWork* prompt = nullptr;
    cHudWork* title = nullptr;
    cSaveSlotList* list = nullptr;
    cSaveSlotRow* current = nullptr;
    std::int32_t mode = 0;
    std::int32_t flags = 0;
};

// The slot list element the save and load menu controller drives.
using cHudSaveSlotList = cSaveMenuPanel;

// The pointer table the save screen published last (none before).
const MenuHitTable& SaveMenuMouseTarget();
