/*
 * Passes each tutorial window call to TutorialPromptSlots and mirrors its effect in one shared
 * state, which the tests read. The mirror is written here alone and is not read back from the
 * slots, so a call made straight to the slots does not show in it. Loading and result queries can
 * be held at 0 by two separate words.
 */
#include "ui/TutorialPanel.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/TutorialPromptSlots.h"

namespace TutorialPanel {
namespace {

constexpr int kPage2Timer = 90;

cState gPanel;
int gHoldLoad = 0;
int gHoldResult = 0;

} // namespace

const cPageRow& PageRow(int page)
{
    // One static row serves every call, so the returned reference shows the latest page asked for.
    // Copy the row to compare two pages.
    static cPageRow row;
    const TutorialPromptSlots::cModeRow& mode = TutorialPromptSlots::TutorialModeTable(page);
    row = {mode.captionKind, mode.captionType, mode.page};
    return row;
}

void Load(int resourceGroup)
{
    TutorialPromptSlots::LoadLayouts(nullptr);
    gPanel.loaded = 1;
    HwDebugPrint("[TutorialPanel] load %d\n", resourceGroup);
}

void Unload()
{
    TutorialPromptSlots::UnloadLayouts();
    // Everything goes back to its default, the counters and page mask included; the two test holds
    // stay as set.
    gPanel = cState{};
    HwDebugPrint("[TutorialPanel] unload\n");
}

int IsLoaded()
{
    return gPanel.loaded != 0 && gHoldLoad == 0 ? 1 : 0;
}

void ShowPage(int page)
{
    // The guard also protects the table lookup and the shift below, which both take the page as it
    // is.
    if (page < 0 || page >= kPages)
        return;
    TutorialPromptSlots::SetMode(page);
    // Logged only on a change of page; showing the same page again still counts in pagesShown.
    if (gPanel.page != page)
        HwDebugPrint("[TutorialPanel] page %d (illustration %d, text %d)\n", page, PageRow(page).illustration,
                     PageRow(page).text);
    gPanel.page = page;
    // Page 3 sets bit 3, adding 8 to the mask; the highest page, 12, fits well within the 32 bits.
    gPanel.pageMask |= 1u << page;
    ++gPanel.pagesShown;
    // Showing page 2 again restarts the count at 90, while other pages leave a running timer
    // alone.
    if (page == 2)
        gPanel.timer = kPage2Timer;
}

void Update()
{
    if (gPanel.timer > 0)
        --gPanel.timer;
}

void Close(int flag)
{
    TutorialPromptSlots::Finish(flag);
    HwDebugPrint("[TutorialPanel] close %d (page %d)\n", flag, gPanel.page);
    // Only the page, the next prompt and the result are cleared. The loaded mark, the message
    // marks, the timer and the counters outlast a close.
    gPanel.page = -1;
    gPanel.nextPrompt = 0;
    gPanel.resultOpen = 0;
}

void SetVisible(int on)
{
    TutorialPromptSlots::SetCaptionPlay(on);
    gPanel.visible = on != 0 ? 1 : 0;
}

void MarkStep(int step)
{
    HwDebugPrint("[TutorialPanel] step %d done\n", step);
}

void ShowClear()
{
    TutorialPromptSlots::StartDelayed();
    ++gPanel.clears;
    HwDebugPrint("[TutorialPanel] clear\n");
}

void ShowNextPrompt(int on)
{
    TutorialPromptSlots::ShowMarker(on);
    gPanel.nextPrompt = on != 0 ? 1 : 0;
}

void ShowNextPromptQuiet(int on)
{
    TutorialPromptSlots::ShowMarkerQuiet(on);
    gPanel.nextPrompt = on != 0 ? 1 : 0;
}

void OpenResult()
{
    TutorialPromptSlots::ShowCount();
    gPanel.resultOpen = 1;
}

int IsResultDone()
{
    // While held, the slots are not asked at all.
    return gHoldResult == 0 && TutorialPromptSlots::IsCountDone() != 0 ? 1 : 0;
}

void CloseResult()
{
    TutorialPromptSlots::CloseCount();
    gPanel.resultOpen = 0;
}

void PlayRetry()
{
    TutorialPromptSlots::ShowFlash();
    ++gPanel.retries;
    HwDebugPrint("[TutorialPanel] retry\n");
}

void OpenMessage()
{
    TutorialPromptSlots::ShowPanelA();
    gPanel.messageOpen = 1;
}

void CloseMessage()
{
    TutorialPromptSlots::HidePanelA();
    gPanel.messageOpen = 0;
}

void OpenSpecialMessage(int variant)
{
    TutorialPromptSlots::ShowPanelB(variant);
    // 0 is closed, 1 is open with variant 0, and 2 is open with any other variant.
    gPanel.specialOpen = 1 + (variant != 0 ? 1 : 0);
}

void CloseSpecialMessage()
{
    TutorialPromptSlots::HidePanelB();
    gPanel.specialOpen = 0;
}

void OpenFinishMessage()
{
    TutorialPromptSlots::ShowPanelC();
    gPanel.finishOpen = 1;
}

void CloseFinishMessage()
{
    TutorialPromptSlots::HidePanelC();
    gPanel.finishOpen = 0;
}

const cState& State()
{
    return gPanel;
}

void HoldLoad(int on)
{
    gHoldLoad = on;
}

void HoldResult(int on)
{
    gHoldResult = on;
}

void Reset()
{
    // Clears only this file's state and holds; the prompt slots are not told, unlike in Unload.
    gPanel = cState{};
    gHoldLoad = gHoldResult = 0;
}

} // namespace TutorialPanel
