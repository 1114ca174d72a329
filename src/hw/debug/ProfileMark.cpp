/*
 * Records named marks and lane bars into the block given to ProfAttach, with the times taken from
 * that call's clock. ProfReset opens a frame: it sets the shared time base, makes newly registered
 * names current and samples the enabled flag. ProfBeginEnabled and ProfEndEnabled then find a
 * name's slot through a hash index; an unknown name goes to a pending table instead, so it is
 * registered in one frame and recorded from the next. ProfBar needs no name: it claims the next
 * bar index and measures from the last time stored for its lane.
 */
#include "hw/debug/ProfileMark.h"

#include "hw/debug/HwDebug.h"

#include <cstring>

namespace {

// ProfBegin and ProfEnd load through gProfMarksEnabled without a null test, so a detached profiler
// needs a real flag that reads 0.
const std::atomic<std::uint32_t> kMarksOff{0};

} // namespace

ProfTimeline* gProfTimeline = nullptr;
ProfMarkTable* gProfMarkTable = nullptr;
const std::atomic<std::uint32_t>* gProfMarksEnabled = &kMarksOff;

namespace {

constexpr int kSwitchProfile = 4;
constexpr int kSwitchProfileAlt = 28;
constexpr std::size_t kNameChars = kProfNameSize - 1;
constexpr std::uint64_t kHashBasis = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

cProfSources gSources;
const Hw::cFrameSkipState kNoSkip{};

struct cNameKey {
    std::uint64_t hash;
    std::uint32_t length;
};

// The first 1,023 characters, eight at a time.
cNameKey KeyOf(const char* name)
{
    // Longer names are cut here, and SameName compares the same 1,023 characters, so registration
    // and lookup agree on which names are equal.
    const std::size_t n = strnlen(name, kNameChars);
    std::uint64_t h = kHashBasis ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, name + i, sizeof w);
        h = (h ^ w) * kHashPrime;
        // Multiplication carries only upwards; the shift brings high bits back down. The last fold
        // does it again because IndexStart keeps just the low 7 bits.
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(name[i])) * kHashPrime;
    return {h ^ (h >> 32), static_cast<std::uint32_t>(n)};
}

int IndexStart(std::uint64_t hash)
{
    return static_cast<int>(hash & (ProfMarkTable::kIndexSize - 1));
}

int FindMark(const ProfMarkTable& t, const char* name)
{
    const cNameKey key = KeyOf(name);
    // Linear probing that wraps from index 127 to 0. At most 64 of the 128 entries are filled, so
    // an unknown name meets an empty one.
    for (int i = IndexStart(key.hash), probes = 0; probes < ProfMarkTable::kIndexSize;
         i = (i + 1) & (ProfMarkTable::kIndexSize - 1), ++probes) {
        const int entry = t.nameIndex[i];
        if (entry == 0)
            return -1;
        // The index stores slot + 1 because 0 marks an empty entry: slot 0 is stored as 1, slot 63
        // as 64.
        const int slot = entry - 1;
        if (t.nameHash[slot] == key.hash && t.nameLength[slot] == key.length &&
            std::memcmp(t.names[slot], name, key.length) == 0)
            return slot;
    }
    return -1;
}

bool SameName(const char* stored, const char* name)
{
    return std::strncmp(stored, name, kNameChars) == 0;
}

// The lookup keys of the current names (names are unique: a registration
// refuses a name already pending).
void IndexNames(ProfMarkTable& t)
{
    std::memset(t.nameIndex, 0, sizeof t.nameIndex);
    for (int slot = 0; slot < kProfMarks; ++slot) {
        const cNameKey key = KeyOf(t.names[slot]);
        t.nameHash[slot] = key.hash;
        t.nameLength[slot] = key.length;
        // Free slots stay out of the index, so FindMark cannot return one.
        if (key.length == 0)
            continue;
        int i = IndexStart(key.hash);
        while (t.nameIndex[i] != 0)
            i = (i + 1) & (ProfMarkTable::kIndexSize - 1);
        t.nameIndex[i] = static_cast<std::uint8_t>(slot + 1);
    }
}

