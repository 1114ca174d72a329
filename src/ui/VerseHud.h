#pragma once
// The HUD's side of battle grading: the verse start notice, the graded and
// ungraded end hooks, the result screen, the battle abort hook and the busy
// test the result sequencer and the battle music wait on. Stand-in until the
// screens exist: nothing is shown, the calls are counted (tests read them),
// and the UI is never busy unless a test says so.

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
