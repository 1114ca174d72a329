/*
 * Holds three children, a tab list, a page element and a frame, and keeps them in step with the
 * current page and a hide flag. OnOpen creates the list and the frame, while the page element
 * waits for the first SetPage. A later SetPage with a new page takes that page's tab out of the
 * list and adds one for the page just left. Update hands visibility on to the children, and
 * OnClose closes them.
 */
#include "ui/menu/cTutorialFramePanel.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudListItem.h"

namespace {
// Each row is a page's cell for part 40, then for part 10: page 2 has 3 and 16.
constexpr int kTutorialPageCells[TutorialPageCellTable::kPages][2] = {{1, 0}, {0, 1}, {3, 16}, {4, 17},
                                                                      {8, 11}, {7, 11}, {6, 18}, {6, 11}};
constexpr std::int32_t kTutorialTabSlots[9] = {10, 2, 3, 4, 5, 6, 7, 8, 20};
} // namespace

int TutorialPageCellTable::Cells(int p, int* cell40, int* cell10)
{
    if (p < 0 || p >= kPages)
        return 0;
    if (cell40 != nullptr)
        *cell40 = kTutorialPageCells[p][0];
    if (cell10 != nullptr)
        *cell10 = kTutorialPageCells[p][1];
    return 1;
}

void cTutorialPageCells(cHudWork* w, int p)
{
    int c40 = 0, c10 = 0;
    if (w == nullptr || TutorialPageCellTable::Cells(p, &c40, &c10) == 0)
        return;
    w->SetPartCell(40, c40, 1, 0);
    w->SetPartCell(10, c10, 1, 0);
}

int cTutorialPageList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kTutorialTabSlots, 9);
    SetVisibleRows(7);
    SetRowMovingPart(1);
    SetRowPartA(1, kRowSourcePart);
    // Hidden, but still needed: TabCursor returns it as the link target when the list has no
    // cursor.
    if (cHudWork* aux = CreateSource(kAuxId))
        aux->SetAllVisible(0);
    cHudList::PlayAll(cHudWork::kPlay, cHudWork::kPlay);
    return 1;
}

int cTutorialFramePanel::Start()
{
    const int r = cHudWork::Start();
    tabs = nullptr;
    pageElement = nullptr;
    frame = nullptr;
    page = -1;
    // Neither -1 can match a real value, so the first Update applies the visibility.
    shownState = -1;
    childrenSeen = -1;
    return r;
}

void cTutorialFramePanel::OnOpen()
{
    tabs = dynamic_cast<cTutorialPageList*>(HudWorkManager::Create(cTutorialPageList::kId, 255, -1));
    frame = HudWorkManager::Create(kFrameId, 255, -1);
    if (frame != nullptr) {
        frame->PlayPart(1, kStop, 1);
        frame->PlayPart(1, kPlay, 1);
    }
}

void cTutorialFramePanel::OnClose()
{
    if (tabs != nullptr)
        tabs->Close();
    tabs = nullptr;
    HudCloseHeld(pageElement);
    HudCloseHeld(frame);
}

void cTutorialFramePanel::Update()
{
    cHudWork::Update();
    const int shown = GameFlags::Get(kHiddenWord) & kHiddenValue ? 0 : 1;
    // The child test matters when SetPage creates the page element while the flag hides the panel:
    // the next Update hides it too.
    if (shown == shownState && childrenSeen == ChildCount())
        return;
    shownState = shown;
    childrenSeen = ChildCount();
    SetAllVisible(shown);
    for (cHudWork* w : {static_cast<cHudWork*>(tabs), pageElement, frame})
        if (w != nullptr)
            w->SetAllVisible(shown);
}

// The list's cursor element; the list makes none of its own, so its
// auxiliary element stands for it.
cHudWork* cTutorialFramePanel::TabCursor() const
{
    if (tabs == nullptr)
        return nullptr;
    if (cHudWork* c = tabs->GetCursor())
        return c;
    return tabs->GetSource();
}

int cTutorialFramePanel::ChildCount() const
{
    // The weights 1, 2 and 4 give each set of children its own number: list and frame make 5, all
    // three 7.
    return (tabs != nullptr ? 1 : 0) + (pageElement != nullptr ? 2 : 0) + (frame != nullptr ? 4 : 0);
}

void cTutorialFramePanel::SetPage(int p)
{
    if (p < 0 || tabs == nullptr)
        return;
    int changed = 0;
    if (pageElement == nullptr) {
        pageElement = HudWorkManager::Create(kPageId, 255, -1);
        changed = 1;
    } else if (p != page) {
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            if (cHudListItem* row = tabs->GetRow(i); row != nullptr && row->GetData0() == p) {
                tabs->RemoveItem(row, 1);
                // Leaves the loop at once, as the removal has just changed the list being walked.
                break;
            }
        if (cHudListItem* tab = tabs->AddItem(cTutorialPageList::kTabId, GetPriority() + 1, page, kTabStyle, 0)) {
            cTutorialPageCells(tab, page);
            tab->LinkPartTo(1, TabCursor(), kTabCursorPart, kPlay, 1, 1);
        }
        changed = 1;
    }
    if (pageElement != nullptr) {
        if (changed != 0) {
            cTutorialPageCells(pageElement, p);
            pageElement->PlayPart(1, kStop, 1);
            pageElement->PlayPart(1, kPlay, 1);
        }
        // Part 2 restarts on each call, even for the page already shown; part 1 only on a change.
        pageElement->PlayPart(2, kStop, 1);
        pageElement->PlayPart(2, kPlay, 1);
    }
    // Stored last because the tab above needs the number of the page being left.
    page = p;
}
