/*
 * Shows the message window and a button guide once and waits for an answer. Step works in stages:
 * request the window's data, poll until it is ready, open both, then log state changes until the
 * answer is nonzero. It then closes both and gives the data back. The requested flag records that
 * the data is held, so that it is released once, by Step or by End.
 */
#include "ui/DevWindow.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/os/DevSettings.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageWindow.h"

namespace DevWindow {

namespace {

constexpr int kWindowPriority = 100;
constexpr int kGuideType = 0;

struct cDevWindow {
    int configured = 0;
    int requested = 0;
    int opened = 0;
    int done = 0;
    // Starts at -1 so that a first state of 0 is logged too.
    int lastState = -1;
};

cDevWindow gDevWindow;

} // namespace

void Configure()
{
    gDevWindow = cDevWindow{};
    gDevWindow.configured = DevSettings::GetInt("DEV_WINDOW", 0) != 0 ? 1 : 0;
}

void Step()
{
    if (gDevWindow.configured == 0 || gDevWindow.done != 0 || HudWorkManager::IsStarted() == 0)
        return;
    if (gDevWindow.opened == 0) {
        // The load is requested once, while the ready test below is repeated each frame until it
        // passes.
        if (gDevWindow.requested == 0) {
            gDevWindow.requested = 1;
            HudSystem::LoadWorkData(HudSystem::kMessageWindowId);
        }
        if (HudSystem::IsWorkDataReady(HudSystem::kMessageWindowId) == 0)
            return;
        gDevWindow.opened = 1;
        cHudMessageWindow* w = HudSystem::OpenMessageWindow(0, kWindowPriority, 0, 0, -1, 1);
        HudSystem::ShowButtonGuide(kGuideType, kWindowPriority, 0.0f);
        HwDebugPrint("[DevWindow] message window %s: group %d", w != nullptr ? "opened" : "not opened",
                     w != nullptr ? w->GetGroupHandle() : -1);
        if (w == nullptr) {
            // Ends the run without a retry. The requested flag stays set, so End still releases
            // the data.
            gDevWindow.done = 1;
            return;
        }
    }
    cHudMessageWindow* w = HudSystem::GetMessageWindow();
    if (w == nullptr)
        return;
    if (w->GetState() != gDevWindow.lastState) {
        gDevWindow.lastState = w->GetState();
        HwDebugPrint("[DevWindow] state %d", gDevWindow.lastState);
    }
    // The menu key decides until the menu input words are built from the
    // input mapper.
    if (gKeyState.IsPressed(HudMenuInput::kMenuKey) != 0)
        HudMenuTrigger |= HudMenuInput::kDecide;
    // Read after the key has been added to the trigger word; 0 means no answer yet, and the window
    // stays for another frame.
    const int answer = HudSystem::GetMessageWindowState();
    if (answer == 0)
        return;
    HwDebugPrint("[DevWindow] answer %d: closed", answer);
    HudSystem::CloseMessageWindow();
    HudSystem::CloseButtonGuide(1);
    // The data is released only after the window that was opened from it is closed.
    HudSystem::ReleaseWorkData(HudSystem::kMessageWindowId);
    // Cleared so that End does not release the data a second time.
    gDevWindow.requested = 0;
    gDevWindow.done = 1;
}

void End()
{
    if (gDevWindow.requested != 0)
        HudSystem::ReleaseWorkData(HudSystem::kMessageWindowId);
    gDevWindow = cDevWindow{};
}

} // namespace DevWindow
