/*
 * Opens the result tally in one of two forms and keeps the screen pointer and state word other
 * code asks for. Opening stores the pointer but leaves the state alone. The screen reports both
 * through UiSetResultScreenState and has to pass null when it goes, since UiCloseResultScreen
 * calls through whatever pointer is held.
 */
#include "ui/screen/ResultScreenFacade.h"

#include "ui/screen/HudScreenManager.h"

namespace {
int gResultState = 0;
cHudScreenResult300* gResultScreen = nullptr;
} // namespace

int UiOpenResultScreen(const cHudScreenResult300::cFigures& figures, const cHudScreenResult300::cScore& score,
                       int extra, int second)
{
    const std::uint32_t id = second != 0 ? cHudScreenResult300::kSecondFormId : cHudScreenResult300::kScreenId;
    auto* screen = dynamic_cast<cHudScreenResult300*>(HudScreenManager::OpenScreen(id));
    // A failed open, or a screen of another class, leaves the earlier pointer in place.
    if (screen == nullptr)
        return 0;
    gResultScreen = screen;
    screen->SetFirstRecord(figures);
    screen->SetScoreRecord(score);
    screen->SetExtraCount(extra);
    if (second != 0)
        screen->SetSecondForm(1);
    return 1;
}

void UiCloseResultScreen()
{
    if (gResultScreen != nullptr)
        gResultScreen->RequestEnd();
}

int UiGetResultScreenState()
{
    return gResultState;
}

cHudScreenResult300* UiGetResultScreen()
{
    return gResultScreen;
}

void UiSetResultScreenState(int state, cHudScreenResult300* screen)
{
    gResultState = state;
    gResultScreen = screen;
}
