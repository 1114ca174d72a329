#pragma once
// The HUD's side of battle grading: the verse start notice, the graded and
// ungraded end hooks, the result screen, the battle abort hook and the busy
// test the result sequencer and the battle music wait on. The calls are
// counted (tests read them); the result tally opens, closes and reports
// busy through the screen hooks the program installs (none: nothing shown,
// busy only when a test says so). The banner is the HUD's
// (scene/SceneHudCalls.h).

struct VerseRecord;
struct VerseBonus;

namespace VerseHud {

struct cStats {
    int notices = 0;
    int lastNotice = 0;
    int graded = 0;
    int ungraded = 0;
    int results = 0;
    int lastResultVerse = 0;
    int lastShortForm = 0;
    int closes = 0;
    int aborts = 0;
    int busy = 0;
    int finishElements = 0;
    int lastFinishElement = 0;
};
cStats& Stats();
void ResetStats();

// The result tally's screen side.
struct cResultHooks {
    void (*open)(const VerseRecord& tally, const VerseBonus& bonus, int verse, int shortForm) = nullptr;
    void (*close)() = nullptr;
    int (*isOpen)() = nullptr;
};
void InstallResultHooks(const cResultHooks& hooks);

void StartNotice(int verse);
void GradedHook();
void UngradedHook();
void ResultScreen(const VerseRecord& tally, const VerseBonus& bonus, int verse, int shortForm);
void CloseResult();
void BattleAbortHook();
// A marked element of the battle finish sequence (priority 254).
void FinishElement(int id);
// Non-zero while a screen is still shown.
int IsBusy();

} // namespace VerseHud
