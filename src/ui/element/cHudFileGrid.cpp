/*
 * Lays out file entries as cells on one or two pages and moves a highlight among them. Build makes
 * the cells hidden, ShowPage reveals those of one page, and Step handles paging and movement. Kind
 * picks the page size, the part table and the catalogue rows, so Build has to run before cells are
 * placed or the cursor moves. Each cell checks on its own, every frame, whether its entry still
 * counts as new.
 */
#include "ui/element/cHudFileGrid.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"

namespace {

// Parts in slot order, one table per kind with one page of slots; the part numbers do not simply
// rise, as slot 1 is part 106 here.
constexpr int kKind0Parts[18] = {100, 106, 101, 107, 102, 108, 103, 109, 104, 110, 105, 111, 112, 115, 113, 116, 114, 117};
constexpr int kKind1Parts[8] = {100, 103, 101, 104, 102, 105, 106, 107};
constexpr int kKind2Parts[14] = {100, 106, 101, 107, 102, 108, 103, 109, 104, 110, 105, 111, 112, 115};
constexpr std::uint32_t kNextPage = 0x2000u, kPreviousPage = 0x400u;
constexpr int kCellOffset = 2, kNewPart = 100;

int CatalogueRows(int kind)
{
    switch (kind) {
    case 0:
        return MenuCatalogue::kFileRows0;
    case 1:
        return MenuCatalogue::kFileRows1;
    default:
        return MenuCatalogue::kFileRows2;
    }
}

} // namespace

void cHudFileCell::SetEntry(int k, int i, int isUnlocked)
{
    kind = k;
    index = i;
    unlocked = isUnlocked;
}

void cHudFileCell::SetHidden(int h)
{
    hidden = h;
    SetPartVisible(1, h != 0 ? 0 : 1, 1);
}

void cHudFileCell::SetHighlight(int on)
{
    highlighted = on;
}

int cHudFileCell::IsNew() const
{
    // A locked entry is never new, whatever its seen record says.
    return unlocked != 0 && MenuCatalogue::IsFileSeen(kind, index) == 0 ? 1 : 0;
}

void cHudFileCell::Update()
{
    cHudBasicWork::Update();
    if (hidden != 0) {
        SetPartVisible(1, 0, 1);
        return;
    }
    SetPartVisible(1, 1, 1);
    // Looked up every frame, so the mark goes out once the entry is recorded as seen, without a
    // rebuild.
    SetPartVisible(kNewPart, IsNew(), 1);
}

int cHudFileGrid::PageSizeOfKind(int k)
{
    return k == 1 ? 8 : (k == 2 ? 14 : 18);
}

int cHudFileGrid::CellPart(int i) const
{
    const int slot = i % pageSize;
    switch (kind) {
    case 1:
        return kKind1Parts[slot];
    case 2:
        return kKind2Parts[slot];
    default:
        return kKind0Parts[slot];
    }
}

void cHudFileGrid::Build(int k, int count)
{
    // Only the first call builds; later calls return without using their arguments.
    if (built != 0)
        return;
    built = 1;
    kind = k < 0 || k > 2 ? 0 : k;
    pageSize = PageSizeOfKind(kind);
    // A negative count asks for all catalogue rows of the kind. The total is then held to
    // kMaxCells and to two pages, as Step knows only pages 0 and 1; kind 1 thus stops at 16 cells.
    cellCount = count < 0 ? CatalogueRows(kind) : count;
    cellCount = cellCount > kMaxCells ? kMaxCells : cellCount;
    cellCount = cellCount > pageSize * 2 ? pageSize * 2 : cellCount;
    // The cell's id keeps the upper 20 bits of the grid's id and has 0x002 in the low 12.
    const std::uint32_t cellId = (GetHudId() & ~0xFFFu) | 0x002u;
    for (int i = 0; i < cellCount; ++i) {
        auto* cell = dynamic_cast<cHudFileCell*>(HudWorkManager::Create(cellId, GetPriority() + kCellOffset, -1));
        cells[i] = cell;
        // A cell that could not be made leaves a null slot, which HasCell reports as absent, so
        // the cursor cannot rest there.
        if (cell == nullptr)
            continue;
        const int open = MenuCatalogue::IsFileUnlocked(kind, i);
        unlockedFlags[i] = open;
        cell->SetEntry(kind, i, open);
        cell->SetPartPosition(1, *GetPartPosition(CellPart(i)));
        cell->SetPartCell(kIconPart, open != 0 ? MenuCatalogue::GetFileCell(kind, i) : kLockedCell, 1, 0);
        cell->SetHidden(1);
        cell->SetHighlight(0);
    }
    // Rounds up: 19 cells at 18 a page give 2 pages, and no cells give 0.
    pageCount = (cellCount + pageSize - 1) / pageSize;
    page = row = column = 0;
    Highlight(-1, 0);
}

