/*
 * Shows the track table page by page and keeps the selected track, the page arrows and the prompt
 * bar in step with it. OnOpen creates the two extra elements and loads page 0; from then on page
 * changes go through SetPage, which rebuilds the rows and ends in RefreshSelection. Each row
 * carries its running index as data 0, the key by which the selection and the playing mark find
 * their track.
 */
#include "ui/menu/cJukeboxList.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/JukeboxTrackTable.h"
#include "ui/menu/cJukeboxRow.h"

namespace {
// Slot 0 above the view, slots 1..5 the visible rows, slot 6 below.
constexpr std::int32_t kJukeboxSlots[7] = {10, 2, 3, 4, 5, 6, 20};
} // namespace

int cJukeboxList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kJukeboxSlots, 7);
    SetVisibleRows(kVisibleRows);
    SetRowMovingPart(1);
    // No real page is -1, so the SetPage(0) in OnOpen is not dismissed as unchanged.
    page = -1;
    selectedTrack = 0;
    selectedIndex = -1;
    promptTarget = 1;
    promptAlpha = 1.0f;
    return 1;
}

void cJukeboxList::OnOpen()
{
    cHudList::OnOpen();
    prompt = HudWorkManager::Create(kPromptId, 255, -1);
    arrows = HudWorkManager::Create(kArrowsId, 255, -1);
    // This comes after the arrows are created, since SetPage sets their state for the first page.
    SetPage(0);
}

void cJukeboxList::Close()
{
    HudCloseHeld(prompt);
    HudCloseHeld(arrows);
    cHudList::Close();
}

void cJukeboxList::SetPage(int p)
{
    p = p < 0 ? 0 : (p >= JukeboxTrackTable::kPages ? JukeboxTrackTable::kPages - 1 : p);
    if (p == page)
        return;
    RemoveAll(1, 1);
    for (int i = 0; i < JukeboxTrackTable::PageSize(p); ++i) {
        const cJukeboxTrack* e = JukeboxTrackTable::Entry(p, i);
        cHudListItem* item = AddItem(cJukeboxRow::kId, GetPriority() + 1, e->index, e->track, 0);
        if (auto* row = dynamic_cast<cJukeboxRow*>(item))
            row->DrawTexts(*e);
    }
    // The last page shows no right arrow, although Next still wraps from it to page 0.
    if (p == JukeboxTrackTable::kPages - 1) {
        rightFlag = 0;
        leftFlag = 1;
    } else {
        rightFlag = 1;
        leftFlag = p != 0 ? 1 : 0;
    }
    if (arrows != nullptr) {
        for (int i = 0; i < JukeboxTrackTable::kPages; ++i) {
            // Each page cell is stopped first, then the current one plays and the others are held
            // paused.
            arrows->PlayPart(kFirstPageCell + i, kStop, 1);
            arrows->PlayPart(kFirstPageCell + i, i == p ? kPlay : kPause, 1);
        }
        arrows->SetPartVisible(kRightArrow, rightFlag, 1);
        arrows->SetPartVisible(kLeftArrow, leftFlag, 1);
        arrows->OnInputModeChanged(InputModeForLayout());
        // This compares with the old page, so page may be updated only afterwards. Wrapping from 6
        // to 0 flashes the left arrow; the first load, 0 against -1, flashes the right one.
        const int flash = p >= page ? kRightArrow : kLeftArrow;
        arrows->PlayPart(flash, kStop, 1);
        arrows->PlayPart(flash, kPlay, 1);
    }
    page = p;
    SetCursor(0, 1);
    RefreshSelection();
}

void cJukeboxList::Next()
{
    const int cursor = GetCursorIndex();
    if (cursor < GetItemCount() - 1) {
        SetCursor(cursor + 1, 1);
        RefreshSelection();
        return;
    }
    SetPage(page >= JukeboxTrackTable::kPages - 1 ? 0 : page + 1);
}

void cJukeboxList::RefreshSelection()
{
    const cJukeboxTrack* e = nullptr;
    if (const cHudListItem* row = GetRow(GetCursorIndex()))
        e = JukeboxTrackTable::ByIndex(row->GetData0());
    // Without a matching row or track the previous selection stays.
    if (e == nullptr)
        return;
    selectedTrack = e->track;
    selectedIndex = e->index;
}

void cJukeboxList::SetPromptShown(int flag)
{
    if (prompt != nullptr)
        promptTarget = flag != 0 ? 1 : 0;
}

void cJukeboxList::SetPlaying(int playingIndex, int paused)
{
    // Rows that do not match are told 0, which closes a highlight left from the earlier track.
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* row = dynamic_cast<cJukeboxRow*>(GetRow(i)))
            row->SetPlaying(row->GetData0() == playingIndex ? 1 : 0, paused);
}

void cJukeboxList::Update()
{
    cHudList::Update();
    // At 0.05 per update a full fade takes about 20 updates; the clamp below stops it at 0 or 1.
    promptAlpha += promptTarget != 0 ? kPromptStep : -kPromptStep;
    promptAlpha = promptAlpha < 0.0f ? 0.0f : (promptAlpha > 1.0f ? 1.0f : promptAlpha);
    if (prompt != nullptr)
        prompt->SetPartAlpha(kPromptPart, promptAlpha);
}
