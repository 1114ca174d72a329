/*
 * Passes currency changes to cGameProgress and then raises the HUD status display, while the
 * getters, the total's reset and AddBonus leave the display alone.
 */
#include "scene/Currency.h"

#include "state/GameProgress.h"
#include "state/HudStatusWord.h"
#include "scene/cButtonMash.h"
#include "scene/ButtonMashHud.h"

namespace {
void ShowCounter()
{
    HudStatusShow();
}
} // namespace

int AddCurrency(int n)
{
    const int after = cGameProgress::AddCurrency(n);
    ShowCounter();
    return after;
}

void AddCurrencyShown(int n)
{
    // What this add put on, whatever pickups on other threads add beside it.
    int before = 0;
    const int after = cGameProgress::AddCurrency(n, &before);
    // With a cap of 1000, a balance of 990 and n = 50, the counter is handed 10.
    ButtonMashHud::CounterAdd(after - before);
    ShowCounter();
}

void SpendCurrencyShown(int n)
{
    // Unlike AddCurrencyShown, this hands the counter no amount.
    cGameProgress::SpendCurrency(n);
    ShowCounter();
}

void RefreshCurrencyCounter()
{
    ButtonMashHud::CounterRefresh();
    ShowCounter();
}

int GetCurrency()
{
    return gGameProgress.currency;
}

int GetCurrencyTotal()
{
    return gGameProgress.currencyTotal;
}

void ClearCurrencyTotal()
{
    gGameProgress.currencyTotal = 0;
}

void AddBonus(int n)
{
    cButtonMash::AddBonus(n);
}
