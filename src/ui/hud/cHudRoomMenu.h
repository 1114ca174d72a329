#pragma once
// The menu room's menu (0x60900000): the top menu (0x60900002) and two
// sub-menus (0x60900010 with 4 items, 0x60900030 with 8), one shown at a
// time, each highlighting its current item by playing part 10 + index.
// Least form: the button glyphs of parts 10 and 11 are not laid out.

#include "ui/element/cHudMenuWork.h"

class cHudRoomMenu : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60900000u;
    static constexpr std::uint32_t kTopId = 0x60900002u, kFirstId = 0x60900010u, kSecondId = 0x60900030u;
    enum eMenu : int { kTop, kFirst, kSecond, kMenus };
    static constexpr int kFirstItemPart = 10;

    void OnOpen() override;
    void OnClose() override;

    void SetTopIndex(int index) { SetMenuIndex(kTop, index); }
    void SetFirstMenuIndex(int index) { SetMenuIndex(kFirst, index); }
    void SetSecondMenuIndex(int index) { SetMenuIndex(kSecond, index); }
    void ShowTop(int flag) { ShowMenu(kTop, flag); }
    void ShowFirstMenu(int flag) { ShowMenu(kFirst, flag); }
    void ShowSecondMenu(int flag) { ShowMenu(kSecond, flag); }
    int GetItemCount() const;
    int GetMenuIndex(int menu) const { return menu >= 0 && menu < kMenus ? indices[menu] : -1; }
    int IsMenuShown(int menu) const { return menu >= 0 && menu < kMenus ? shown[menu] : 0; }
    cHudWork* GetMenu(int menu) const { return menu >= 0 && menu < kMenus ? menus[menu] : nullptr; }

private:
    void SetMenuIndex(int menu, int index);
    void ShowMenu(int menu, int flag);

    cHudWork* menus[kMenus] = {};
    std::int32_t indices[kMenus] = {-1, -1, -1};
    std::int32_t shown[kMenus] = {};
};
