#pragma once
// The view list (0x60900031) under the names the view room's code uses: a
// view of the theatre list that plays it. Every call does nothing (or
// answers 0) without a list.

#include "ui/menu/cTheatreList.h"

class cHudViewList {
public:
    explicit cHudViewList(cTheatreList* list = nullptr) : list(list) {}

    void SetKind(int kind)
    {
        if (list != nullptr)
            list->BuildList(kind);
    }
    int GetSelectedView() const { return list != nullptr ? list->GetSelectedValue() : 0; }
    void SetInputOff(int flag)
    {
        if (list != nullptr)
            list->SetInputOff(flag);
    }
    void SetHidden(int flag)
    {
        if (list != nullptr)
            list->SetBusy(flag);
    }
    void SetMarker(int flag)
    {
        if (list != nullptr)
            list->SetCurrentValue(flag);
    }
    void SetGuide(int flag)
    {
        if (list != nullptr)
            list->SetPromptFlag(flag);
    }
    cTheatreList* Get() const { return list; }

private:
    cTheatreList* list;
};
