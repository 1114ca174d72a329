#pragma once
// The extras room's menu panel (0x60900000, track 0 of screen
// "subscr900"): a top list of four entries (0x60900002) and two sub-lists
// of four (0x60900010) and eight (0x60900030), one visible at a time, each
// highlighting its selected entry by playing part 10 + index; and the
// cancel and decide prompts on parts 10 and 11.
// The menu room's code calls it the room menu, cHudRoomMenu: its
// SetTopIndex, SetFirstMenuIndex and SetSecondMenuIndex are SelectTop,
// SelectB and SelectC, ShowFirstMenu and ShowSecondMenu are ShowB and
// ShowC, and GetItemCount is GetEntryCount.

#include "ui/element/cHudWork.h"

class cExtrasMenuPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60900000u;
    static constexpr std::uint32_t kTopId = 0x60900002u, kListBId = 0x60900010u, kListCId = 0x60900030u;
    enum eList : int { kTop, kListB, kListC, kLists };
    static constexpr int kFirstEntryPart = 10, kListPriority = 255;

    void OnOpen() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    void SelectTop(int index) { Select(kTop, index); }
    void SelectB(int index) { Select(kListB, index); }
    void SelectC(int index) { Select(kListC, index); }
    void ShowTop(int on) { Show(kTop, on); }
    void ShowB(int on) { Show(kListB, on); }
    void ShowC(int on) { Show(kListC, on); }
    // 8 while list C is visible and list B is not, else 4.
    int GetEntryCount() const;

    int GetSelected(int list) const { return list >= 0 && list < kLists ? selected[list] : -1; }
    int IsListVisible(int list) const { return list >= 0 && list < kLists ? visible[list] : 0; }
    cHudWork* GetList(int list) const { return list >= 0 && list < kLists ? lists[list] : nullptr; }
    static int EntriesOf(int list) { return list == kListC ? 8 : 4; }

private:
    void Select(int list, int index);
    void Show(int list, int on);

    cHudWork* lists[kLists] = {};
    std::int32_t selected[kLists] = {-1, -1, -1};
    std::int32_t visible[kLists] = {};
};
