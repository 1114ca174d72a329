#pragma once
// Ring of the last 64 error, warning and information lines of one source.
// Repeats merge into one line with a counter; the newest lines are drawn for
// a while after a new one arrives. Messages may come from any thread.

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstdarg>
#include <cstdint>

class cErrorLog {
public:
    static constexpr int kEntryCount = 64;
    static constexpr int kTextSize = 256;
    static constexpr int kLevelError = 2;
    static constexpr int kLevelWarning = 1;
    static constexpr int kLevelInfo = 0;
    static constexpr int kLevelDebug = -1;
    // The log's own notice; not counted.
    static constexpr int kLevelNotice = 0x10000;
    static constexpr std::uint32_t kColourError = 0xFFFF4444;
    static constexpr std::uint32_t kColourWarning = 0xFFFFFF00;
    static constexpr std::uint32_t kColourInfo = 0xFFFFFFFF;
    static constexpr std::uint32_t kColourDebug = 0xFFFFFFFF;
    // With limitMode set, echoing stops after this many messages.
    static constexpr int kEchoLimit = 5000;
    static constexpr float kFullListY = 80.0f;

    struct Entry {
        std::uint32_t colour;
        std::int32_t level;
        std::uint32_t repeats;
        std::uint32_t time;
        char text[kTextSize];
    };

    // Source of the entries' time stamps: the platform's frame count.
    using FrameCountFunc = std::uint32_t (*)();
    static void SetFrameCountSource(FrameCountFunc source);

    void Enable();
    void Disable();
    void Clear();

    void SetStyle(int style) { style_ = style; }
    void SetPosition(float x, float y) { x_ = x; y_ = y; }
    void SetLineHeight(float height) { lineHeight = height; }
    void SetMinLevel(int level) { minLevel = level; }
    void SetMaxLines(int lines) { maxLines_ = lines; }
    void SetDisplayFrames(int frames) { displayFrames = frames; }
    void SetEcho(int echo) { echo_ = echo; }
    // 1 also turns echo on and restarts the message count.
    void SetLimitMode(int mode);
    void SetShowCounts(int show) { showCounts = show; }
    void SetClearWhenHidden(int clear) { clearWhenHidden = clear; }
    void SetMergeDefault(int merge) { mergeDefault = merge; }
    void SetFullList(int full) { fullList = full; }
    void SetRemaining(int frames) { remaining_ = frames; }
    void SetMessageCount(int count) { messageCount = count; }

    // The core operation: stores or merges one formatted line.
    void MessageV(int level, std::uint32_t colour, int merge, const char* format, va_list args);

    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Info(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ErrorMerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WarningMerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void InfoMerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void DebugMerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ErrorUnmerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WarningUnmerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void InfoUnmerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void DebugUnmerged(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void MessageEx(int level, std::uint32_t colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

    // Draws the newest lines (or the full list); returns the lines drawn.
    int Draw();
    void DumpToFile(HwLogFile file) const;
    // Once per frame: draws and counts the display time down, or clears the
    // ring once the time has run out when clearWhenHidden is set.
    void FrameEnd();

    // The drawn text of an entry.
    void FormatLine(const Entry& entry, char* out, int size) const;

    int IsEnabled() const { return enabled_; }
    int GetRemaining() const { return remaining_; }
    int GetNewest() const { return newest_; }
    int GetMessageCount() const { return messageCount; }
    int GetEcho() const { return echo_; }
    const Entry& GetEntry(int index) const { return entries_[index & (kEntryCount - 1)]; }

private:
    int DrawFrom(float y, int maxLines);

    int enabled_ = 0;
    int style_ = 0;
    float x_ = 0.0f;
    float y_ = 0.0f;
    float lineHeight = 0.0f;
    int minLevel = 0;
    int maxLines_ = 0;
    int displayFrames = 0;
    int echo_ = 0;
    int limitMode = 0;
    int showCounts = 0;
    int clearWhenHidden = 0;
    int mergeDefault = 0;
    int fullList = 0;
    int remaining_ = 0;
    int newest_ = 0;
    int messageCount = 0;
    Entry entries_[kEntryCount] = {};
    HwCriticalSection lock_;
};
