#include "ui/FrontScreens.h"

#include "ui/screen/cHudScreenSubscr050.h"

namespace HudSystem {

cUiStandIn* OpenFrontScreen(unsigned id)
{
    return UiStandIn::Open(id, 0);
}

cUiStandIn* CreateFrontWork(unsigned id, int priority)
{
    return UiStandIn::Open(id, priority);
}

void CloseFrontWork(cUiStandIn* element)
{
    UiStandIn::Close(element);
}

} // namespace HudSystem

namespace {

int StepOrDone(cUiStandIn* e)
{
    // A null element counts as finished, so a caller waiting on it does not hang.
    return e != nullptr ? e->Step() : 1;
}

int CancelledOf(const cUiStandIn* e)
{
    return e != nullptr ? e->IsCancelled() : 0;
}

int ItemOf(const cUiStandIn* e)
{
    // -1 matches no item, so the callers fall through to their defaults.
    return e != nullptr ? e->Result() : -1;
}

} // namespace

namespace StartVariantScreen {

int Step(cUiStandIn* screen)
{
    return StepOrDone(screen);
}

int IsCancelled(const cUiStandIn* screen)
{
    return CancelledOf(screen);
}

int GetResult(const cUiStandIn* screen)
{
    const int item = ItemOf(screen);
    // The same item means different values per screen: item 1 is 0 on the first, 15 on the second
    // and 31 on the third. A null screen takes id 0 and ends in the default, 0.
    switch (screen != nullptr ? screen->Id() : 0) {
    case FrontIds::kStartVariantBoth:
        return item == 1 ? 0 : item == 2 ? 31 : 15;
    case FrontIds::kStartVariantFirst:
        return item == 1 ? 15 : 0;
    case FrontIds::kStartVariantSecond:
        return item == 1 ? 31 : 0;
    default:
        return 0;
    }
}

} // namespace StartVariantScreen

namespace DifficultyScreen {

int Step(cUiStandIn* screen)
{
    return StepOrDone(screen);
}

int IsCancelled(const cUiStandIn* screen)
{
    return CancelledOf(screen);
}

int GetResult(const cUiStandIn* screen)
{
    const int d = ItemOf(screen);
    // Anything outside 0 to 4, such as the -1 of a null screen, becomes 2.
    return d >= 0 && d <= 4 ? d : kDefaultDifficulty;
}

void FixNormal(cUiStandIn* screen)
{
    // Stores 3, the value IsFixed compares with; the lock lives in the element, not here.
    if (screen != nullptr)
        screen->SetValue(kDefaultDifficulty + 1);
}

int IsFixed(const cUiStandIn* screen)
{
    return screen != nullptr && screen->Value() == kDefaultDifficulty + 1 ? 1 : 0;
}

int Update(cUiStandIn* screen)
{
    return Step(screen);
}

int GetDifficulty(const cUiStandIn* screen, int current)
{
    // Cancelling wins over the lock: with current 4, a cancelled locked screen gives 4, not 2.
    if (IsCancelled(screen))
        return current;
    return IsFixed(screen) ? kDefaultDifficulty : GetResult(screen);
}

} // namespace DifficultyScreen

namespace AchievementListScreen {

void ResetKind(cHudScreen* list)
{
    // A null list or a screen of another type is left alone.
    if (auto* collection = dynamic_cast<cHudScreenSubscr050*>(list))
        collection->DisablePageSwitch();
}

int Step(cHudScreen* list)
{
    auto* collection = dynamic_cast<cHudScreenSubscr050*>(list);
    if (collection == nullptr)
        return 0;
    const int index = collection->UpdatePage();
    // A negative index becomes 0, so the result can always be used as an entry number.
    return index >= 0 ? index : 0;
}

} // namespace AchievementListScreen

namespace AchievementDetailScreen {

void Show(cHudScreen* detail, int index)
{
    // The title is outside a room: the entries are the achievements.
    cHudScreenSubscr050::ShowEntryOn(detail, index, 0);
}

} // namespace AchievementDetailScreen