void cHudFileGrid::OnClose()
{
    for (cHudFileCell*& cell : cells) {
        if (cell != nullptr)
            cell->Close();
        // Cleared so that later calls skip the closed cells.
        cell = nullptr;
    }
    if (source != nullptr)
        source->Close();
    source = nullptr;
}

void cHudFileGrid::ShowPage(int p)
{
    page = pageCount > 0 ? (p < 0 ? 0 : (p >= pageCount ? pageCount - 1 : p)) : 0;
    for (int i = 0; i < cellCount; ++i)
        if (cells[i] != nullptr)
            cells[i]->SetHidden(i / pageSize == page ? 0 : 1);
}

void cHudFileGrid::HideAll()
{
    for (cHudFileCell* cell : cells)
        if (cell != nullptr) {
            cell->SetHidden(1);
            cell->PlayAll(kPlayReverse);
        }
}

void cHudFileGrid::PlayIn()
{
    for (cHudFileCell* cell : cells)
        if (cell != nullptr)
            cell->PlayAll(kPlay);
}

void cHudFileGrid::Highlight(int oldIndex, int newIndex)
{
    if (cHudFileCell* old = GetCell(oldIndex)) {
        old->ReplayPart(kPulsePart, kStop, 1);
        old->SetHighlight(0);
    }
    if (cHudFileCell* cell = GetCell(newIndex))
        cell->SetHighlight(1);
}

int cHudFileGrid::HasCell(int index, int) const
{
    return index >= 0 && index < cellCount && cells[index] != nullptr ? 1 : 0;
}

int cHudFileGrid::MoveTo(int index, int mode)
{
    // The first mode given is kept, even when the index turns out to have no cell.
    if (addressingMode == -1)
        addressingMode = mode;
    if (HasCell(index, mode) == 0)
        return 0;
    const int old = GetFlatIndex();
    page = index / pageSize;
    row = (index % pageSize) / kColumns;
    // Using the whole index instead of the slot works as long as the page size is a multiple of
    // kColumns. The cells on view do not change here; that takes a ShowPage call.
    column = index % kColumns;
    Highlight(old, index);
    return 1;
}

void cHudFileGrid::PulseCurrent()
{
    if (cHudFileCell* cell = GetCell(GetFlatIndex()))
        cell->ReplayPart(kPulsePart, kPlay, 1);
}

int cHudFileGrid::Step()
{
    pageChanged = 0;
    const int old = GetFlatIndex();
    const int oldPage = page, oldRow = row, oldColumn = column;
    // One action per call, with paging ahead of movement. Going forward enters at column 0 and
    // going back at column 1, as if crossing the edge between the pages; the row is kept.
    if (IsTriggerMask(kNextPage) != 0 && page == 0 && pageCount >= 2) {
        page = 1;
        column = 0;
        pageChanged = 1;
    } else if (IsTriggerMask(kPreviousPage) != 0 && page == 1) {
        page = 0;
        column = 1;
        pageChanged = 1;
    } else if (IsRightMoved(1) != 0) {
        column = 1;
    } else if (IsLeftMoved(1) != 0) {
        column = 0;
    } else if (IsDownMoved(1) != 0) {
        row = row + 1 < pageSize / kColumns ? row + 1 : row;
    } else if (IsUpMoved(1) != 0) {
        row = row > 0 ? row - 1 : 0;
    }
    // A short last page or a null slot can leave the cursor on nothing. After a page change it
    // goes to the page's first slot; a plain move is undone.
    if (HasCell(GetFlatIndex(), 0) == 0) {
        if (pageChanged != 0) {
            row = column = 0;
        } else {
            page = oldPage;
            row = oldRow;
            column = oldColumn;
        }
    }
    if (pageChanged != 0)
        ShowPage(page);
    const int now = GetFlatIndex();
    // The cue and highlight follow a real change of index, so pushing against an edge stays
    // silent.
    if (now != old) {
        PlaySe(kCursorCue);
        Highlight(old, now);
    }
    return now;
}
