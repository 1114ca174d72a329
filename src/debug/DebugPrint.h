#pragma once
// The debug print of the development rooms: the lines they would put on the
// screen. The sink discards them; with ZORVANE_LOG=2 each goes to the debug
// log as one "[DebugPrint] " line. A test may count them.

#include <cstdint>

void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace DebugPrintSink {
// Lines handed to DebugPrint since start-up (kept or not).
std::uint32_t LineCount();
// Whether lines reach the log (ZORVANE_LOG is "2"), read once; a test may force it.
bool LogOn();
void ForceLog(int on);
} // namespace DebugPrintSink
