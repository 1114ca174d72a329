#include "app/UiFlowHooks.h"

#include "app/FrameStages.h"
#include "app/GameTask.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "obj/cGameObj.h"
#include "player/PlayerStatusRefresh.h"
#include "player/pl0000.h"
#include "render/filter/cFilterManager.h"
#include "scene/SceneManager.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/MenuFlow.h"
#include "ui/element/UiFlow.h"
#include "ui/menu/cHudPauseMenu.h"

namespace {

constexpr std::uint32_t kMenuButtons = HudMenuInput::kDecide | HudMenuInput::kCancelA | HudMenuInput::kCancelB |
                                       HudMenuInput::kAltDecide | MenuFlow::kMenuButton |
                                       HudMenuInput::kPrevPageA | HudMenuInput::kPrevPageB |
                                       HudMenuInput::kNextPageA | HudMenuInput::kNextPageB;

// A page of the input mapper (the merged pad with the bound keys); the
// merged pad as it is while nothing feeds the mapper.
const Hw::cPadState& Mapped(const Hw::cPadState& page)
{
    return gInputMapper.sourcePad != nullptr ? page : gPadCombined;
}

// The game page: the start bit is Escape or the pad's start, the menu bit
// Tab or the pad's back.
std::uint32_t GetTriggeredButtons()
{
    return Mapped(gInputMapper.recordA).pressed;
}

int HasPlayer()
{
    return SceneManager::GetPlayerObject() != nullptr ? 1 : 0;
}

// The log names where the player stands as a pause begins and ends.
void RunChanged(int open)
{
    FrameStages::SetPaused(open);
    cGameObj* player = SceneManager::GetPlayerObject();
    if (player == nullptr) {
        HwDebugPrint("[UiFlow] %s: no player", open != 0 ? "paused" : "resumed");
        return;
    }
    const D3DXVECTOR4& at = player->Position();
    HwDebugPrint("[UiFlow] %s: player at %.3f %.3f %.3f", open != 0 ? "paused" : "resumed", at.x, at.y, at.z);
}

constexpr std::uint32_t kDirections = 0xf;

// Key and pad repeats of the menu page's directions as the repeat bits of
// the direction word.
std::uint32_t RepeatBits(std::uint32_t repeat)
{
    using namespace HudMenuInput;
    std::uint32_t bits = 0;
    bits |= (repeat & kLeft) != 0 ? kLeftRepeat : 0;
    bits |= (repeat & kRight) != 0 ? kRightRepeat : 0;
    bits |= (repeat & kDown) != 0 ? kDownRepeat : 0;
    bits |= (repeat & kUp) != 0 ? kUpRepeat : 0;
    return bits;
}

// The menu page's first six bits are the menu words' own: left, right,
// down, up, decide and cancel.
void MenuInput(std::uint32_t* trigger, std::uint32_t* direction)
{
    constexpr std::uint32_t kDecideCancel = 0x30;
    const Hw::cPadState& menu = Mapped(gInputMapper.recordB);
    *trigger = menu.pressed & kDecideCancel;
    *direction = menu.pressed & kDirections;
}

// The pause menu's words: the same with the second cancel, the menu bit as
// its pause trigger and the page keys (Q and E, the shoulder buttons) that
// walk its tabs.
void PauseMenuInput(std::uint32_t* trigger, std::uint32_t* direction)
{
    const Hw::cPadState& menu = Mapped(gInputMapper.recordB);
    *trigger = menu.pressed & kMenuButtons;
    *direction = menu.pressed & kDirections;
}

int CanOpenMenu()
{
    const auto* player = dynamic_cast<const pl0000*>(SceneManager::GetPlayerObject());
    return player != nullptr ? player->CanOpenMenu() : 1;
}

// The log names where the player stands as the pause menu opens and closes.
void LogMenuPlayer(const char* what)
{
    if (cGameObj* player = SceneManager::GetPlayerObject()) {
        const D3DXVECTOR4& at = player->Position();
        HwDebugPrint("[MenuFlow] %s: player at %.3f %.3f %.3f", what, at.x, at.y, at.z);
    }
}

void EnterMenu()
{
    FrameStages::SetPaused(1);
    LogMenuPlayer("paused");
}

void LeaveMenu(int)
{
    FrameStages::SetPaused(0);
    LogMenuPlayer("resumed");
}

// The bits the input put in the words last frame: only those are replaced,
// so the bits scripts and menu code put in stay until their owners take
// them out.
std::uint32_t gInputTrigger = 0, gInputDirection = 0;

} // namespace

void RebuildMenuWords()
{
    const Hw::cPadState& menu = Mapped(gInputMapper.recordB);
    const std::uint32_t trigger = menu.pressed & kMenuButtons;
    const std::uint32_t direction = (menu.pressed & kDirections) | RepeatBits(menu.repeat);
    HudMenuTrigger = (HudMenuTrigger & ~gInputTrigger) | trigger;
    HudMenuDirection = (HudMenuDirection & ~gInputDirection) | direction;
    gInputTrigger = trigger;
    gInputDirection = direction;
}

void InstallUiFlowHooks()
{
    // RebuildMenuWords runs every frame from here on: the menus that read a
    // pad's presses take the keys too.
    HudMenuSetInputFed(1);
    UiFlow::cHooks flow;
    flow.triggeredButtons = GetTriggeredButtons;
    flow.runChanged = RunChanged;
    flow.menuInput = MenuInput;
    flow.isSpecialMode = GameTask::IsSpecialMode;
    flow.resumePlay = GameTask::SetResumeWord;
    UiFlow::SetHooks(flow);
    MenuFlow::cHooks menu;
    menu.triggeredButtons = GetTriggeredButtons;
    menu.hasPlayer = HasPlayer;
    menu.playerAllowsMenu = CanOpenMenu;
    menu.enterMenu = EnterMenu;
    menu.leaveMenu = LeaveMenu;
    menu.menuInput = PauseMenuInput;
    MenuFlow::SetHooks(menu);
    // The pause menus keep the player's shown status current while they
    // hold the game.
    cHudPauseMenu::cServices pause;
    pause.playerStatusRefresh = PlayerStatusRefresh;
    cHudPauseMenu::SetServices(pause);
    // Filter 19 under the open menus is the held core filter set of that
    // number (nothing before the filter manager has started).
    cHudPauseMenuHold::cServices hold;
    hold.setFilter = [](int on, int number) {
        if (FilterManager().Started())
            FilterManager().HoldCoreSet(on, static_cast<std::uint32_t>(number));
    };
    cHudPauseMenuHold::SetServices(hold);
}
