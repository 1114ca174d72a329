/*
 * Manages the memory block behind the frame profiler and turns its recordings into debug log lines
 * and an on-screen frame span. ProfStartup allocates the block, hands it to the recorders through
 * ProfAttach and resets it; ProfShutdown undoes this in reverse. ProfFrameTick then runs at the
 * frame end: it pushes the current time into a history, draws the span and decides whether
 * ProfLogReadout is due. Tick, span and readout read the shared gProfTimeline pointer and return
 * early while it is null.
 */
#include "debug/Profiler.h"

#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeap.h"
#include "hw/os/HwOs.h"
#include "ui/layout/IdWorkManager.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr float kSpanScale = 0.001f;
constexpr float kFramesPerMs60 = 0.06f;
constexpr float kFramesPerMs30 = 0.03f;
constexpr float kLogPeriodMs = 1000.0f;
constexpr float kSpanX = 1152.0f, kSpanY = 16.0f, kSpanSize = 12.0f;
constexpr std::uint32_t kSpanColour = 0xFFFFFFFFu;

ProfBlock* gBlock = nullptr;
float gLastLog = 0.0f;
// The first tick after start-up logs at once.
bool gLogDue = false;

bool Mode30()
{
    return (AppFlags().load(std::memory_order_relaxed) & GameFlags::kFrameRate30) != 0;
}

const char* SpanFormat()
{
    return Mode30() ? "%1.2f [30]" : "%1.2f [60]";
}

} // namespace

void ProfLogReadout()
{
    if (gProfTimeline == nullptr || gProfMarkTable == nullptr)
        return;
    const ProfTimeline& line = *gProfTimeline;
    const ProfMarkTable& marks = *gProfMarkTable;
    char text[kProfNameSize + 64];
    for (int i = 0; i < kProfMarks; ++i) {
        const std::uint32_t rows = marks.markRows[i];
        // Skips unnamed marks and marks that have not ended. The rows test also keeps the mean
        // below from dividing by zero.
        if (marks.names[i][0] == '\0' || rows == 0 || (marks.markFlags[i] & kProfMarkEnded) == 0)
            continue;
        float sum = 0.0f;
        for (std::uint32_t r = 0; r < rows; ++r)
            sum += marks.markDuration[r][i];
        // Row 0 is printed as the last duration, while the mean covers the rows counted for this
        // mark.
        std::snprintf(text, sizeof text, "[Prof] %s %.2f ms (mean %.2f)", marks.names[i], marks.markDuration[0][i],
                      sum / static_cast<float>(rows));
        HwDebugNotice(text);
    }
    for (int lane = 0; lane < kProfLanes; ++lane) {
        const float total = line.laneTotal[lane].load(std::memory_order_relaxed);
        if (total <= 0.0f)
            continue;
        std::snprintf(text, sizeof text, "[Prof] lane %d %.1f ms", lane, total);
        HwDebugNotice(text);
    }
    char span[32];
    std::snprintf(span, sizeof span, SpanFormat(), ProfGetFrameSpan());
    std::snprintf(text, sizeof text, "[Prof] span %s", span);
    HwDebugNotice(text);
}

int ProfStartup(Hw::cHeap* heap)
{
    // A repeated start-up first releases the earlier block, which would otherwise leak when gBlock
    // is overwritten.
    ProfShutdown();
    void* memory = heap != nullptr ? heap->Alloc(sizeof(ProfBlock), alignof(ProfBlock), Hw::kAllocNormal) : nullptr;
    if (memory == nullptr) {
        HwDebugPrint("[Prof] no room for the profiler's %zu bytes: the profiler stays off\n", sizeof(ProfBlock));
        return 1;
    }
    std::memset(memory, 0, sizeof(ProfBlock));
    gBlock = ::new (memory) ProfBlock();
    gBlock->marks.lock.Init();
    cProfSources sources;
    sources.now = GetElapsedMs;
    sources.skip = &FrameSkipState();
    ProfAttach(gBlock, sources);
    ProfReset();
    gLogDue = true;
    return 1;
}

void ProfShutdown()
{
    if (gBlock == nullptr)
        return;
    // Detach comes first, so the recorders no longer hold the block when its lock is deleted and
    // its memory freed.
    ProfAttach(nullptr, cProfSources{});
    gBlock->marks.lock.Delete();
    gBlock->~ProfBlock();
    Hw::Free(gBlock);
    gBlock = nullptr;
}

void ProfNewFrame()
{
    ProfReset();
}

void ProfResync()
{
    ProfResyncTimes();
}

void ProfFrameTick()
{
    ProfTimeline* line = gProfTimeline;
    if (line == nullptr)
        return;
    // Moves the history one place towards the old end, dropping the oldest start and freeing slot
    // 0 for this frame. The ranges overlap, hence memmove.
    std::memmove(line->frameStart + 1, line->frameStart, sizeof(float) * (kProfFrameStarts - 1));
    const float now = ProfNow();
    line->frameStart[0] = now;
    DebugPrint3DEx(kSpanX, kSpanY, kSpanSize, kSpanColour, 1, SpanFormat(), ProfGetFrameSpan());
    // gLogDue stays set while the setting is off, so the first tick that finds it on logs without
    // waiting out the period.
    if (!HwDebugToolOn(kDebugToolProfile) || (!gLogDue && now - gLastLog < kLogPeriodMs))
        return;
    gLastLog = now;
    gLogDue = false;
    ProfLogReadout();
}

float ProfGetFrameSpan()
{
    const ProfTimeline* line = gProfTimeline;
    if (line == nullptr)
        return 0.0f;
    // The times are in milliseconds, so the scale gives seconds: 59 intervals of 16.67 ms read as
    // about 0.98.
    return (line->frameStart[0] - line->frameStart[kProfFrameStarts - 1]) * kSpanScale;
}

float ProfMsToFrames(const float* begin, const float* end)
{
    const float b = begin != nullptr ? *begin : 0.0f;
    const float e = end != nullptr ? *end : 0.0f;
    if (b == 0.0f && e == 0.0f)
        return 0.0f;
    // For example, 50 ms is 3 frames at 0.06 and 1.5 frames at 0.03. A missing pointer counts as
    // time 0.
    return (e - b) * (Mode30() ? kFramesPerMs30 : kFramesPerMs60);
}

void DebugTextFlip() {}

int DebugPageStartup()
{
    IdWorkManager::SetDebugPageQuery(GetDebugPage);
    return 1;
}

void DebugPageEnd()
{
    IdWorkManager::SetDebugPageQuery(nullptr);
}

int GetDebugPage()
{
    return 0;
}
