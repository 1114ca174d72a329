#include "app/GameOptionAppHooks.h"

#include "ui/hud/HudPositionSlot.h"
#include "ui/menu/cOptionGamePage.h"

void InstallGameOptionAppHooks()
{
    GameOptionHooks hooks;
    hooks.setHudStyle = HudSetStyleWord;
    cOptionGamePage::SetHooks(hooks);
}
