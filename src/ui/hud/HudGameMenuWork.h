#pragma once
// The in-game menu element (0x60b00900) the menu flow opens and polls: its
// done word, its equipment-changed word and the page it opens at. The least
// form is done at once and changes nothing.

#include "ui/element/cHudMenuWork.h"

class HudGameMenuWork : public cHudMenuWork {
public:
    static constexpr std::uint32_t kHudId = 0x60b00900u;

    HudGameMenuWork() = default;
    virtual int IsDone() { return 1; }
    virtual int IsEquipmentChanged() { return 0; }
    virtual void SelectPage(int page) { selectedPage = page; }
    int GetSelectedPage() const { return selectedPage; }

private:
    std::int32_t selectedPage = -1;
};
