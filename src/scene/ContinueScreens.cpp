/*
 * Keeps one record per screen in gScreens, indexed by eScreen, and answers the polling calls from
 * it. The answer is stored apart from the open flag, so SetAnswer works on a closed screen and its
 * values outlast Close until Reset.
 */
#include "scene/ContinueScreens.h"

namespace ContinueScreens {

namespace {

struct cScreen {
    bool open = false;
    int opens = 0;
    cAnswer answer;
};

cAnswer DefaultAnswer(eScreen s)
{
    cAnswer a;
    if (s == kItem)
        a.choice = 1;
    if (s == kQuit)
        a.finished = -1;
    return a;
}

cScreen gScreens[kScreenCount] = {{false, 0, DefaultAnswer(kContinue)},
                                  {false, 0, DefaultAnswer(kItem)},
                                  {false, 0, DefaultAnswer(kQuit)}};

// The enum has int as its base, so a cast can carry -1 or 3; both are refused before they index
// gScreens.
bool Valid(eScreen s)
{
    return s >= kContinue && s < kScreenCount;
}

} // namespace

int Open(eScreen screen, int)
{
    // A refused Open is not counted: Open, Open, Close, Open leaves opens at 2.
    if (!Valid(screen) || gScreens[screen].open)
        return 0;
    gScreens[screen].open = true;
    ++gScreens[screen].opens;
    return 1;
}

void Close(eScreen screen)
{
    if (Valid(screen))
        gScreens[screen].open = false;
}

int IsOpen(eScreen screen)
{
    return Valid(screen) && gScreens[screen].open ? 1 : 0;
}

int Decided(eScreen screen)
{
    return IsOpen(screen) ? gScreens[screen].answer.decided : 0;
}

int Choice(eScreen screen)
{
    return IsOpen(screen) ? gScreens[screen].answer.choice : 0;
}

int Finished(eScreen screen)
{
    // A closed quit screen reads 0, not its -1, so poll it before Close.
    return IsOpen(screen) ? gScreens[screen].answer.finished : 0;
}

void SetAnswer(eScreen screen, const cAnswer& answer)
{
    if (Valid(screen))
        gScreens[screen].answer = answer;
}

void Reset()
{
    for (int i = 0; i < kScreenCount; ++i)
        gScreens[i] = {false, 0, DefaultAnswer(static_cast<eScreen>(i))};
}

int OpenCount(eScreen screen)
{
    return Valid(screen) ? gScreens[screen].opens : 0;
}

} // namespace ContinueScreens
