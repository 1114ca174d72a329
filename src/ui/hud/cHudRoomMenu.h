#pragma once
// The room menu (0x60900000) under the names the menu room's code uses:
// a view of the extras menu panel that plays it. Every call does nothing
// (or answers 0) without a panel.

#include "ui/menu/cExtrasMenuPanel.h"

class cHudRoomMenu {
public:
    explicit cHudRoomMenu(cExtrasMenuPanel* panel = nullptr) : panel(panel) {}

    void SetTopIndex(int index)
    {
        if (panel != nullptr)
            panel->SelectTop(index);
    }
    void SetFirstMenuIndex(int index)
    {
        if (panel != nullptr)
            panel->SelectB(index);
    }
    void SetSecondMenuIndex(int index)
    {
        if (panel != nullptr)
            panel->SelectC(index);
    }
    void ShowTop(int on)
    {
        if (panel != nullptr)
            panel->ShowTop(on);
    }
    void ShowFirstMenu(int on)
    {
        if (panel != nullptr)
            panel->ShowB(on);
    }
    void ShowSecondMenu(int on)
    {
        if (panel != nullptr)
            panel->ShowC(on);
    }
    int GetItemCount() const { return panel != nullptr ? panel->GetEntryCount() : 0; }
    cExtrasMenuPanel* Get() const { return panel; }

private:
    cExtrasMenuPanel* panel;
};
