/*
 * Opens one screen named by a settings key and follows it to its end. Configure parses the id;
 * Step hands slot menu ids to DevSaveMenu and otherwise opens the screen once in a room, then
 * waits until it is dead to request its end. GetScreen gives others the pointer only while it is
 * held here.
 */
#include "ui/DevScreen.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "ui/DevSaveMenu.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/cHudScreen.h"

#include <cstdio>
#include <cstdlib>

namespace DevScreen {

namespace {

struct cDevScreen {
    int configured = 0;
    std::uint32_t id = 0;
    int done = 0;
    cHudScreen* screen = nullptr;
};

cDevScreen gDevScreen;

// A negative frame, the default, leaves the number out of the line.
void DevScreenLog(const char* what, int frame = -1)
{
    char line[128];
    if (frame >= 0)
        std::snprintf(line, sizeof line, "[DevScreen] screen %#x %s %d", gDevScreen.id, what, frame);
    else
        std::snprintf(line, sizeof line, "[DevScreen] screen %#x %s", gDevScreen.id, what);
    HwDebugNotice(line);
}

} // namespace

void Configure()
{
    gDevScreen = cDevScreen{};
    const char* value = DevSettings::GetString("DEV_SCREEN");
    if (value == nullptr)
        return;
    char* end = nullptr;
    const unsigned long id = std::strtoul(value, &end, 16);
    // No digit read leaves end at value, which tells bad text from a real "0". The range test
    // counts where unsigned long is wider than 32 bits and keeps the cast below from dropping high
    // bits.
    if (end == value || id > 0xFFFFFFFFul) {
        HwDebugPrint("[DevScreen] [DEV_SCREEN] %s: not a screen id", value);
        return;
    }
    // A flag of its own is needed because 0 is a valid screen id.
    gDevScreen.configured = 1;
    gDevScreen.id = static_cast<std::uint32_t>(id);
}

void Step()
{
    cDevScreen& d = gDevScreen;
    if (d.configured == 0 || HudScreenManager::IsStarted() == 0)
        return;
    if (DevSaveMenu::Takes(d.id) != 0) {
        DevSaveMenu::Step(d.id);
        return;
    }
    if (d.screen != nullptr) {
        if (d.screen->IsDead() != 0) {
            // The frame is read before the end is requested, while the screen is still held.
            DevScreenLog("ended at frame", static_cast<int>(d.screen->GetFrame()));
            d.screen->RequestEnd();
            d.screen = nullptr;
        }
        return;
    }
    if (d.done != 0 || !GameFlags::Test(2, GameFlags::kInRoom))
        return;
    // Set before opening, so a screen that fails to open, or has ended, is not opened again.
    d.done = 1;
    d.screen = HudScreenManager::OpenScreen(d.id);
    DevScreenLog(d.screen != nullptr ? "opened" : "not opened");
}

void End()
{
    DevSaveMenu::End();
    if (gDevScreen.screen != nullptr)
        gDevScreen.screen->RequestEnd();
    gDevScreen = cDevScreen{};
}

cHudScreen* GetScreen()
{
    return gDevScreen.screen;
}

} // namespace DevScreen
