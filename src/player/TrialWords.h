#pragma once
// The player's words of the shop's technique trial: five switch words the
// trial sets and puts back, and the 13 performed marks the techniques
// raise when the player performs them. Least form until the player's
// actions set the marks: one record, set by tests and developer settings.

namespace PlayerTrial {
constexpr int kSwitches = 5;
constexpr int kMarks = 13;
// Out of range: 0, and a set does nothing.
int GetSwitch(int n);
void SetSwitch(int n, int value);
int IsPerformed(int mark);
void SetPerformed(int mark, int on);
void Reset();
} // namespace PlayerTrial
