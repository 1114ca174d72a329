/*
 * Turns a screen id into a new screen object or into its timeline data, both driven by one
 * constant table. Create and OpenTimeline each go through FindRow, which scans the rows in order
 * and falls back to the last one, so the class and the timeline for an id come from the same row.
 * Nothing here changes after compilation: the table is constexpr and the functions keep no state
 * between calls. The caller supplies the heap and receives the object.
 */
#include "ui/screen/HudScreenTable.h"

#include "ui/screen/HudScreenClasses.h"

#include <cstdio>

namespace {

// A creator: one zero-filled object of the class from the heap (32-byte
// aligned), or null.
template <typename T>
cHudScreen* MakeHudScreen(Hw::cHeap* heap)
{
    // The derived pointer converts to cHudScreen* here, which needs the full class definitions
    // from HudScreenClasses.h. Each instantiation has the same signature, so its address fits the
    // table's create column.
    return Hw::NewZeroed<T>(heap);
}

// The last row doubles as the fallback for unknown ids, so new rows go above it. The array length
// is fixed by kRows: an extra row without raising kRows does not compile, while raising kRows
// without adding a row leaves a zero-filled last row whose null creator FindRow would hand out.
// Classes and timeline names may repeat: 0x60501000 to 0x60505000 are five ids with one class and
// one timeline.
constexpr HudScreenTable::cRow kHudScreenRows[HudScreenTable::kRows] = {
    {0x00000000u, MakeHudScreen<cHudScreen>, "core000"},
    {0x00007000u, MakeHudScreen<cHudScreenCore007>, "core007"},
    {0x00050000u, MakeHudScreen<cHudScreenCore007>, "core050"},
    {0x00101000u, MakeHudScreen<cHudScreenCore101>, "core101"},
    {0x00306000u, MakeHudScreen<cHudScreenCore306>, "core306"},
    {0x10000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0x20000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0x30000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0x40000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0x50000000u, MakeHudScreen<cHudScreenResult000>, "result000"},
    {0x50010000u, MakeHudScreen<cHudScreenResult010>, "result010"},
    {0x50300000u, MakeHudScreen<cHudScreenResult300>, "result300"},
    {0x50301000u, MakeHudScreen<cHudScreenResult300>, "result301"},
    {0x50302000u, MakeHudScreen<cHudScreenResult300>, "result302"},
    {0x50500000u, MakeHudScreen<cHudScreenResult500>, "result500"},
    {0x50800000u, MakeHudScreen<cHudScreenResult800>, "result800"},
    {0x50890000u, MakeHudScreen<cHudScreen>, "result890"},
    {0x50900000u, MakeHudScreen<cHudScreenResult900>, "result900"},
    {0x50910000u, MakeHudScreen<cHudScreenResult910>, "result910"},
    {0x50990000u, MakeHudScreen<cHudScreenResult990>, "result990"},
    {0x60000000u, MakeHudScreen<cHudScreen>, "subscr000"},
    {0x60003000u, MakeHudScreen<cHudScreenSubscr003>, "subscr003"},
    {0x60005000u, MakeHudScreen<cHudScreenSubscr005>, "subscr005"},
    {0x60006000u, MakeHudScreen<cHudScreenSubscr005>, "subscr006"},
    {0x60010000u, MakeHudScreen<cHudScreenSubscr010>, "subscr010"},
    {0x60015000u, MakeHudScreen<cHudScreenSubscr015>, "subscr015"},
    {0x60016000u, MakeHudScreen<cHudScreenSubscr015>, "subscr016"},
    {0x60020000u, MakeHudScreen<cHudScreenSubscr020>, "subscr020"},
    {0x60021000u, MakeHudScreen<cHudScreenSubscr021>, "subscr021"},
    {0x60022000u, MakeHudScreen<cHudScreen>, "subscr022"},
    {0x60023000u, MakeHudScreen<cHudScreenSubscr023>, "subscr023"},
    {0x60024000u, MakeHudScreen<cHudScreenSubscr024>, "subscr024"},
    {0x60030000u, MakeHudScreen<cHudScreenSubscr030>, "subscr030"},
    {0x60031000u, MakeHudScreen<cHudScreenSubscr031>, "subscr031"},
    {0x60032000u, MakeHudScreen<cHudScreenSubscr031>, "subscr032"},
    {0x60035000u, MakeHudScreen<cHudScreen>, "subscr035"},
    {0x60036000u, MakeHudScreen<cHudScreen>, "subscr036"},
    {0x60037000u, MakeHudScreen<cHudScreen>, "subscr037"},
    {0x60038000u, MakeHudScreen<cHudScreenSubscr038>, "subscr038"},
    {0x60039000u, MakeHudScreen<cHudScreenSubscr039>, "subscr039"},
    {0x60040000u, MakeHudScreen<cHudScreenSubscr040>, "subscr040"},
    {0x60050000u, MakeHudScreen<cHudScreenSubscr050>, "subscr050"},
    {0x60051000u, MakeHudScreen<cHudScreen>, "subscr051"},
    {0x60052000u, MakeHudScreen<cHudScreenSubscr052>, "subscr052"},
    {0x60053000u, MakeHudScreen<cHudScreenSubscr053>, "subscr053"},
    {0x60080000u, MakeHudScreen<cHudScreenSubscr080>, "subscr080"},
    {0x60085000u, MakeHudScreen<cHudScreenSubscr085>, "subscr085"},
    {0x60086000u, MakeHudScreen<cHudScreenSubscr086>, "subscr086"},
    {0x60087000u, MakeHudScreen<cHudScreenSubscr087>, "subscr087"},
    {0x60088000u, MakeHudScreen<cHudScreenSubscr088>, "subscr088"},
    {0x60089000u, MakeHudScreen<cHudScreenSubscr089>, "subscr089"},
    {0x60090000u, MakeHudScreen<cHudScreenSubscr030>, "subscr090"},
    {0x60100000u, MakeHudScreen<cHudScreenSubscr100>, "subscr100"},
    {0x60500000u, MakeHudScreen<cHudScreenSubscr500>, "subscr500"},
    {0x60501000u, MakeHudScreen<cHudScreenSubscr501>, "subscr501"},
    {0x60502000u, MakeHudScreen<cHudScreenSubscr501>, "subscr501"},
    {0x60503000u, MakeHudScreen<cHudScreenSubscr501>, "subscr501"},
    {0x60504000u, MakeHudScreen<cHudScreenSubscr501>, "subscr501"},
    {0x60505000u, MakeHudScreen<cHudScreenSubscr501>, "subscr501"},
    {0x60506000u, MakeHudScreen<cHudScreenSubscr506>, "subscr506"},
    {0x60890000u, MakeHudScreen<cHudScreenSubscr890>, "subscr890"},
    {0x60900000u, MakeHudScreen<cHudScreen>, "subscr900"},
    {0x70000000u, MakeHudScreen<cHudScreenChapter000>, "chapter000"},
    {0x70100000u, MakeHudScreen<cHudScreenChapter000>, "chapter100"},
    {0x70110000u, MakeHudScreen<cHudScreen>, "chapter110"},
    {0x70700000u, MakeHudScreen<cHudScreenChapter700>, "chapter700"},
    {0x80000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0x80900000u, MakeHudScreen<cHudScreenTutorial900>, "tutorial900"},
    {0x90000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0xA0000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0xA0001000u, MakeHudScreen<cHudScreenTitle001>, "title001"},
    {0xA0002000u, MakeHudScreen<cHudScreenTitle001>, "title002"},
    {0xA0003000u, MakeHudScreen<cHudScreenTitle001>, "title003"},
    {0xA0100000u, MakeHudScreen<cHudScreenTitle100>, "title100"},
    {0xA0101000u, MakeHudScreen<cHudScreen>, "title101"},
    {0xA0210000u, MakeHudScreen<cHudScreenTitle210>, "title210"},
    {0xA0900000u, MakeHudScreen<cHudScreenTitle900>, "title900"},
    {0xB0000000u, MakeHudScreen<cHudScreen>, nullptr},
    {0xB0100000u, MakeHudScreen<cHudScreenSave100>, "save100"},
};

} // namespace

