/*
 * Adds a configured amount of currency once, when the frame counter it shares between Configure
 * and Step reports the entry due. Configure clears the entry first, so a missing or refused key
 * leaves no amount from an earlier call.
 */
#include "app/DevCurrency.h"

#include "app/DevPlayFrame.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/Currency.h"
#include "scene/SceneManager.h"

#include <cstdio>

namespace DevCurrency {

namespace {

struct cDevCurrency {
    cDevPlayFrame at;
    int amount = 0;
};
cDevCurrency gDevCurrency;

} // namespace

void Configure()
{
    gDevCurrency = cDevCurrency{};
    const char* value = DevSettings::GetString("DEV_CURRENCY");
    if (value == nullptr)
        return;
    int frame = 0, amount = 0;
    // Both numbers must convert: "120 500" gives frame 120 and amount 500, while "120" alone
    // converts one and is refused.
    if (std::sscanf(value, "%d %d", &frame, &amount) != 2 || frame < 0 || amount <= 0) {
        HwDebugNotice("[DevCurrency] DEV_CURRENCY wants a frame and an amount above 0: ignored");
        return;
    }
    gDevCurrency.at.frame = frame;
    gDevCurrency.amount = amount;
}

// DevCurrency::Step. In: the scene manager's state. State: frames of play
// counted. Out: the currency added once, shown as a pickup's.
void Step()
{
    if (gDevCurrency.at.Due() == 0)
        return;
    gDevCurrency.at.Fire();
    // Read ahead of the addition so that the log line can show both totals.
    const int before = GetCurrency();
    AddCurrencyShown(gDevCurrency.amount);
    char line[96];
    std::snprintf(line, sizeof line, "[DevCurrency] frame %d: currency %d -> %d", gDevCurrency.at.frame, before,
                  GetCurrency());
    HwDebugNotice(line);
}

} // namespace DevCurrency
