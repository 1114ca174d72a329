#pragma once
// The combo scoring's calls into the HUD: each becomes an operation of the
// combo display. Every call is ignored while the HUD is disabled or the
// combo lock is set. The display's operations are the HUD's: it hands them
// in from a static initialiser beside the display; an operation not handed
// in does nothing (the tally is done at once).

struct cComboHudCalls {
    void (*finishEntry)(int id) = nullptr;
    void (*addEntry)(int category, int id, int count, int points, int slow, int stack) = nullptr;
    // points -1 clears the points.
    void (*setPoints)(int points, float total, float one) = nullptr;
    void (*setPendingPoints)(int amount) = nullptr;
    // The currency moved this frame, or -1 when the tally is done.
    int (*requestTally)(int frame) = nullptr;
    void (*endTally)() = nullptr;
};

// The one record of the calls.
cComboHudCalls& ComboHudCalls();

namespace ComboHud {

// Finishes the previous row (-1: none); the new row's key.
int OpenSlot(int previousId, int newId);
void DismissSlot(int id);
void UpdateChainSlot(int category, int id, int count, int points, int slow, const void* target);
void UpdateStackSlot(int category, int id, int count, int points, int slow, const void* target);
// points -1 hides the points.
void Multiplier(int points, float total, float current, float one);
// The bonus the tally will count.
void BonusShown(int amount);
// The tally's phase (frames since the bonus, from 1): the currency moved
// this frame, or -1 when the tally is done.
int BonusPayoutStep(int framesElapsed);
void BonusIdle();
void SlowIndicator(int on);
// 1 while the HUD holds the combo step.
int IsPaused();
void ScoreHandOver(int score);
void Close();

} // namespace ComboHud
