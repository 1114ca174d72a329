#pragma once
// The HUD's side of combo scoring: slot displays, the multiplier, the bonus
// and its payout, the slow-motion indicator. Stand-in until the HUD exists:
// nothing is drawn; the calls are counted and the last values kept (tests
// read them), and the payout pays the whole shown bonus in its first step.

#include <cstdint>

namespace ComboHud {

struct cStats {
    int opened = 0;
    int dismissed = 0;
    int chainUpdates = 0;
    int stackUpdates = 0;
    int lastCategory = 0;
    int lastCount = 0;
    int lastPoints = 0;
    const void* lastTarget = nullptr;
    int multiplierCalls = 0;
    float lastTotalMultiplier = 0.0f;
    int multiplierCleared = 0;
    int bonusShown = 0;
    int bonusIdles = 0;
    int slowIndicator = 0;
    int scoreHandOvers = 0;
    int lastScore = 0;
    int closes = 0;
    int paused = 0;
};
cStats& Stats();
void ResetStats();

// Opens a slot display after closing the previous one (-1: none); the id.
int OpenSlot(int previousId, int newId);
void DismissSlot(int id);
void UpdateChainSlot(int category, int id, int count, int points, int slow, const void* target);
void UpdateStackSlot(int category, int id, int count, int points, int slow, const void* target);
// points -1 clears the display.
void Multiplier(int points, float total, float current, float one);
void BonusShown(int amount);
// The currency to pay this frame, or -1 when the payout is done.
int BonusPayoutStep(int framesElapsed);
void BonusIdle();
void SlowIndicator(int on);
// 1 while the HUD holds the combo step.
int IsPaused();
void ScoreHandOver(int score);
void Close();

} // namespace ComboHud