namespace HudScreenTable {

// Gives a valid row for whatever id is passed, so callers need no null test, but they can't tell a
// fallback from a match except by comparing row.id. For example 0x60007000 has no row and yields
// the 0xB0100000 row. The reference points into the constant table and stays valid for the whole
// run.
const cRow& FindRow(std::uint32_t screenId)
{
    // The first match wins, so a second row with the same id would never be reached.
    for (const cRow& row : kHudScreenRows)
        if (row.id == screenId)
            return row;
    return kHudScreenRows[kRows - 1];
}

// The array has no end marker; a caller walking it must stop after kRows entries.
const cRow* Rows()
{
    return kHudScreenRows;
}

// The creator receives only the heap, not the id. Ids that share a class therefore get identical
// objects here, and whatever tells them apart has to be set by the caller.
cHudScreen* Create(std::uint32_t screenId, Hw::cHeap* heap)
{
    return FindRow(screenId).create(heap);
}

const void* OpenTimeline(std::uint32_t screenId, std::uint32_t* size)
{
    const cRow& row = FindRow(screenId);
    // The size is cleared before the early return below, so a row without a name reports 0. The
    // caller may pass null when it doesn't need the size.
    if (size != nullptr)
        *size = 0;
    // This test must come before the formatting, because passing null for %s is undefined
    // behaviour.
    if (row.name == nullptr)
        return nullptr;
    char path[kPathSize];
    // 0x60502000 becomes "hudtl.dat\subscr501.htl". The longest name, "tutorial900", makes 25
    // characters plus the terminator, well within the 64 bytes; a longer name would be cut off,
    // not written past the buffer.
    std::snprintf(path, sizeof(path), kPathFormat, row.name);
    return FindFile(path, size);
}

} // namespace HudScreenTable
