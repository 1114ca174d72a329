/*
 * Opens the option menu once play begins and acts as its owner until it has left. Configure fills
 * one shared state from the settings, and Step then moves through stages told by the menu, done
 * and activated fields: create the menu, wait until it is ready, activate it, then log changes and
 * watch for its exit. Pad presses are turned into menu input words in each frame the menu exists.
 * End closes a menu that is still open and clears the state.
 */
#include "ui/DevOptions.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/os/DevSettings.h"
#include "state/GameProgress.h"
#include "sound/SoundOptions.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/UiFlow.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/cOptionMenuPage.h"

#include <cstdio>

namespace DevOptions {

namespace {

// The sub-screen flow's priority: the menu's elements sit on layer 44,
// whose draws go to the 16-bucket top table by their priority, so a
// priority past it draws nothing.
constexpr int kMenuPriority = UiFlow::kElementPriority;

struct cDevOptions {
    int wanted = 0;
    int openMode = 0;
    int done = 0;
    int activated = 0;
    // Not 0, because LogPage uses 0 for "no sub-page"; the first call therefore logs a line even
    // when no page is shown.
    std::uint32_t shownPage = 0xFFFFFFFFu;
    std::uint32_t cameraWord = 0;
    float volumeA = 0.0f;
    std::int32_t textLanguage = 0;
    cOptionMenuPage* menu = nullptr;
};
cDevOptions gDevOptions;

void LogPage()
{
    cDevOptions& d = gDevOptions;
    const cHudWork* page = d.menu->GetSubPage();
    const std::uint32_t id = page != nullptr ? page->GetHudId() : 0;
    if (id == d.shownPage)
        return;
    d.shownPage = id;
    char line[80];
    std::snprintf(line, sizeof line, "[DevOptions] entry %d: page 0x%x", d.menu->GetCursor(), id);
    HwDebugNotice(line);
}

// The options the pages write, logged as they change.
void LogOptions(int force)
{
    cDevOptions& d = gDevOptions;
    if (force != 0 || gGameProgress.optionsA != d.cameraWord) {
        d.cameraWord = gGameProgress.optionsA;
        char line[64];
        std::snprintf(line, sizeof line, "[DevOptions] camera word 0x%08x", d.cameraWord);
        HwDebugNotice(line);
    }
    if (force != 0 || gGameProgress.optionValue != d.textLanguage) {
        d.textLanguage = gGameProgress.optionValue;
        char line[64];
        std::snprintf(line, sizeof line, "[DevOptions] subtitle language %d", static_cast<int>(d.textLanguage));
        HwDebugNotice(line);
    }
    // The comparison is exact, so even the smallest step of the volume is logged.
    if (force != 0 || SoundGetVolumeA() != d.volumeA) {
        d.volumeA = SoundGetVolumeA();
        char line[64];
        std::snprintf(line, sizeof line, "[DevOptions] volume A %.4f", static_cast<double>(d.volumeA));
        HwDebugNotice(line);
    }
}

} // namespace

void Configure()
{
    gDevOptions = cDevOptions{};
    const int value = DevSettings::GetInt("DEV_OPTIONS", 0);
    gDevOptions.wanted = value != 0 ? 1 : 0;
    // 1 opens the menu without a mode (wanted 1, openMode 0), while 3 gives wanted 1 and openMode
    // 3. An openMode of 0 makes Step leave the menu context as it is.
    gDevOptions.openMode = value > 1 ? value : 0;
}

void Step()
{
    cDevOptions& d = gDevOptions;
    if (d.wanted == 0 || HudWorkManager::IsStarted() == 0)
        return;
    if (d.menu == nullptr) {
        if (d.done != 0 || !GameFlags::Test(2, GameFlags::kInRoom))
            return;
        // Set before the attempt, so a failed creation is not retried every frame and a closed
        // menu is not opened again.
        d.done = 1;
        // Stored before Create, so the mode is already in place while the menu is being made.
        if (d.openMode != 0)
            MenuContext::Get().openMode = d.openMode;
        d.menu = dynamic_cast<cOptionMenuPage*>(HudWorkManager::Create(cOptionMenuPage::kHudId, kMenuPriority, -1));
        HwDebugNotice(d.menu != nullptr ? "[DevOptions] option menu opened" : "[DevOptions] option menu not opened");
        return;
    }
    HudMenuWordsFromPad(gPadState[0].pressed);
    if (d.activated == 0) {
        if (d.menu->IsReady() == 0)
            return;
        d.activated = 1;
        d.menu->Activate();
        char line[64];
        std::snprintf(line, sizeof line, "[DevOptions] option menu ready: %d entries", cOptionMenuPage::kEntries);
        HwDebugNotice(line);
        // Forced, because the remembered values start at 0 and an option that is really 0 would
        // otherwise never get its first line.
        LogOptions(1);
    }
    LogPage();
    LogOptions(0);
    if (d.menu->IsLeaving() != 0 && d.menu->IsDone() != 0) {
        d.menu->Close();
        // The pointer is dropped with the close, so neither a later Step nor End touches the
        // closed menu.
        d.menu = nullptr;
        // Clears what is left of the closing press, so that it is not read as input by another
        // menu.
        HudMenuDirection = 0;
        HudMenuTrigger = 0;
        HwDebugNotice("[DevOptions] option menu closed");
    }
}

void End()
{
    if (gDevOptions.menu != nullptr)
        gDevOptions.menu->Close();
    gDevOptions = cDevOptions{};
}

} // namespace DevOptions
