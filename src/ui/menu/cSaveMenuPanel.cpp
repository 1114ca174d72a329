/*
 * Builds the save or load screen over several frames and links its slot list to the pointer.
 * Update requests the prompt's data, waits for it, creates the prompt, then the title and list,
 * and settles in state 2, which IsReady reports. After that, AddRow fills the list, and
 * BindCurrentRow publishes the pointer regions and caches the list's current row for the getters.
 * Pointer hits return through OnPointerEventOf, which passes them on only to the panel held in
 * gSaveMouseOwner.
 */
#include "ui/menu/cSaveMenuPanel.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/HwOs.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cSaveSlotRow.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSaveListParts[cSaveSlotList::kSlots] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kSaveCursorCue = 31;
constexpr int kDecideButton = 29, kCancelButton = 27;
constexpr int kHighlightPart = 3;

// The language's button rectangles: A then B.
struct cSaveButtons {
    MenuHitRect a, b;
};
constexpr cSaveButtons kSaveButtons[] = {
    {{2, 370, 620, 585, 665}, {2, 725, 620, 920, 665}},  // Japanese
    {{2, 220, 620, 485, 665}, {2, 910, 620, 1045, 665}}, // English (and 2)
    {{2, 180, 620, 500, 665}, {2, 925, 620, 1105, 665}}, // German
    {{2, 220, 600, 750, 645}, {2, 850, 600, 1030, 645}}, // French
    {{2, 200, 600, 750, 645}, {2, 850, 600, 1080, 645}}, // Spanish
    {{2, 220, 600, 750, 645}, {2, 850, 600, 1030, 645}}, // Italian
};
constexpr std::int32_t kRowTops[5] = {120, 215, 310, 405, 505};
constexpr std::int32_t kRowBottoms[5] = {200, 300, 400, 495, 590};

// Fourteen regions per language, numbered as OnPointerEvent expects: 0 to 9 are pairs over the
// five visible rows, of which only the even one moves the cursor; 10 is all zero and keeps the
// later numbers in place; 11 and 12 are the A and B buttons; 13 is the scroll bar.
struct cSaveHitRows {
    MenuHitRect rows[6][cSaveMenuPanel::kHitCount];
    cSaveHitRows()
    {
        for (int language = 0; language < 6; ++language) {
            MenuHitRect* r = rows[language];
            for (int i = 0; i < 5; ++i) {
                r[2 * i] = {1, 200, kRowTops[i], 1030, kRowBottoms[i]};
                r[2 * i + 1] = {0, 200, kRowTops[i], 1030, kRowBottoms[i]};
            }
            r[10] = {0, 0, 0, 0, 0};
            r[11] = kSaveButtons[language].a;
            r[12] = kSaveButtons[language].b;
            r[13] = {3, 1075, 125, 1125, 585};
        }
    }
};
const cSaveHitRows gSaveHitRows;
MenuHitTable gSaveMouseTarget{};
cHudWork* gSaveMouseOwner = nullptr;

std::uint32_t SaveGameButtonWord(int button)
{
    const std::uint32_t* buttons = gInputMapper.GetButtons(0);
    return buttons != nullptr ? buttons[button] : 0;
}

} // namespace

int cSaveSlotList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kSaveListParts, kSlots);
    SetVisibleRows(kVisible);
    SetSlotCount(kSlots);
    // The row visuals' part 1 follows the slots (a moving part of 0 would
    // leave every row where its layout puts it, one over the other).
    SetEntryMovingPart(1);
    return 1;
}

const MenuHitTable& SaveMenuMouseTarget()
{
    return gSaveMouseTarget;
}

// Languages 1 and 2 and unknown values share row 1, so 3 to 6 map one lower: 6 gives row 5. The
// result points into gSaveHitRows, which lives as long as the program.
MenuHitTable cSaveMenuPanel::HitTable(int language)
{
    int row = 1;
    switch (language) {
    case 0: row = 0; break;
    case 3: row = 2; break;
    case 4: row = 3; break;
    case 5: row = 4; break;
    case 6: row = 5; break;
    default: break;
    }
    return MenuHitTable{OnPointerEventOf, static_cast<std::uint32_t>(kHitCount), gSaveHitRows.rows[row]};
}

// Maps y along the bar, 180 to 520, onto the rows: with 7 rows, y 350 gives 170 / 340 * 7 = 3.5,
// so index 3. The clamp is needed because the drag region runs from 125 to 585, past both ends,
// and y 520 itself would give 7.
int cSaveMenuPanel::DragIndex(float y, int rows)
{
    if (rows <= 0)
        return 0;
    const int index = static_cast<int>((y - kBarTop) * (1.0f / kBarHeight) * static_cast<float>(rows));
    return std::clamp(index, 0, rows - 1);
}

int cSaveMenuPanel::Start()
{
    const int started = cHudWork::Start();
    prompt = nullptr;
    title = nullptr;
    list = nullptr;
    current = nullptr;
    flags = 0;
    ChangeState(0, 0, 0, 0);
    return started;
}

void cSaveMenuPanel::OnClose()
{
    HudCloseHeld(prompt);
    HudCloseHeld(title);
    HudCloseHeld(list);
    current = nullptr;
    // Another panel may have bound itself since; its regions must survive this close.
    if (gSaveMouseOwner == this) {
        gSaveMouseTarget = MenuHitTable{};
        gSaveMouseOwner = nullptr;
    }
    if (HudPointerSelection.owner == this)
        HudPointerSelection = {};
    HudSystem::ReleaseWorkData(kPromptId);
}

