#pragma once
// The development log: the 64 latest distinct messages, each with the
// number of times it came in a row. Nothing reaches the player's screen.

namespace DevLog {

constexpr int kLines = 64;
constexpr int kLineSize = 256;

// The text of line i, 0 the newest; null past the end.
const char* Line(int i);
// Times line i was printed.
int Repeats(int i);
int Count();
void Clear();

} // namespace DevLog

// Formats a message of at most 255 characters into the log; a message equal
// to the newest one counts a repeat instead.
void DevLogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
