#pragma once
// The gallery panel (0x60900015) under the names the gallery browser uses:
// a view of the gallery grid panel that plays it. Every call does nothing
// (or answers 0) without a panel.

#include "ui/menu/cGalleryGridPanel.h"

class cHudGalleryPanel {
public:
    explicit cHudGalleryPanel(cGalleryGridPanel* panel = nullptr) : panel(panel) {}

    void SetFirstPage(int flag)
    {
        if (panel != nullptr)
            panel->SetAtFirstPage(flag);
    }
    void SetLastPage(int flag)
    {
        if (panel != nullptr)
            panel->SetAtLastPage(flag);
    }
    void SetPage(int page)
    {
        if (panel != nullptr)
            panel->SetPage(page);
    }
    void SetIndex(int index)
    {
        if (panel != nullptr)
            panel->SetCell(index);
    }
    void SetDetail(int on)
    {
        if (panel != nullptr)
            panel->SetDetail(on);
    }
    void SetCaption(int on)
    {
        if (panel != nullptr)
            panel->SetTextShown(on);
    }
    int IsBusy() const { return panel != nullptr ? panel->IsBusy() : 0; }
    cGalleryGridPanel* Get() const { return panel; }

private:
    cGalleryGridPanel* panel;
};
