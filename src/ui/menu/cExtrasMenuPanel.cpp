#include "ui/menu/cExtrasMenuPanel.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/MenuPromptPair.h"

namespace {
constexpr std::uint32_t kExtrasListIds[cExtrasMenuPanel::kLists] = {cExtrasMenuPanel::kTopId,
                                                                    cExtrasMenuPanel::kListBId,
                                                                    cExtrasMenuPanel::kListCId};
constexpr MenuPromptPair::cPrompt kExtrasPrompts[2] = {{10, 5, 4}, {11, 6, 3}};
} // namespace

void cExtrasMenuPanel::OnOpen()
{
    for (int l = 0; l < kLists; ++l) {
        lists[l] = HudWorkManager::Create(kExtrasListIds[l], kListPriority, -1);
        if (lists[l] != nullptr)
            lists[l]->SetPriorityOffset(l == kTop ? 1 : 2);
    }
    if (lists[kTop] != nullptr)
        lists[kTop]->PlayPart(1, kPlay, 1);
    Show(kTop, 1);
    for (int l = 0; l < kLists; ++l) {
        selected[l] = -1;
        Select(l, 0);
    }
}

void cExtrasMenuPanel::OnClose()
{
    for (cHudWork*& list : lists)
        HudCloseHeld(list);
}

void cExtrasMenuPanel::OnInputModeChanged(int device)
{
    MenuPromptPair::LayOut(this, kExtrasPrompts, device == 1 ? 1 : 0);
}

void cExtrasMenuPanel::Select(int list, int index)
{
    if (list < 0 || list >= kLists || index < 0 || index >= EntriesOf(list) || index == selected[list])
        return;
    cHudWork* w = lists[list];
    if (w == nullptr)
        return;
    for (int i = 0; i < EntriesOf(list); ++i) {
        w->PlayPart(kFirstEntryPart + i, kStop, 1);
        w->PlayPart(kFirstEntryPart + i, kPause, 1);
    }
    w->PlayPart(kFirstEntryPart + index, kPlay, 1);
    selected[list] = index;
}

void cExtrasMenuPanel::Show(int list, int on)
{
    if (list < 0 || list >= kLists)
        return;
    visible[list] = on != 0 ? 1 : 0;
    if (lists[list] != nullptr)
        lists[list]->SetAllVisible(visible[list]);
    if (on == 0)
        return;
    for (int l = 0; l < kLists; ++l)
        if (l != list) {
            visible[l] = 0;
            if (lists[l] != nullptr)
                lists[l]->SetAllVisible(0);
        }
}

int cExtrasMenuPanel::GetEntryCount() const
{
    return visible[kListC] != 0 && visible[kListB] == 0 ? 8 : 4;
}
