#pragma once
// The tutorial window as the tutorial rooms call it: each call is the
// tutorial prompt slots' operation (a page is a mode of TutorialModeTable)
// and keeps its state for the rooms' tests; loading answers done at once
// unless a test holds it.

#include <cstdint>

namespace TutorialPanel {

constexpr int kPages = 13;

struct cPageRow {
    std::int32_t flagWord;
    std::int32_t illustration;
    std::int32_t text;
};
// The page table {flag word, illustration kind, text index}.
const cPageRow& PageRow(int page);

void Load(int resourceGroup);
void Unload();
int IsLoaded();
// Page 0-12; any other is ignored. Page 2 starts the 90-frame timer.
void ShowPage(int page);
void Close(int flag);
void SetVisible(int on);
void MarkStep(int step);
void ShowClear();
void ShowNextPrompt(int on);
void ShowNextPromptQuiet(int on);
void OpenResult();
int IsResultDone();
void CloseResult();
void PlayRetry();
void OpenMessage();
void CloseMessage();
void OpenSpecialMessage(int variant);
void CloseSpecialMessage();
void OpenFinishMessage();
void CloseFinishMessage();
// The frame step (the UI's holder group): the page-2 panel timer counts
// down to 0.
void Update();

// What the panel shows (tests read it): -1 after Close.
struct cState {
    int loaded = 0;
    int page = -1;
    int visible = 1;
    int nextPrompt = 0;
    int resultOpen = 0;
    int messageOpen = 0;
    int specialOpen = 0;
    int finishOpen = 0;
    int timer = 0;
    int clears = 0;
    int retries = 0;
    int pagesShown = 0;
    std::uint32_t pageMask = 0; // bit n: page n shown at least once
};
const cState& State();
// Tests: while held, IsLoaded and IsResultDone answer 0.
void HoldLoad(int on);
void HoldResult(int on);
void Reset();

} // namespace TutorialPanel
