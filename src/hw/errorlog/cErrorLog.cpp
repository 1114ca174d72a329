/*
 * Keeps formatted messages in a ring, folds repeats into existing entries and shows recent ones
 * for a number of frames. The level methods and MessageEx end in MessageV, which stores the entry,
 * echoes it and restarts the display timer; FrameEnd draws and runs that timer down. New entries
 * go in below newest_, so stepping up from it leads from the newest to the oldest. Messages are
 * stored even before Enable, which permits drawing and sets up the lock.
 */
#include "hw/errorlog/cErrorLog.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kTooManyMessages = "エラーログが多すぎるため、デバッガへの送信を停止します。";
constexpr int kMaxCountShown = 999;

std::uint32_t NoFrameCount()
{
    return 0;
}

cErrorLog::FrameCountFunc gFrameCount = NoFrameCount;

} // namespace

void cErrorLog::SetFrameCountSource(FrameCountFunc source)
{
    // MessageV calls the source without a null test, so null becomes the function that returns 0.
    gFrameCount = source ? source : NoFrameCount;
}

void cErrorLog::Enable()
{
    enabled_ = 1;
    lock_.Init();
}

void cErrorLog::Disable()
{
    Clear();
    enabled_ = 0;
}

void cErrorLog::Clear()
{
    // Empty text marks an unused entry. The echo state and message count stay, so clearing does
    // not restart an echo that has stopped.
    remaining_ = 0;
    newest_ = 0;
    std::memset(entries_, 0, sizeof(entries_));
}

void cErrorLog::SetLimitMode(int mode)
{
    limitMode = mode;
    // Only mode 1 restarts the echo and the count; another value leaves a stopped echo stopped.
    if (mode == 1) {
        echo_ = 1;
        messageCount = 0;
    }
}

// Inputs: a level, colour, merge mode and formatted text. State: the ring,
// newest index, display timer, echo and message count. Outputs: a new or
// merged entry, an echo to the notice sink, the display timer restarted.
void cErrorLog::MessageV(int level, std::uint32_t colour, int merge, const char* format, va_list args)
{
    // Remembered once so that Enter and Leave stay paired even if Enable initialises the lock in
    // between.
    const bool locked = lock_.IsInitialised();
    if (locked)
        lock_.Enter();

    char text[kTextSize];
    std::vsnprintf(text, sizeof(text), format ? format : "", args);

    auto same = [&](const Entry& e) {
        return e.colour == colour && e.level == level && std::strcmp(e.text, text) == 0;
    };
    Entry* match = nullptr;
    // A merging message searches the newest maxLines_ entries that pass minLevel; hidden ones are
    // skipped and do not use up that number. Without merging, only the newest entry can match.
    if (merge) {
        int others = 0;
        for (int i = 0; i < kEntryCount && others < maxLines_; ++i) {
            Entry& e = entries_[(newest_ + i) % kEntryCount];
            if (e.level < minLevel)
                continue;
            if (same(e)) {
                match = &e;
                break;
            }
            ++others;
        }
    } else if (same(entries_[newest_])) {
        match = &entries_[newest_];
    }

    const std::uint32_t now = gFrameCount();
    if (match) {
        // The entry keeps its place in the ring; repeats counts the occurrences after the first.
        ++match->repeats;
        match->time = now;
    } else {
        // Steps down with a wrap: from index 0 the next entry is kEntryCount - 1, overwriting the
        // oldest once the ring is full.
        newest_ = (newest_ + kEntryCount - 1) % kEntryCount;
        Entry& e = entries_[newest_];
        e.colour = colour;
        e.level = level;
        e.repeats = 0;
        e.time = now;
        std::memcpy(e.text, text, sizeof(e.text));
    }

    // A merged repeat is silent, while an unmerged one is echoed each time although it shares an
    // entry.
    if (echo_ && (!merge || !match))
        HwDebugNotice(text);
    if (remaining_ < displayFrames && level >= minLevel)
        remaining_ = displayFrames;
    if (level != kLevelNotice) {
        ++messageCount;
        if (limitMode && messageCount > kEchoLimit) {
            // The closing notice needs echo_ still on to reach the sink, so the flag is cleared
            // afterwards. Its level is not counted, which stops this nested call from coming back
            // here.
            if (echo_)
                MessageEx(kLevelNotice, kColourError, "%s", kTooManyMessages);
            echo_ = 0;
        }
    }

    if (locked)
        lock_.Leave();
}