// The first registration of a name goes to the pending table; it becomes
// current at the next reset.
void Register(ProfMarkTable& t, const char* name, std::uint32_t colour)
{
    if (t.pendingCount.load(std::memory_order_acquire) >= static_cast<std::uint32_t>(kProfMarks))
        return;
    // Two threads can miss the same name at once. The scan under the lock lets the second find the
    // first one's entry and leave. Slots fill in order, so reaching an empty one proves the name
    // is not pending.
    HwLockGuard hold(t.lock);
    for (int i = 0; i < kProfMarks; ++i) {
        char* slot = t.pendingNames[i];
        if (slot[0] == '\0') {
            std::strncpy(slot, name, kNameChars);
            slot[kNameChars] = '\0';
            t.markColour[i] = colour;
            t.namesChanged.store(1, std::memory_order_release);
            t.pendingCount.fetch_add(1, std::memory_order_release);
            return;
        }
        if (SameName(slot, name))
            return;
    }
}

const Hw::cFrameSkipState& Skip()
{
    return gSources.skip != nullptr ? *gSources.skip : kNoSkip;
}

} // namespace

// The block is neither copied nor freed here, and the three globals point into it, so detach with
// null before releasing it.
void ProfAttach(ProfBlock* block, const cProfSources& sources)
{
    gSources = block != nullptr ? sources : cProfSources{};
    gProfTimeline = block != nullptr ? &block->timeline : nullptr;
    gProfMarkTable = block != nullptr ? &block->marks : nullptr;
    gProfMarksEnabled = block != nullptr ? &block->marks.enabled : &kMarksOff;
}

float ProfNow()
{
    return gSources.now != nullptr ? gSources.now() : 0.0f;
}

void ProfReset()
{
    ProfTimeline* line = gProfTimeline;
    ProfMarkTable* marks = gProfMarkTable;
    if (line == nullptr || marks == nullptr)
        return;
    // One reading serves the frame base and the lanes, so the first bar on each lane starts at the
    // frame base.
    const float now = ProfNow();
    line->barCount.store(0, std::memory_order_relaxed);
    marks->frameBase = now;
    for (int lane = 0; lane < kProfLanes; ++lane) {
        line->laneLast[lane].store(now, std::memory_order_relaxed);
        line->laneTotal[lane].store(0.0f, std::memory_order_relaxed);
        for (std::atomic<float>& column : line->laneHistory[lane])
            column.store(0.0f, std::memory_order_relaxed);
    }
    if (marks->namesChanged.load(std::memory_order_acquire) == 1) {
        // The lock only keeps out a registration from a thread the frame
        // did not join; the current table is read without it.
        HwLockGuard hold(marks->lock);
        // Pending names are only appended, so a name keeps its slot number across this copy and
        // its durations and colour still belong to it.
        std::memcpy(marks->names, marks->pendingNames, sizeof marks->names);
        IndexNames(*marks);
        // Cleared while the lock is held: a registration is either in the copy above or raises the
        // flag again afterwards.
        marks->namesChanged.store(0, std::memory_order_relaxed);
    }
    std::memset(marks->markFlags, 0, sizeof marks->markFlags);
    const bool on = DebugSwitchQuery(kSwitchProfile) != 0 || DebugSwitchQuery(kSwitchProfileAlt) != 0 ||
                    HwDebugToolOn(kDebugToolProfile);
    marks->enabled.store(on ? 1u : 0u, std::memory_order_relaxed);
}

