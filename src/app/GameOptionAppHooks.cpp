#include "app/GameOptionAppHooks.h"

#include "render/DisplayGamma.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/menu/cOptionGamePage.h"

void InstallGameOptionAppHooks()
{
    GameOptionHooks hooks;
    hooks.setGamma = SetScreenGamma;
    hooks.setHudStyle = HudSetStyleWord;
    hooks.restartHud = HudManagerRestartAll;
    cOptionGamePage::SetHooks(hooks);
}
