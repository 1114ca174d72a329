#pragma once
// The operating-system side of the platform layer: platform start-up and
// shut-down, timers, the per-frame OS step, the notify word, the quit flag,
// the game language and small path and time services.

#include <cstddef>
#include <cstdint>

namespace Hw {

namespace OsLaunch {
// Starts the platform client and clears the quit flag. 1/0.
int Startup();
void Shutdown();
} // namespace OsLaunch

// 1, or 0 when already started.
int TimerStartup();
void TimerShutdown();
// Milliseconds since TimerStartup. Double, so frame and game time keep
// whole milliseconds over long sessions.
double GetTimeMs();
// Clock ticks since TimerStartup, GetTimerFrequency a second.
std::int64_t GetTimeTicks();
std::int64_t GetTimerFrequency();

struct cLocalTime {
    std::uint16_t year, month, dayOfWeek, day, hour, minute, second, milliseconds;
};
void GetLocalTime(cLocalTime& out);

// The quit flag ends the main loop; the game's quit request sets it.
void RequestQuit();
int IsQuitRequested();
inline void RequestAppQuit()
{
    RequestQuit();
}

// The language table of the platform client.
constexpr int kLanguageIndexUnknown = 6;
// Index of a client language name (exact, case-sensitive); 6 when unknown
// or null.
int LanguageIndexFromName(const char* name);
struct cLanguageCodes {
    int language;
    int region;
};
cLanguageCodes LanguageCodesFromIndex(int index);

} // namespace Hw

// Platform start-up: client, timers, message-box queue, main window and the
// language. 1/0; stops at the first failure.
int HwOsStartup();
// First step of every main-loop pass: 0 once the window pump saw the quit.
int HwOsUpdate();
void HwOsShutdown();

// Bit 0 of the notify word pauses the game while the window is inactive.
int IsOsNotifySet(int mask);
void SetOsNotify(int unused);
void ClearOsNotify(int unused);

// Hw::GetTimeMs as a float, for the timing of short steps.
float GetElapsedMs();
std::int64_t GetElapsedTicks();
// The system's milliseconds since it started, in 32 bits: wraps after
// 2^32 ms. Not tied to the timer start.
std::uint32_t GetTickMs();
// The focus pause bit of the notify word.
int IsOsPaused();
int GetLanguage();
// Replaces the game language code (GameTask::SetLanguage; the next
// start-up takes it from the platform client again).
void SetLanguage(int code);
int GetRegion();
int GetClientLanguageIndex();
std::uint32_t GetFrameCount();

// Path relative to the program's folder unless it is already rooted (a
// drive letter or a leading '/'). 1, or 0 when it did not fit (destination
// then holds an empty string).
int BuildModulePath(char* destination, std::size_t size, const char* path);
