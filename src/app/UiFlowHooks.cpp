#include "app/UiFlowHooks.h"

#include "hw/input/InputPoll.h"
#include "scene/SceneManager.h"
#include "ui/element/MenuFlow.h"
#include "ui/element/UiFlow.h"

namespace {

// The mapped pad record: the start bit is Escape or the pad's start, the
// menu bit Tab or the pad's back.
std::uint32_t TriggeredButtons()
{
    return gPadCombined.pressed;
}

int HasPlayer()
{
    return SceneManager::GetPlayerObject() != nullptr ? 1 : 0;
}

int PlayerAllowsMenu()
{
    return 1;
}

} // namespace

void InstallUiFlowHooks()
{
    UiFlow::cHooks flow;
    flow.triggeredButtons = TriggeredButtons;
    UiFlow::SetHooks(flow);
    MenuFlow::cHooks menu;
    menu.triggeredButtons = TriggeredButtons;
    menu.hasPlayer = HasPlayer;
    menu.playerAllowsMenu = PlayerAllowsMenu;
    MenuFlow::SetHooks(menu);
}
