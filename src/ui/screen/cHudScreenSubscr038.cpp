/*
 * Gives a list its per-frame update and replays an icon panel when the list's current item id
 * changes. UpdateList does nothing until both elements exist and the message file set in OnStart
 * is ready. OnEnd pops the message stack and closes the button guide.
 */
#include "ui/screen/cHudScreenSubscr038.h"

#include "ui/element/HudFacade.h"
#include "ui/element/cHudList.h"
#include "ui/element/cHudListItem.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/mess/MessDataManager.h"

namespace {

struct cIconCellRow {
    int id, cell;
};
constexpr cIconCellRow kSubscr038Cells[] = {{3, 11},  {4, 10}, {6, 2},  {7, 3},  {10, 1}, {13, 8},
                                            {14, 9},  {15, 4}, {16, 6}, {18, 5}, {23, 12}, {24, 13}};
constexpr int kSubscr038Guide = 1;
constexpr float kSubscr038GuideY = 240.0f;

} // namespace

int cHudScreenSubscr038::IconCell(int id)
{
    for (const cIconCellRow& r : kSubscr038Cells)
        if (r.id == id)
            return r.cell;
    return 0;
}

void cHudScreenSubscr038::OnStart()
{
    AddLayoutData(kLayoutId, nullptr);
    SetMessageFile(kMessKind, kMessNumber);
    // UpdateList also uses -1 for no current row, so a list that starts empty leaves the panel
    // unplayed.
    itemId_ = shownCell_ = -1;
}

void cHudScreenSubscr038::OnEnd()
{
    cHudMessageStack::Pop();
    HudSystem::CloseButtonGuide(0);
}

void cHudScreenSubscr038::OnTrackStart(int track)
{
    if (track != kListTrack)
        return;
    if (cHudWork* list = GetTrackWork(kListTrack)) {
        // The shift is relative to the part's present place: y 100 becomes 160.
        if (const D3DXVECTOR4* at = list->GetPartPosition(1))
            list->SetPartPosition(1, D3DXVECTOR4(at->x, at->y + kListDrop, at->z, at->w));
        list->PlayAll(cHudWork::kPlay);
    }
    HudSystem::ShowButtonGuide(kSubscr038Guide, 0, kSubscr038GuideY);
}

int cHudScreenSubscr038::UpdateList()
{
    auto* list = dynamic_cast<cHudList*>(GetTrackWork(kListTrack));
    cHudWork* panel = GetTrackWork(kPanelTrack);
    if (list == nullptr || panel == nullptr || MessDataManager::IsReady(kMessKind, kMessNumber) == 0)
        return 0;
    const cHudListItem* row = list->Update(0);
    // Losing the current row counts as a change too: the id becomes -1 and the panel replays with
    // cell 0.
    const int id = row != nullptr ? row->GetData0() : -1;
    if (id != itemId_) {
        itemId_ = id;
        shownCell_ = IconCell(id);
        panel->SetPartPattern(1, kPanelPage, shownCell_, 1, 0);
        panel->PlayAll(cHudWork::kPlay);
    }
    panel->Update();
    return 1;
}
