#include "ui/screen/NumberScreens.h"

#include "ui/element/HudFacade.h"
#include "ui/screen/HudCoreScreens.h"
#include "ui/screen/HudScreenManager.h"

#include <atomic>

namespace {
std::atomic<int> gNumberPopupOpen{0};
} // namespace

namespace HudSystem {

cHudScreen* OpenNumberNotice(int number)
{
    auto* s = dynamic_cast<cHudScreenCore306*>(HudScreenManager::OpenScreen(cHudScreenCore306::kScreenId));
    if (s == nullptr)
        return nullptr;
    s->SetNumber(number);
    SetHoldFlag();
    return s;
}

cHudScreen* OpenNumberPopup(int number)
{
    auto* s = dynamic_cast<cHudScreenCore007*>(HudScreenManager::OpenScreen(cHudScreenCore007::kTimedId));
    if (s == nullptr)
        return nullptr;
    s->SetNumber(number);
    gNumberPopupOpen = 1;
    return s;
}

int GetPopupFlag()
{
    return gNumberPopupOpen.load();
}

void ClearPopupFlag()
{
    gNumberPopupOpen = 0;
}

} // namespace HudSystem
