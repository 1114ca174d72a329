#include "app/DevCurrency.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/Currency.h"
#include "scene/SceneManager.h"

#include <cstdio>

namespace DevCurrency {

namespace {

struct cDevCurrency {
    int frame = -1;
    int amount = 0;
    int played = 0;
    int done = 0;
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
    if (std::sscanf(value, "%d %d", &frame, &amount) != 2 || frame < 0 || amount <= 0) {
        HwDebugNotice("[DevCurrency] DEV_CURRENCY wants a frame and an amount above 0: ignored");
        return;
    }
    gDevCurrency.frame = frame;
    gDevCurrency.amount = amount;
}

// DevCurrency::Step. In: the scene manager's state. State: frames of play
// counted. Out: the currency added once, shown as a pickup's.
void Step()
{
    if (gDevCurrency.frame < 0 || gDevCurrency.done != 0 || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    if (gDevCurrency.played++ < gDevCurrency.frame)
        return;
    gDevCurrency.done = 1;
    const int before = GetCurrency();
    AddCurrencyShown(gDevCurrency.amount);
    char line[96];
    std::snprintf(line, sizeof line, "[DevCurrency] frame %d: currency %d -> %d", gDevCurrency.frame, before,
                  GetCurrency());
    HwDebugNotice(line);
}

} // namespace DevCurrency
