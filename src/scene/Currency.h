#pragma once
// Currency changes the player sees: each one shows the HUD's status display
// with its currency counter for 180 frames (the HUD status timer,
// state/HudStatusWord.h), and a bonus is paid after a pause of 200 frames
// (cButtonMash's bonus step).

constexpr int kCurrencyBonusDelay = 200;

int AddCurrency(int n);
// Adds n and hands the amount really added (less when the cap cut it) to
// the counter's add animation.
void AddCurrencyShown(int n);
void SpendCurrencyShown(int n);
void RefreshCurrencyCounter();
int GetCurrency();
int GetCurrencyTotal();
void ClearCurrencyTotal();
// Pending bonus += n, paid after the delay (cButtonMash::Update).
void AddBonus(int n);
