/*
 * Runs the item page's cursor and depth: at depth 1 the directions choose one of three sub-pages,
 * and that sub-page's DepthStep then tells whether the menu goes deeper, stays or goes back. The
 * list and the sub-pages are made in OnSubPageReady and forgotten in OnSubPageClosed, so a null
 * pointer means not made yet. A positive result of a sub-page is kept in step, which DecideTarget
 * adds to the depth.
 */
#include "ui/menu/cHudItemPage.h"

#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudItemPageList.h"
#include "ui/menu/cHudItemSubPages.h"
#include "ui/menu/cHudSetSelectMenu.h"

namespace {
constexpr int kItemListRole = 3, kItemListOffset = 3, kItemSubPageOffset = 2;
constexpr int kItemCursorCue = 31;
constexpr std::uint32_t kItemLeft = HudMenuInput::kLeft | HudMenuInput::kLeftRepeat,
                        kItemRight = HudMenuInput::kRight | HudMenuInput::kRightRepeat,
                        kItemUp = HudMenuInput::kUp | HudMenuInput::kUpRepeat,
                        kItemDown = HudMenuInput::kDown | HudMenuInput::kDownRepeat;
} // namespace

int cHudItemPage::MoveSubPageCursor(int c, int left, int right, int up, int down)
{
    // Sideways wins over up and down, and the right column is entered at 1: from 2, left gives 0
    // and right then gives 1.
    if (left != 0 || right != 0)
        return c == 0 ? 1 : 0;
    if ((up != 0 || down != 0) && c != 0)
        return c == 1 ? 2 : 1;
    return c;
}

int cHudItemPage::Start()
{
    const int r = cHudSetSelectPage::Start();
    list = nullptr;
    for (cHudItemSubPage*& s : subPages)
        s = nullptr;
    cursor = 0;
    step = 1;
    SetExtraLayoutId(kExtraLayout);
    return r;
}

void cHudItemPage::OnSubPageReady()
{
    // The list comes first because SetList hands its pointer to each new sub-page.
    if (list == nullptr) {
        list = dynamic_cast<cHudItemPageList*>(
            CreateChildAt(cHudItemPageList::kId, SetSelectPriority(kItemListRole, kItemListOffset), 0, kViewRow));
        if (list != nullptr)
            list->Build();
    }
    for (int i = 0; i < kSubPages; ++i)
        if (subPages[i] == nullptr) {
            subPages[i] = dynamic_cast<cHudItemSubPage*>(
                CreateChildAt(kSubPageIds[i], SetSelectPriority(kItemListRole, kItemSubPageOffset), i + 1, kViewRow));
            if (subPages[i] != nullptr)
                subPages[i]->SetList(list);
        }
}

void cHudItemPage::OnSubPageClosed()
{
    cHudSetSelectPage::OnSubPageClosed();
    list = nullptr;
    for (cHudItemSubPage*& s : subPages)
        s = nullptr;
}

std::uint32_t cHudItemPage::HelpMessage(int depth) const
{
    if (depth == 0)
        return kTabHelp;
    return depth == 1 ? kSubPageHelp[cursor] : 0;
}

int cHudItemPage::StepDepth(int depth)
{
    if (depth == 0) {
        // A deeper level may have left a larger step, so the tab level starts from 1 again.
        step = 1;
        return cHudSetSelectPage::StepDepth(depth);
    }
    if (depth == 1) {
        const int before = cursor;
        cursor = MoveSubPageCursor(cursor, (HudMenuDirection & kItemLeft) != 0 ? 1 : 0,
                                   (HudMenuDirection & kItemRight) != 0 ? 1 : 0, (HudMenuDirection & kItemUp) != 0 ? 1 : 0,
                                   (HudMenuDirection & kItemDown) != 0 ? 1 : 0);
        if (cursor != before) {
            PlaySe(kItemCursorCue);
            ReplaceHelp(kSubPageHelp[cursor]);
        }
        // The list takes the menu's up and down while the item view has the cursor.
        if (list != nullptr)
            list->Update(cursor == 0 ? 0 : 1);
    }
    cHudItemSubPage* page = subPages[cursor];
    const int r = page != nullptr ? page->DepthStep(depth) : cHudSetSelectPage::StepDepth(depth);
    // The size of the jump goes into step and only the sign is returned: a result of 2 at depth 1
    // makes DecideTarget(1) give 3.
    if (r > 0)
        step = r;
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}
