#include "ui/TutorialPanel.h"

#include "hw/debug/HwDebug.h"

namespace TutorialPanel {
namespace {

constexpr cPageRow kPageRows[kPages] = {
    {2, 0, 0},  {2, 1, 1},  {0, 2, 2},  {2, 6, 3},  {2, 6, 4},  {0, 2, 5},  {0, 5, 6},
    {0, 9, 6},  {0, 10, 6}, {0, 11, 6}, {0, 12, 6}, {0, 7, 7},  {0, 8, 7},
};
constexpr int kPage2Timer = 90;

cState gPanel;
int gHoldLoad = 0;
int gHoldResult = 0;

} // namespace

const cPageRow& PageRow(int page)
{
    return kPageRows[page >= 0 && page < kPages ? page : 0];
}

void Load(int resourceGroup)
{
    gPanel.loaded = 1;
    HwDebugPrint("[TutorialPanel] load %d\n", resourceGroup);
}

void Unload()
{
    gPanel = cState{};
    HwDebugPrint("[TutorialPanel] unload\n");
}

int IsLoaded()
{
    return gPanel.loaded != 0 && gHoldLoad == 0 ? 1 : 0;
}

void ShowPage(int page)
{
    if (page < 0 || page >= kPages)
        return;
    if (gPanel.page != page)
        HwDebugPrint("[TutorialPanel] page %d (illustration %d, text %d)\n", page, kPageRows[page].illustration,
                     kPageRows[page].text);
    gPanel.page = page;
    gPanel.pageMask |= 1u << page;
    ++gPanel.pagesShown;
    if (page == 2)
        gPanel.timer = kPage2Timer;
}

void Close(int flag)
{
    HwDebugPrint("[TutorialPanel] close %d (page %d)\n", flag, gPanel.page);
    gPanel.page = -1;
    gPanel.nextPrompt = 0;
    gPanel.resultOpen = 0;
}

void SetVisible(int on)
{
    gPanel.visible = on != 0 ? 1 : 0;
}

void MarkStep(int step)
{
    HwDebugPrint("[TutorialPanel] step %d done\n", step);
}

void ShowClear()
{
    ++gPanel.clears;
    HwDebugPrint("[TutorialPanel] clear\n");
}

void ShowNextPrompt(int on)
{
    gPanel.nextPrompt = on != 0 ? 1 : 0;
}

void ShowNextPromptQuiet(int on)
{
    gPanel.nextPrompt = on != 0 ? 1 : 0;
}

void OpenResult()
{
    gPanel.resultOpen = 1;
}

int IsResultDone()
{
    return gHoldResult == 0 ? 1 : 0;
}

void CloseResult()
{
    gPanel.resultOpen = 0;
}

void PlayRetry()
{
    ++gPanel.retries;
    HwDebugPrint("[TutorialPanel] retry\n");
}

void OpenMessage()
{
    gPanel.messageOpen = 1;
}

void CloseMessage()
{
    gPanel.messageOpen = 0;
}

void OpenSpecialMessage(int variant)
{
    gPanel.specialOpen = 1 + (variant != 0 ? 1 : 0);
}

void CloseSpecialMessage()
{
    gPanel.specialOpen = 0;
}

void OpenFinishMessage()
{
    gPanel.finishOpen = 1;
}

void CloseFinishMessage()
{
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
    gPanel = cState{};
    gHoldLoad = gHoldResult = 0;
}

} // namespace TutorialPanel