// Call this with no mark open, since begin and end are relative to the base. With base 0, a begin
// at 10, a resync at 12 and an end at 15 would give 3 - 10 = -7.
void ProfResyncTimes()
{
    ProfTimeline* line = gProfTimeline;
    ProfMarkTable* marks = gProfMarkTable;
    if (line == nullptr || marks == nullptr)
        return;
    const float now = ProfNow();
    marks->frameBase = now;
    for (std::atomic<float>& last : line->laneLast)
        last.store(now, std::memory_order_relaxed);
}

std::uint32_t ProfBeginEnabled(const char* name, std::uint32_t colour)
{
    ProfMarkTable* t = gProfMarkTable;
    if (t == nullptr || name == nullptr || name[0] == '\0' || t->enabled.load(std::memory_order_relaxed) == 0)
        return 0;
    const int slot = FindMark(*t, name);
    if (slot < 0) {
        Register(*t, name, colour);
        return 0;
    }
    t->markFlags[slot] |= kProfMarkBegun;
    t->markBegin[slot] = ProfNow() - t->frameBase;
    t->markColour[slot] = colour;
    return colour;
}

void ProfEndEnabled(const char* name)
{
    ProfMarkTable* t = gProfMarkTable;
    if (t == nullptr || name == nullptr || name[0] == '\0' || t->enabled.load(std::memory_order_relaxed) == 0)
        return;
    const int slot = FindMark(*t, name);
    if (slot < 0)
        return;
    t->markFlags[slot] |= kProfMarkEnded;
    // Shifts from the oldest row down; the other direction would copy row 0 into every row. The
    // duration in row 29 drops out.
    for (int row = kProfMarkHistory - 1; row > 0; --row)
        t->markDuration[row][slot] = t->markDuration[row - 1][slot];
    t->markEnd[slot] = ProfNow() - t->frameBase;
    // With base 100, a begin at 105 and an end at 112 store 5 and 12, so the duration is 7.
    t->markDuration[0][slot] = t->markEnd[slot] - t->markBegin[slot];
    if (t->markRows[slot] < static_cast<std::uint32_t>(kProfMarkHistory))
        ++t->markRows[slot];
}

void ProfBar(std::uint32_t colour, int lane, std::uint32_t value)
{
    ProfTimeline* line = gProfTimeline;
    if (line == nullptr || lane < 0 || lane >= kProfLanes)
        return;
    // Claim the index first: a bar past the 400th is never written, and
    // the count never passes 400.
    std::uint32_t index = line->barCount.load(std::memory_order_relaxed);
    do {
        // A failed exchange reloads index with the current count, so the limit has to be tested
        // again on each try.
        if (index >= static_cast<std::uint32_t>(kProfBars))
            return;
    } while (!line->barCount.compare_exchange_weak(index, index + 1, std::memory_order_relaxed));
    const float now = ProfNow();
    // Reads the lane's last time and replaces it in one step, so the next bar starts where this
    // one ends: last 100, now 103.5 gives 3.5.
    const float duration = now - line->laneLast[lane].exchange(now, std::memory_order_relaxed);
    line->barDuration[index] = duration;
    line->laneTotal[lane].fetch_add(duration, std::memory_order_relaxed);
    const Hw::cFrameSkipState& skip = Skip();
    // Runs of 60 or more skipped frames have no history column; their time still counts in
    // laneTotal.
    if (skip.skipCount >= 0 && skip.skipCount < kProfLaneHistory)
        line->laneHistory[lane][skip.skipCount].fetch_add(duration, std::memory_order_relaxed);
    // Only the alpha changes on a skipped frame: 0x80FF0000 is stored as 0x20FF0000.
    std::uint32_t alpha = colour >> 24;
    if (skip.skipDraw == 1)
        alpha >>= 2;
    line->barColour[index] = alpha << 24 | (colour & 0x00FFFFFFu);
    line->barValue[index] = value;
    line->barLane[index] = static_cast<std::uint32_t>(lane);
}

int ProfFindMark(const char* name)
{
    return gProfMarkTable != nullptr && name != nullptr ? FindMark(*gProfMarkTable, name) : -1;
}