void cSaveMenuPanel::Update()
{
    WatchInputDevice();
    switch (GetState()) {
    case 0:
        if (GetSubState() == 0) {
            HudSystem::LoadWorkData(kPromptId);
            SetStateQuiet(0, 1);
        } else if (GetSubState() == 1) {
            if (HudSystem::IsWorkDataReady(kPromptId))
                SetStateQuiet(0, 2);
        } else {
            if (prompt == nullptr)
                prompt = HudWorkManager::Create(kPromptId, GetPriority() + 10, -1);
            ChangeState(1, 0, 0, 0);
        }
        break;
    case 1:
        if (GetSubState() != 0)
            break;
        title = HudWorkManager::Create(kTitleId, GetPriority() + 10, -1);
        if (title != nullptr) {
            title->SetPartVisible(101, mode == 0 ? 1 : 0, 1);
            title->SetPartVisible(100, mode == 0 ? 0 : 1, 1);
        }
        list = dynamic_cast<cSaveSlotList*>(HudWorkManager::Create(kListId, GetPriority() + 2, -1));
        // No slot list layout (a game folder without the screen's data):
        // no rows to show, so none are made.
        if (list != nullptr && list->GetGroupHandle() == -1) {
            HwDebugPrint("[SaveMenu] no slot list layout: nothing listed");
            HudCloseHeld(list);
        }
        ChangeState(2, 0, 0, 0);
        break;
    default:
        break;
    }
}

// 0 also stands for slot 0, so check that there is a current row before relying on it.
int cSaveMenuPanel::GetCurrentSlot() const
{
    return current != nullptr ? current->GetSlot() : 0;
}

int cSaveMenuPanel::GetCurrentRowState() const
{
    return current != nullptr ? current->GetRowState() : 0;
}

void cSaveMenuPanel::ReplayHighlight()
{
    if (current == nullptr)
        return;
    current->PlayPart(kHighlightPart, kStop, 1);
    current->PlayPart(kHighlightPart, kPlay, 1);
}

// Rows take the list's priority plus 3: for a panel at 100, the list is at 102, the rows at 105
// and the prompt and title bars at 110. Render runs at once so that the row state is valid before
// the row's first Update.
cSaveSlotRow* cSaveMenuPanel::AddRow(int slot, const std::uint8_t* record, std::size_t size, int isNew)
{
    if (list == nullptr)
        return nullptr;
    auto* row = dynamic_cast<cSaveSlotRow*>(
        list->AddEntry(cSaveSlotRow::kId, cSaveSlotRow::kVisualId, list->GetPriority() + 3, 14, slot, 0));
    if (row == nullptr)
        return nullptr;
    row->SetSlot(slot, record, size, isNew);
    row->Render();
    return row;
}

void cSaveMenuPanel::SetCurrentRecord(const std::uint8_t* record, std::size_t size)
{
    if (current != nullptr)
        current->SetRecord(record, size);
}

void cSaveMenuPanel::ClearList()
{
    if (list != nullptr)
        list->RemoveAll(1, 0);
    // The cached row was one of the list's entries, so it must not outlive them; BindCurrentRow
    // has to run again after a refill.
    current = nullptr;
}

int cSaveMenuPanel::BindCurrentRow()
{
    gSaveMouseTarget = HitTable(GetLanguage());
    gSaveMouseOwner = this;
    MenuPublishHitTable(&gSaveMouseTarget, this);
    if (list == nullptr) {
        current = nullptr;
        return 0;
    }
    current = dynamic_cast<cSaveSlotRow*>(list->GetCurrentEntry());
    return current != nullptr ? 1 : 0;
}

int cSaveMenuPanel::OnPointerEventOf(cHudWork* page, int rect)
{
    // The owner check comes before the cast: only BindCurrentRow sets an owner, so a matching page
    // is a cSaveMenuPanel.
    return page == gSaveMouseOwner && page != nullptr
               ? static_cast<cSaveMenuPanel*>(page)->OnPointerEvent(rect, MenuPointer.y)
               : 0;
}

int cSaveMenuPanel::OnPointerEvent(int event, float y)
{
    if (list == nullptr)
        return 0;
    const int before = list->GetCursorIndex();
    switch (event) {
    case 0: case 2: case 4: case 6: case 8:
        // Half the event number is the visible row, so event 6 with scroll top 2 picks entry 5;
        // with only 4 entries it is held to 3, and an empty list gives 0.
        list->SetCursor(std::min(list->GetScrollTop() + event / 2, std::max(list->GetEntryCount() - 1, 0)), 0);
        break;
    case 11:
        HudMenuTrigger |= SaveGameButtonWord(kDecideButton);
        break;
    case 12:
        HudMenuTrigger |= SaveGameButtonWord(kCancelButton);
        break;
    case 13: {
        const int index = DragIndex(y, list->GetEntryCount());
        if (index != list->GetCursorIndex())
            list->SetCursor(index, 1);
        break;
    }
    default:
        break;
    }
    // Compared after the move, so the cue sounds only when the cursor really changed, not on each
    // event of a drag within one row.
    if (list->GetCursorIndex() != before) {
        PlaySe(kSaveCursorCue);
        list->Update(1);
    }
    return 1;
}
