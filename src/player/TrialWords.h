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
// The trial-strength word: while set, em1000's levels 4-6 fight with
// doubled hit points and drop. Nothing sets it yet.
int GetStrength();
void SetStrength(int value);
void Reset();
} // namespace PlayerTrial
