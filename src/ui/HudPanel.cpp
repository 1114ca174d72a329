/*
 * Keeps the panel's visibility as 0 or 1 in an atomic.
 */
#include "ui/HudPanel.h"

#include "hw/debug/HwDebug.h"

#include <atomic>

namespace {

std::atomic<int> gPanelVisible{1};

} // namespace

int HudSetPanelVisible(int visible)
{
    const int v = visible != 0 ? 1 : 0;
    // The exchange returns the old word, so a repeat is not logged: 5 after 1 is stored as 1,
    // silently.
    if (gPanelVisible.exchange(v) != v)
        HwDebugPrint("[Hud] panel %s\n", v != 0 ? "shown" : "faded out");
    return v;
}

int HudIsPanelVisible()
{
    return gPanelVisible.load();
}
