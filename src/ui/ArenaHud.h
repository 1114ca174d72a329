#pragma once
// The arena's HUD as the arena room drives it: the rule display and its
// prompt, the timer and the failure display. Least form: nothing is drawn;
// the calls keep the state the room and the tests read, and the failure
// display runs on a frame count (shown after kFailureShownFrames, done
// after kFailureDoneFrames).

namespace ArenaHud {

constexpr int kFailureShownFrames = 240;
constexpr int kFailureDoneFrames = 300;

struct cState {
    int open = 0;
    int ruleKind = -1;
    int promptOpen = 0;
    float timer = 0.0f;
    int failureOpen = 0;
    int failureFrames = 0;
    int failures = 0;
};

void ShowRule(int kind);
void OpenRulePrompt();
// The prompt's rule is on the screen (at once in this form).
int IsRuleShown();
void Close();
void SetTimer(float frames);
void OpenFailure();
// One frame of the failure display; its frame count.
int StepFailure();
int IsFailureShown();
int IsFailureDone();
void EndFailure();
const cState& State();
void Reset();

} // namespace ArenaHud
