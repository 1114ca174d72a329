#pragma once
// What menu screens, their timelines and the chapter code share: seven
// values and seven flags (MenuShareState), and the two selection words
// the menu room scripts write and timelines read (MenuRoomSelection).
// Plain words of the game task's update.

namespace MenuShareState {
constexpr int kCount = 7;
// 0 outside 0..6.
int GetValue(int n);
void SetValue(int n, int value);
// Stores value > 0.
void SetFlag(int n, int value);
int GetFlag(int n);
void ClearFlags();
// Values and flags to 0 (tests and the game's start).
void Reset();
} // namespace MenuShareState

namespace MenuRoomSelection {
constexpr int kWords = 2;
// 0 outside 0..1.
int Get(int word);
void Set(int word, int value);
} // namespace MenuRoomSelection
