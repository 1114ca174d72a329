/*
 * Opens a scrolling list whose row count comes from a developer setting and lets pad 0 move
 * through it. Configure registers a creator with the element factory so that the list, row and
 * cursor ids can be made, and OpenList sets up the parts and fills the rows. Step opens the list
 * once in a room, then feeds it the pad's directions; End closes it and removes the creator.
 */
#include "ui/DevList.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/os/DevSettings.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"

#include <cstdio>

namespace DevList {

namespace {

constexpr std::int32_t kSlots[kSlotParts] = {1, 2, 3, 4, 5, 6, 7};
// The bar's travel in layout units (its part's y from top to bottom).
constexpr float kBarTop = 100.0f, kBarBottom = -100.0f;
constexpr int kListPriority = 10, kRowPriority = 20;

// Start does no more than Init; parts, rows and cursor are set from outside by OpenList once the
// element exists.
class cDevListWork : public cHudList {
public:
    int Start() override { return Init(); }
};

cHudWork* MakeDevElement(std::uint32_t id)
{
    switch (id) {
    case kListId:
        return HudWorkFactory::Make<cDevListWork>();
    case kRowId:
        return HudWorkFactory::Make<cHudListItem>();
    case kCursorId:
        return HudWorkFactory::Make<cHudCursor>();
    default:
        return nullptr;
    }
}

struct cDevList {
    int rows = 0;
    // Set at the first attempt to open and kept after closing, so the list opens at most once per
    // Configure.
    int done = 0;
    cHudList* list = nullptr;
    // Starting at -1 makes the first LogMove report cursor 0 as a change.
    int cursor = -1, top = -1;
};

cDevList gDevList;

void LogMove()
{
    cDevList& d = gDevList;
    if (d.list->GetCursorIndex() == d.cursor && d.list->GetScrollTop() == d.top)
        return;
    d.cursor = d.list->GetCursorIndex();
    d.top = d.list->GetScrollTop();
    char line[96];
    std::snprintf(line, sizeof line, "[DevList] cursor %d, top %d", d.cursor, d.top);
    HwDebugNotice(line);
}

cHudList* OpenList(int rows)
{
    // Null both when nothing was created and when the element is not a list.
    auto* list = dynamic_cast<cHudList*>(HudWorkManager::Create(kListId, kListPriority, -1));
    if (list == nullptr)
        return nullptr;
    // No layout (an empty game folder): nothing to show.
    if (list->GetGroupHandle() == -1) {
        list->Close();
        return nullptr;
    }
    list->SetPartTable(kSlots, kSlotParts);
    list->SetVisibleRows(kVisibleRows);
    list->SetArrowParts(kArrowUpPart, kArrowDownPart);
    list->SetRowMovingPart(kRowPart);
    list->CreateSource(kSourceId);
    list->SetRowPartA(kRowPart, kRowPart);
    list->SetRowPartB(kLabelPart, kLabelPart);
    list->SetRowPartC(kMarkPart, kMarkPart);
    list->CreateCursor(kCursorId, kRowPart);
    list->SetScrollBar(kBarPart, kBarTop, kBarBottom);
    for (int i = 0; i < rows; ++i)
        list->AddItem(kRowId, kRowPriority, i, 0, 0);
    // Comes after the rows are added; Configure accepts no count below 1, so row 0 has been asked
    // for by then.
    list->SetCursor(0, 1);
    return list;
}

// Pad 0's first presses as the menu words the list reads.
std::uint32_t PadDirections(std::uint32_t pressed)
{
    std::uint32_t words = 0;
    if ((pressed & (Hw::kPadUp | Hw::kPadDpadAnyUp | Hw::kPadLeftStickUp)) != 0)
        words |= HudMenuInput::kUp;
    if ((pressed & (Hw::kPadDown | Hw::kPadDpadAnyDown | Hw::kPadLeftStickDown)) != 0)
        words |= HudMenuInput::kDown;
    return words;
}

} // namespace

void Configure()
{
    gDevList = cDevList{};
    // Removed before the setting is read, so a missing or refused value leaves no creator from an
    // earlier run.
    HudWorkFactory::SetDevCreator(nullptr);
    const char* value = DevSettings::GetString("DEV_LIST");
    if (value == nullptr)
        return;
    const int rows = DevSettings::GetInt("DEV_LIST", 0);
    // The default of 0 falls outside the range too, so it is refused like any other bad count.
    if (rows < 1 || rows > cHudList::kMaxRows) {
        HwDebugPrint("[DevList] [DEV_LIST] %s: not a row count (1-%d)", value, cHudList::kMaxRows);
        return;
    }
    gDevList.rows = rows;
    HudWorkFactory::SetDevCreator(MakeDevElement);
}

void Step()
{
    cDevList& d = gDevList;
    if (d.rows == 0 || HudWorkManager::IsStarted() == 0)
        return;
    if (d.list == nullptr) {
        if (d.done != 0 || !GameFlags::Test(2, GameFlags::kInRoom))
            return;
        d.done = 1;
        d.list = OpenList(d.rows);
        char line[96];
        std::snprintf(line, sizeof line, "[DevList] list of %d rows %s", d.rows,
                      d.list != nullptr ? "opened" : "not opened");
        HwDebugNotice(line);
        if (d.list != nullptr)
            LogMove();
        return;
    }
    const std::uint32_t pressed = gPadState[0].pressed;
    // Tested before the directions, so the closing frame neither updates nor logs the list.
    // Clearing the pointer keeps End from closing it twice.
    if ((pressed & Hw::kPadA) != 0) {
        d.list->RemoveAll(1, 1);
        d.list->Close();
        d.list = nullptr;
        HwDebugNotice("[DevList] list closed");
        return;
    }
    const std::uint32_t before = HudMenuDirection;
    // The pad's words are added to those already there for this one Update, then the shared word
    // is put back so that its later readers do not see them.
    HudMenuDirection |= PadDirections(pressed);
    d.list->Update(0);
    HudMenuDirection = before;
    LogMove();
}

void End()
{
    if (gDevList.list != nullptr) {
        gDevList.list->RemoveAll(1, 1);
        gDevList.list->Close();
    }
    gDevList = cDevList{};
    // The factory holds a pointer to MakeDevElement, so it is cleared here even when no list was
    // ever opened.
    HudWorkFactory::SetDevCreator(nullptr);
}

cHudList* GetList()
{
    return gDevList.list;
}

} // namespace DevList
