#include "ui/screen/NumberScreens.h"

#include "ui/element/HudFacade.h"
#include "ui/screen/HudCoreScreens.h"
#include "ui/screen/HudScreenManager.h"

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
    SetAltPickupFlag();
    return s;
}

// The popup's flag is the facade's alternative pickup flag, which the
// pause menu and CloseAll read.
int GetPopupFlag()
{
    return GetAltPickupFlag();
}

void ClearPopupFlag()
{
    ClearAltPickupFlag();
}

} // namespace HudSystem
