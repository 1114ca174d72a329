/*
 * Drives the three browse pages from one table, chosen by element id, and makes the exit page's
 * decide leave the menu. A browse page moves `entry` at depth 1, shows its view at depth 2 and its
 * detail box at depth 3. The base class's RunDepth calls these overrides and does the moves
 * between depths. `entry` outlives those moves, so coming back to depth 1 keeps the choice.
 */
#include "ui/menu/cHudSetSelectTailPages.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudPictureViewer.h"
#include "ui/menu/cHudSetSelectMenu.h"

namespace {
constexpr int kBrowseCursorRole = 6, kBrowseViewRole = 8, kBrowseDetailRole = 10;

// A zero first view selects the picture viewer, and a zero detail ends the page at depth 2. The
// last row's help ids are out of sequence, so help must be looked up by entry, not counted up from
// the first id.
const cHudBrowsePage::cTable kBrowseTables[] = {
    {0x60099030u, 0x40000147u, 11,
     {0x40000148u, 0x40000149u, 0x4000014au, 0x4000014bu, 0x4000014cu, 0x4000014du, 0x4000014eu, 0x4000014fu,
      0x40000150u, 0x40000151u, 0x40000152u},
     {0x60100034u, 0x60100035u}, 0x60100033u},
    {0x60099040u, 0x40000153u, 2, {0x40000154u, 0x40000155u}, {0x60100043u, 0x60100044u}, 0x60100042u},
    {0x60099050u, 0x4000015eu, 4, {0x4000015fu, 0x40000162u, 0x40000161u, 0x40000160u}, {0, 0}, 0},
};
} // namespace

const cHudBrowsePage::cTable& cHudBrowsePage::TableOf(std::uint32_t id)
{
    for (const cTable& t : kBrowseTables)
        if (t.id == id)
            return t;
    return kBrowseTables[0];
}

int cHudBrowsePage::Start()
{
    const int r = cHudSetSelectPage::Start();
    table = &TableOf(GetHudId());
    entry = 0;
    SetExtraLayoutId(table->id);
    return r;
}

std::uint32_t cHudBrowsePage::HelpMessage(int depth) const
{
    if (table == nullptr)
        return 0;
    if (depth == 0)
        return table->tabHelp;
    return depth == 1 ? table->entryHelp[entry] : 0;
}

void cHudBrowsePage::BuildDepth(int depth)
{
    if (table == nullptr)
        return;
    switch (depth) {
    case 1:
        if (GetChild(0, 1) == nullptr)
            CreateChildAt(kCursorId, SetSelectPriority(kBrowseCursorRole), 0, 1);
        break;
    case 2:
        if (table->views[0] == 0) {
            // The picture page: the viewer shows picture `entry`.
            if (auto* viewer = dynamic_cast<cHudPictureViewer*>(
                    CreateChildAt(kPictureViewerId, SetSelectPriority(kBrowseViewRole), 0, 2)))
                viewer->Show(entry);
            break;
        }
        CreateChildAt(table->views[0], SetSelectPriority(kBrowseViewRole), 0, 2);
        CreateChildAt(table->views[1], SetSelectPriority(kBrowseViewRole, 1), 1, 2);
        break;
    case 3:
        if (table->detail != 0)
            CreateChildAt(table->detail, SetSelectPriority(kBrowseDetailRole), 0, 3);
        break;
    default:
        break;
    }
}

int cHudBrowsePage::StepDepth(int depth)
{
    // The move is handled before decide, so a decide in the same frame opens the entry just moved
    // to.
    if (depth == 1 && table != nullptr) {
        const int before = entry;
        MoveGridCursorWrap(&entry, table->count, 1, table->count, kCursorCue);
        if (entry != before)
            ReplaceHelp(table->entryHelp[entry]);
    }
    // The picture page has no detail box: its view is the deepest.
    if (IsDecideTriggered() != 0)
        return depth >= 3 || (depth == 2 && table != nullptr && table->detail == 0) ? 0 : 1;
    return IsCancelTriggered() != 0 ? -1 : 0;
}

int cHudExitPage::StepDepth(int depth)
{
    if (depth == 0 && IsDecideTriggered() != 0) {
        if (cHudSetSelectMenu* menu = GetNavigator())
            menu->Leave();
        // 0 keeps the page at its depth; Leave has taken the menu out of kRunning, so RunDepth
        // gets no further calls.
        return 0;
    }
    return cHudSetSelectPage::StepDepth(depth);
}