// A variadic function cannot pass on its "..." directly, so each level method wraps its arguments
// in a va_list for MessageV.
#define ZV_ERRORLOG_MESSAGE(NAME, LEVEL, COLOUR, MERGE)                                                                \
    void cErrorLog::NAME(const char* format, ...)                                                                      \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        MessageV(LEVEL, COLOUR, MERGE, format, args);                                                                  \
        va_end(args);                                                                                                  \
    }

ZV_ERRORLOG_MESSAGE(Error, kLevelError, kColourError, mergeDefault)
ZV_ERRORLOG_MESSAGE(Warning, kLevelWarning, kColourWarning, mergeDefault)
ZV_ERRORLOG_MESSAGE(Info, kLevelInfo, kColourInfo, mergeDefault)
ZV_ERRORLOG_MESSAGE(Debug, kLevelDebug, kColourDebug, mergeDefault)
ZV_ERRORLOG_MESSAGE(ErrorMerged, kLevelError, kColourError, 1)
ZV_ERRORLOG_MESSAGE(WarningMerged, kLevelWarning, kColourWarning, 1)
ZV_ERRORLOG_MESSAGE(InfoMerged, kLevelInfo, kColourInfo, 1)
ZV_ERRORLOG_MESSAGE(DebugMerged, kLevelDebug, kColourDebug, 1)
ZV_ERRORLOG_MESSAGE(ErrorUnmerged, kLevelError, kColourError, 0)
ZV_ERRORLOG_MESSAGE(WarningUnmerged, kLevelWarning, kColourWarning, 0)
ZV_ERRORLOG_MESSAGE(InfoUnmerged, kLevelInfo, kColourInfo, 0)
ZV_ERRORLOG_MESSAGE(DebugUnmerged, kLevelDebug, kColourDebug, 0)
#undef ZV_ERRORLOG_MESSAGE

void cErrorLog::MessageEx(int level, std::uint32_t colour, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MessageV(level, colour, 0, format, args);
    va_end(args);
}

// The prefix is four characters wide in each case, so texts line up: no repeats gives spaces, 7
// gives "  7 ", and 1234 gives "*34 ", the star marking that only the last two digits are shown.
void cErrorLog::FormatLine(const Entry& entry, char* out, int size) const
{
    if (!showCounts || entry.repeats == 0)
        std::snprintf(out, static_cast<std::size_t>(size), "    %s", entry.text);
    else if (entry.repeats <= kMaxCountShown)
        std::snprintf(out, static_cast<std::size_t>(size), "%3u %s", entry.repeats, entry.text);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "*%02u %s", entry.repeats % 100, entry.text);
}

int cErrorLog::DrawFrom(float y, int maxLines)
{
    if (!enabled_)
        return 0;
    // Messages may arrive from other threads while the lines are drawn.
    const bool locked = lock_.IsInitialised();
    if (locked)
        lock_.Enter();
    int drawn = 0;
    for (int i = 0; i < kEntryCount && drawn < maxLines; ++i) {
        const Entry& e = entries_[(newest_ + i) % kEntryCount];
        if (e.level < minLevel)
            continue;
        // Entries fill without gaps from newest_, so the first empty text ends the list.
        if (e.text[0] == '\0')
            break;
        char line[kTextSize + 8];
        FormatLine(e, line, sizeof(line));
        DebugPrint3DEx(x_, y, lineHeight, e.colour, static_cast<std::uint32_t>(style_), "%s", line);
        y += lineHeight + 2.0f;
        ++drawn;
    }
    if (locked)
        lock_.Leave();
    return drawn;
}

int cErrorLog::Draw()
{
    return fullList ? DrawFrom(kFullListY, kEntryCount) : DrawFrom(y_, maxLines_);
}

void cErrorLog::DumpToFile(HwLogFile file) const
{
    // Unlike drawing, the dump ignores minLevel and writes the full repeat count.
    for (int i = 0; i < kEntryCount; ++i) {
        const Entry& e = entries_[(newest_ + i) % kEntryCount];
        if (e.text[0] != '\0')
            WriteLogLine(file, "%8d %3d %s\n", static_cast<int>(e.time), static_cast<int>(e.repeats), e.text);
    }
}

void cErrorLog::FrameEnd()
{
    if (remaining_ == 0) {
        if (clearWhenHidden)
            Clear();
        return;
    }
    // Draws before counting down, so a timer of 3 gives three drawn frames. The timer also runs
    // while the log is disabled, when Draw returns 0.
    Draw();
    --remaining_;
}
