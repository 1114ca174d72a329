/*
 * Maps a view number to the object, packs, light and filter that the viewer needs, and tells which
 * light numbers have a file. Lookups go through the rows lent by SetExtraRows first and the
 * constant table second. Both are short linear searches where the first match wins.
 */
#include "event/figure/FigureViewTable.h"

#include <iterator>

namespace {

// Marks an unused pack slot; users of a row must skip such slots rather than request them.
constexpr std::int32_t kNone = -1;

// Our demo rows; the figure classes bring theirs.
constexpr FigureViewRow kFigureViewRows[] = {
    {0x000, 0xa1200, {{0xa1200, 0}, {0xa1210, 0}, {kNone, 0}}, 0x000, 0, "trophy"},
    {0x001, 0xa1201, {{0xa1201, 0}, {0xa1210, 0}, {kNone, 0}}, 0x000, 1, "trophy 2"},
    {0x113, 0xa1200, {{0xa1200, 0}, {0xa1210, 0}, {kNone, 0}}, 0x113, 0, "trophy, shared light"},
    {0x300, 0xa1000, {{0xa1000, 0}, {kNone, 0}, {kNone, 0}}, 0x300, 2, "display"},
    {0x500, 0xa0500, {{0x20000, 0}, {0x2000e, 0}, {kNone, 0}}, 0x500, 0, "soldier"},
    {0x508, 0xa0508, {{0x20030, 0}, {0x30200, 0}, {kNone, 0}}, 0x508, 0, "crawler"},
    {0x509, 0xa0509, {{0x20013, 0}, {0x30200, 0}, {kNone, 0}}, 0x509, 0, "drone"},
    {0x518, 0xa0518, {{0x20090, 0}, {kNone, 0}, {kNone, 0}}, 0x518, 0, "ring"},
    {0xf00, 0xa0000, {{0x10000, 0}, {0x30000, 0}, {kNone, 0}}, 0x000, 0, "player"},
    {0xf01, 0xa0001, {{0x10030, 0}, {0x30030, 0}, {0x30000, 0}}, 0x000, 0, "player outfit"},
    {0x400, 0xa0400, {{0x10001, 0}, {kNone, 0}, {kNone, 0}}, 0x000, 0, "body form"},
};

// Both ends are inclusive, so a single number is written with first equal to last.
struct LightRange {
    std::int32_t first;
    std::int32_t last;
};

// The light numbers with a file of their own.
constexpr LightRange kLightFiles[] = {{0x000, 0x017}, {0x100, 0x112}, {0x200, 0x204}, {0x300, 0x30b},
                                      {0x400, 0x405}, {0x500, 0x522}, {0x524, 0x524}, {0x527, 0x527},
                                      {0x600, 0x60a}, {0x700, 0x710}};

// Borrowed, not copied: the caller's array must stay alive until other rows or null are set.
const FigureViewRow* gExtraViewRows = nullptr;
std::size_t gExtraViewCount = 0;

} // namespace

namespace FigureViewTable {

void SetExtraRows(const FigureViewRow* rows, std::size_t count)
{
    gExtraViewRows = rows;
    // A null array forces the count to 0, so Find never reads through the null pointer whatever
    // count was passed.
    gExtraViewCount = rows != nullptr ? count : 0;
}

const FigureViewRow* Find(std::int32_t view)
{
    // An extra row with the number of a built-in one, say 0x300, hides the built-in row.
    for (std::size_t i = 0; i < gExtraViewCount; ++i)
        if (gExtraViewRows[i].view == view)
            return &gExtraViewRows[i];
    for (const FigureViewRow& row : kFigureViewRows)
        if (row.view == view)
            return &row;
    return nullptr;
}

const FigureViewRow* Rows(std::size_t* count)
{
    // Covers the built-in table alone, without the extra rows. The count is optional.
    if (count != nullptr)
        *count = std::size(kFigureViewRows);
    return kFigureViewRows;
}

int HasLightFile(std::int32_t light)
{
    // 0x522 and 0x524 each fall in a range, while 0x523 lies between two and gives 0.
    for (const LightRange& r : kLightFiles)
        if (light >= r.first && light <= r.last)
            return 1;
    return 0;
}

} // namespace FigureViewTable
