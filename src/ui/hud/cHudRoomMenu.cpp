/*
 * Holds three menu elements, of which ShowMenu leaves at most one visible, and plays the chosen
 * item's part in each. OnOpen creates them hidden with no item chosen, and OnClose closes them. A
 * menu whose element is null still has its index and shown state tracked.
 */
#include "ui/hud/cHudRoomMenu.h"

#include "ui/element/HudWorkManager.h"

namespace {

constexpr std::uint32_t kRoomMenuIds[cHudRoomMenu::kMenus] = {cHudRoomMenu::kTopId, cHudRoomMenu::kFirstId,
                                                              cHudRoomMenu::kSecondId};
constexpr int kRoomMenuItems[cHudRoomMenu::kMenus] = {4, 4, 8};

} // namespace

void cHudRoomMenu::OnOpen()
{
    for (int m = 0; m < kMenus; ++m) {
        menus[m] = HudWorkManager::Create(kRoomMenuIds[m], GetPriority() + 1, -1);
        indices[m] = -1;
        shown[m] = 0;
        if (menus[m] != nullptr)
            menus[m]->SetAllVisible(0);
    }
}

void cHudRoomMenu::OnClose()
{
    for (cHudWork*& menu : menus) {
        if (menu != nullptr)
            menu->Close();
        menu = nullptr;
    }
}

// Out-of-range input and the index already chosen are ignored, so a repeated call does not restart
// the item's animation. The index -1 set by OnOpen lets the first choice of item 0 through.
void cHudRoomMenu::SetMenuIndex(int menu, int index)
{
    if (menu < 0 || menu >= kMenus || index < 0 || index >= kRoomMenuItems[menu] || index == indices[menu])
        return;
    indices[menu] = index;
    cHudWork* w = menus[menu];
    if (w == nullptr)
        return;
    for (int i = 0; i < kRoomMenuItems[menu]; ++i) {
        w->PlayPart(kFirstItemPart + i, kStop, 1);
        w->PlayPart(kFirstItemPart + i, kPause, 1);
    }
    w->PlayPart(kFirstItemPart + index, kPlay, 1);
}

// menu must be 0 to kMenus - 1, as it indexes the arrays directly. Hiding one menu leaves the
// others as they are.
void cHudRoomMenu::ShowMenu(int menu, int flag)
{
    shown[menu] = flag != 0 ? 1 : 0;
    if (menus[menu] != nullptr)
        menus[menu]->SetAllVisible(shown[menu]);
    if (flag == 0)
        return;
    for (int m = 0; m < kMenus; ++m)
        if (m != menu) {
            shown[m] = 0;
            if (menus[m] != nullptr)
                menus[m]->SetAllVisible(0);
        }
}

// Answers 4 with no menu shown as well; 8 needs the second menu shown without the first.
int cHudRoomMenu::GetItemCount() const
{
    return shown[kSecond] != 0 && shown[kFirst] == 0 ? 8 : 4;
}
