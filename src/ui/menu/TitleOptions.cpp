/*
 * Runs the option menu from one static record. Open creates the menu, Step is then called
 * repeatedly to wait for set-up, activate it and watch for its end, and Close resets the record so
 * that a later Open starts afresh.
 */
#include "ui/menu/TitleOptions.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/UiFlow.h"
#include "ui/menu/cOptionMenuPage.h"

namespace {

// Frames of set-up after which a cancel leaves a menu that never sets up.
constexpr int kSetUpGraceFrames = 60;

struct cTitleOptions {
    cOptionMenuPage* menu = nullptr;
    int activated = 0;
    int setUpFrames = 0;
};
cTitleOptions gTitleOptions;

} // namespace

int TitleOptionsOpen()
{
    cTitleOptions& o = gTitleOptions;
    if (o.menu == nullptr) {
        o = cTitleOptions{};
        o.menu = dynamic_cast<cOptionMenuPage*>(
            HudWorkManager::Create(cOptionMenuPage::kHudId, UiFlow::kElementPriority, -1));
        HwDebugNotice(o.menu != nullptr ? "[TitleOptions] option menu opened" : "[TitleOptions] option menu not opened");
    }
    return o.menu != nullptr ? 1 : 0;
}

int TitleOptionsStep()
{
    cTitleOptions& o = gTitleOptions;
    if (o.menu == nullptr)
        return 1;
    // Must come before the cancel test below, which reads the trigger word this call refreshes.
    HudMenuWordsFromPad(gPadState[0].pressed);
    if (o.activated == 0) {
        // A menu that never sets up (no option layouts) is left with a
        // cancel, so the title does not wait on it for ever.
        if (o.setUpFrames < kSetUpGraceFrames)
            ++o.setUpFrames;
        else if ((HudMenuTrigger & (HudMenuInput::kCancelA | HudMenuInput::kCancelB)) != 0) {
            TitleOptionsClose();
            return 1;
        }
        if (o.menu->IsReady() == 0)
            return 0;
        o.activated = 1;
        o.menu->Activate();
        HwDebugNotice("[TitleOptions] option menu ready");
        return 0;
    }
    if (o.menu->IsLeaving() == 0 || o.menu->IsDone() == 0)
        return 0;
    TitleOptionsClose();
    return 1;
}

void TitleOptionsClose()
{
    cTitleOptions& o = gTitleOptions;
    if (o.menu != nullptr) {
        o.menu->Close();
        // These words are globals, so the press that ended the menu would otherwise still be there
        // for the next reader.
        HudMenuDirection = 0;
        HudMenuTrigger = 0;
        HwDebugNotice("[TitleOptions] option menu closed");
    }
    o = cTitleOptions{};
}

int TitleOptionsState()
{
    const cTitleOptions& o = gTitleOptions;
    return o.menu == nullptr ? 0 : o.activated != 0 ? 2 : 1;
}
