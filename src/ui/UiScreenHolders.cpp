/*
 * Remembers a screen and two elements so that the HUD facade can close them together. Install
 * hands Start and End to the facade; the hold calls only store pointers, replacing earlier ones
 * without closing them.
 */
#include "ui/UiScreenHolders.h"

#include "ui/element/HudFacade.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/HudScreenFacade.h"

namespace UiScreenHolders {

namespace {

struct cHolders {
    cHudScreen* screen = nullptr;
    cHudWork* element = nullptr;
    cHudWork* further = nullptr;
};

cHolders gScreenHolders;

} // namespace

void Start()
{
    gScreenHolders = cHolders{};
}

void End()
{
    if (gScreenHolders.screen != nullptr)
        HudSystem::CloseScreen(gScreenHolders.screen);
    if (gScreenHolders.element != nullptr)
        gScreenHolders.element->Close();
    if (gScreenHolders.further != nullptr)
        gScreenHolders.further->Close();
    // Cleared after closing, so a second End finds only nulls and closes nothing twice.
    gScreenHolders = cHolders{};
}

void HoldScreen(cHudScreen* screen)
{
    gScreenHolders.screen = screen;
}

void HoldElement(cHudWork* element, cHudWork* further)
{
    gScreenHolders.element = element;
    gScreenHolders.further = further;
}

cHudScreen* GetScreen()
{
    return gScreenHolders.screen;
}

cHudWork* GetElement()
{
    return gScreenHolders.element;
}

void Install()
{
    // The present hooks are read, changed and written back, so the others survive. UiStartup sets
    // its own hooks first for this reason, as a fresh set would drop these two.
    HudSystem::cFacadeHooks hooks = HudSystem::GetFacadeHooks();
    hooks.holdersStart = Start;
    hooks.holdersEnd = [](int, int) { End(); };
    HudSystem::SetFacadeHooks(hooks);
}

} // namespace UiScreenHolders
