/*
 * Holds one pause menu at a time in a single state record. The open calls all go through OpenAs,
 * and the caller then polls PauseMenuIsClosed until it returns 1, which steps the menu and empties
 * the slot. While the slot is filled, further opens are dropped and InGameMenuAllowed answers 0.
 */
#include "ui/PauseMenuFront.h"

#include "ui/UiStandIn.h"

namespace {

struct cPauseFront {
    cUiStandIn* menu = nullptr;
    int firstPage = 0;
    int type = 0;
    int locked = 0;
    int menuSteps = 0;
};

cPauseFront gPause;

void OpenAs(int type)
{
    if (gPause.menu != nullptr)
        return;
    gPause.menu = UiStandIn::Open(kPauseMenuId, 255);
    if (gPause.menu == nullptr)
        return;
    // Written only after a successful open, so a refused or failed one leaves the previous type
    // readable.
    gPause.type = type;
    UiStandIn::Note("pause menu type %d page %d", type, gPause.firstPage);
}

} // namespace

void PauseMenuSetFirstPage(int page)
{
    gPause.firstPage = page;
}

int PauseMenuFirstPage()
{
    return gPause.firstPage;
}

void PauseMenuOpenForTitle()
{
    OpenAs(3);
}

void PauseMenuOpenType4()
{
    if (gPause.locked == 0)
        OpenAs(4);
}

void PauseMenuOpenType6()
{
    OpenAs(6);
}

void PauseMenuOpenType7()
{
    OpenAs(7);
}

void PauseMenuOpenType8()
{
    OpenAs(8);
}

int PauseMenuIsClosed()
{
    if (gPause.menu == nullptr)
        return 1;
    if (gPause.menu->Step() == 0)
        return 0;
    UiStandIn::Close(gPause.menu);
    // Type, first page and lock outlive the menu; PauseMenuReset is what clears them.
    gPause.menu = nullptr;
    return 1;
}

int PauseMenuType()
{
    return gPause.type;
}

void PauseMenuSetLocked(int on)
{
    gPause.locked = on;
}

int PauseMenuIsLocked()
{
    return gPause.locked;
}

int InGameMenuAllowed()
{
    return gPause.menu == nullptr ? 1 : 0;
}

void InGameMenuStep()
{
    ++gPause.menuSteps;
}

int InGameMenuSteps()
{
    return gPause.menuSteps;
}

void PauseMenuReset()
{
    UiStandIn::Close(gPause.menu);
    gPause = cPauseFront{};
}
