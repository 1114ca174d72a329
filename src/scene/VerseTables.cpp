#include "scene/VerseTables.h"

#include <atomic>

namespace {

// The verse rows of the chapters are not known yet: every chapter's list is
// empty until they are.
constexpr VerseRow kNoVerses[] = {{0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {0, 0, 0}, 0}};

// Our own row: the extra chapter's first arena challenge, set 0 of room
// 0xb00 (its limits keyed by group 0 of the room's "brt"), verse 1 in
// both classes. The arena's script starts it, has it graded when the
// wave is won and closes it when the result is asked for.
constexpr VerseRow kArenaVerses[] = {
    {0, 0, 0xb00, {1, 1}, 1, 4, 4, 0, 0, {0, 0, 0}, 0},
    {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {0, 0, 0}, 0},
};

constexpr ChapterVerseRow ChapterVerseTable[] = {
    {1, kNoVerses, 0},      {2, kNoVerses, 0},  {3, kNoVerses, 0},  {4, kNoVerses, 0},      {5, kNoVerses, 10000},
    {6, kNoVerses, 0},      {7, kNoVerses, 0},  {8, kNoVerses, 10000}, {9, kNoVerses, 0},   {10, kNoVerses, 0},
    {11, kNoVerses, 0},     {12, kNoVerses, 20000}, {13, kNoVerses, 0}, {14, kNoVerses, 25000}, {15, kNoVerses, 0},
    {16, kNoVerses, 0},     {17, kNoVerses, 30000}, {18, kNoVerses, 0}, {19, kArenaVerses, 0}, {-1, nullptr, 0},
};

constexpr cVerseTables kGameTables = {ChapterVerseTable, kNoVerses};

std::atomic<const cVerseTables*> gInstalled{nullptr};

} // namespace

const cVerseTables& VerseTables()
{
    const cVerseTables* t = gInstalled.load(std::memory_order_acquire);
    return t != nullptr ? *t : kGameTables;
}

void SetVerseTables(const cVerseTables* tables)
{
    gInstalled.store(tables, std::memory_order_release);
}
