#include "ui/TitleMenu.h"

#include "ui/FrontScreens.h"
#include "ui/UiStandIn.h"

#include <cstdlib>

namespace {

constexpr int kScriptMax = 16;

struct cTitleMenu {
    int state = kTitleMenuClosed;
    int decided = 0;
    int choice = kTitleNoChoice;
    int startPressed = 0;
    int extras = 0;
    int startWaitEnded = 0;
    int secondaryOpen = 0;
    int waited = 0;
    int scriptCount = 0;
    int scriptNext = 0;
    struct {
        int choice;
        int frames;
    } script[kScriptMax] = {};
};

cTitleMenu gMenu;
int gReturnFlag = 0;
int gAttractDisabled = 0;

} // namespace

void TitleMenuOpen()
{
    if (gMenu.state == kTitleMenuClosed) {
        gMenu.state = kTitleMenuList;
        gMenu.extras = 0;
        UiStandIn::Note("title menu open");
    }
    cHudMessageStack::Pop();
    gMenu.decided = 0;
}

void TitleMenuOpenExtras()
{
    gMenu.state = kTitleMenuList;
    gMenu.extras = 1;
    UiStandIn::Note("title menu extras");
}

void TitleMenuStart()
{
    if (gMenu.state == kTitleMenuClosed)
        return;
    gMenu.state = kTitleMenuPressStart;
    gMenu.startWaitEnded = 0;
    gMenu.decided = 0;
    UiStandIn::Note("title menu press start");
}

void TitleMenuResume()
{
    cHudMessageStack::Pop();
    gMenu.decided = 0;
}

void TitleMenuClose()
{
    if (gMenu.state == kTitleMenuClosed)
        return;
    gMenu.state = kTitleMenuClosed;
    gMenu.decided = 0;
    gMenu.extras = 0;
    UiStandIn::Note("title menu close");
}

void TitleMenuCloseSecondary()
{
    if (gMenu.secondaryOpen == 0)
        return;
    gMenu.secondaryOpen = 0;
    UiStandIn::Note("title secondary close");
}

void TitleMenuEndStartWait()
{
    gMenu.startWaitEnded = 1;
}

int TitleMenuGetChoice()
{
    return gMenu.state != kTitleMenuClosed ? gMenu.choice : kTitleNoChoice;
}

int TitleMenuIsDecided()
{
    return gMenu.state != kTitleMenuClosed ? gMenu.decided : 0;
}

int TitleMenuIsStartPressed()
{
    return gMenu.state != kTitleMenuClosed ? gMenu.startPressed : 0;
}

int TitleMenuIsWaitingForStart()
{
    return gMenu.state == kTitleMenuPressStart ? 1 : 0;
}

int GetTitleReturnFlag()
{
    return gReturnFlag;
}

void SetTitleReturnFlag(int value)
{
    gReturnFlag = value;
}

int TitleAttractDisabled()
{
    return gAttractDisabled;
}

void TitleSetAttractDisabled(int on)
{
    gAttractDisabled = on != 0 ? 1 : 0;
}

int TitleMenuState()
{
    return gMenu.state;
}

int TitleMenuOnExtras()
{
    return gMenu.extras;
}

int TitleMenuStartWaitEnded()
{
    return gMenu.startWaitEnded;
}

void TitleMenuPressStart()
{
    if (gMenu.state == kTitleMenuPressStart && gMenu.startWaitEnded == 0)
        gMenu.startPressed = 1;
}

void TitleMenuDecide(int choice)
{
    if (gMenu.state == kTitleMenuClosed)
        return;
    gMenu.state = kTitleMenuList;
    gMenu.choice = choice;
    gMenu.decided = 1;
    if (choice == 0)
        gMenu.secondaryOpen = 1;
    UiStandIn::Note("title menu choice %d", choice);
}

void TitleMenuScript(int choice, int frames)
{
    if (gMenu.scriptCount < kScriptMax)
        gMenu.script[gMenu.scriptCount++] = {choice, frames};
}

int TitleMenuScriptText(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == '\0')
            return 1;
        char* end = nullptr;
        const long choice = std::strtol(p, &end, 10);
        if (end == p)
            return 0;
        p = end;
        const long frames = std::strtol(p, &end, 10);
        if (end == p || choice < 0 || choice > kTitleNoChoice || frames < 0 || frames > 1000000)
            return 0;
        p = end;
        TitleMenuScript(static_cast<int>(choice), static_cast<int>(frames));
    }
}

void TitleMenuStep()
{
    gMenu.startPressed = 0;
    // A menu that no longer takes the start press decides nothing.
    if (gMenu.state != kTitleMenuPressStart || gMenu.startWaitEnded != 0)
        return;
    ++gMenu.waited;
    if (gMenu.scriptNext < gMenu.scriptCount && gMenu.waited >= gMenu.script[gMenu.scriptNext].frames)
        TitleMenuDecide(gMenu.script[gMenu.scriptNext++].choice);
}

void TitleMenuReset()
{
    gMenu = cTitleMenu{};
    gReturnFlag = 0;
    gAttractDisabled = 0;
}
