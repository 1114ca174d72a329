/*
 * Forwards the title room's calls to the elements TitleHolders keeps, and stores two flags of its
 * own. Where a call needs the title element itself, it is fetched afresh, so with none open the
 * call does nothing or answers 0. The flags live outside the element, so closing the menu leaves
 * them as they were.
 */
#include "ui/TitleMenu.h"

#include "ui/menu/cHudTitleMenu.h"
#include "ui/mess/TitleHolders.h"

namespace {

int gTitleReturnFlag = 0;
int gTitleAttractDisabled = 0;

} // namespace

void TitleMenuOpen()
{
    TitleHolders::OpenTitle();
}

void TitleMenuOpenExtras()
{
    if (cHudTitleMenu* menu = TitleHolders::GetTitle())
        menu->OpenSubMenuB();
}

void TitleMenuStart()
{
    if (cHudTitleMenu* menu = TitleHolders::GetTitle())
        menu->ShowAttract();
}

void TitleMenuResume()
{
    if (cHudTitleMenu* menu = TitleHolders::GetTitle())
        menu->Acknowledge();
}

void TitleMenuClose()
{
    TitleHolders::CloseTitle();
}

void TitleMenuCloseSecondary()
{
    TitleHolders::CloseSub();
}

void TitleMenuEndStartWait()
{
    TitleHolders::SetTitleFlag();
}

int TitleMenuGetChoice()
{
    return TitleHolders::GetTitleMode();
}

int TitleMenuIsDecided()
{
    const cHudTitleMenu* menu = TitleHolders::GetTitle();
    return menu != nullptr ? menu->GetLeave() : 0;
}

int TitleMenuIsStartPressed()
{
    const cHudTitleMenu* menu = TitleHolders::GetTitle();
    return menu != nullptr ? menu->IsSigningIn() : 0;
}

int TitleMenuIsWaitingForStart()
{
    const cHudTitleMenu* menu = TitleHolders::GetTitle();
    return menu != nullptr ? menu->IsWaitingForStart() : 0;
}

int GetTitleReturnFlag()
{
    return gTitleReturnFlag;
}

void SetTitleReturnFlag(int value)
{
    gTitleReturnFlag = value;
}

int TitleAttractDisabled()
{
    return gTitleAttractDisabled;
}

void TitleSetAttractDisabled(int on)
{
    // Any nonzero value is stored as 1, so 5 reads back as 1; the return flag keeps the value it
    // is given.
    gTitleAttractDisabled = on != 0 ? 1 : 0;
}

void TitleFlagsReset()
{
    gTitleReturnFlag = 0;
    gTitleAttractDisabled = 0;
}
