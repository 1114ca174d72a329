#pragma once
// Currency changes the player sees: each one shows the HUD's currency
// counter for 180 frames (the display timer), and a bonus is paid after a
// pause of 200 frames (cButtonMash's bonus step).

#include <atomic>
#include <cstdint>

constexpr int kCurrencyDisplayFrames = 180;
constexpr int kCurrencyBonusDelay = 200;

// Frames the HUD counter still shows; counted down by the HUD.
extern std::atomic<std::int32_t> gCurrencyDisplayTimer;

void AddCurrency(int n);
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
