/*
 * Turns the shared menu input words into decide and cancel answers, cue sounds and cursor moves. A
 * cursor moves either through a grid worked out from its index or through a table that names each
 * row's neighbours. Both movers write the new position through the caller's pointer, play the cue
 * only if the position changed, and return whether a direction was input, which is not the same as
 * having moved.
 */
#include "ui/layout/HudMenuCursor.h"

#include "sound/SoundApi.h"
#include "ui/element/HudMenuInput.h"

namespace {

constexpr const char* kHudCueBank = "core";
// Steps through stop-0 rows end after this many, so a cycle cannot hang.
constexpr int kHudLinkStepLimit = 4096;

using namespace HudMenuInput;

// A fresh press and an auto-repeat count alike.
bool HudDirection(std::uint32_t pressed, std::uint32_t repeat)
{
    return (HudMenuDirection & (pressed | repeat)) != 0;
}

enum eHudLinkWay { kWayRight, kWayLeft, kWayUp, kWayDown };

std::int32_t HudNeighbour(const HudLinkRow& row, eHudLinkWay way)
{
    switch (way) {
    case kWayRight: return row.right;
    case kWayLeft: return row.left;
    case kWayUp: return row.up;
    default: return row.down;
    }
}

// From n: its neighbour m; on from m while n's row has stop 0.
std::int32_t HudLinkStep(std::int32_t n, const HudLinkRow* table, eHudLinkWay way)
{
    // The row being left decides whether to go on. If A has stop 0, its right neighbour B has stop
    // 1 and C follows B, moving right from A lands on C. A missing row or neighbour ends the walk
    // at the last id reached.
    for (int steps = 0; steps < kHudLinkStepLimit; ++steps) {
        const HudLinkRow* row = HudFindLinkRow(n, table);
        if (row == nullptr)
            return n;
        const std::int32_t m = HudNeighbour(*row, way);
        if (m == kHudLinkNone)
            return n;
        if (row->stop != 0)
            return m;
        n = m;
    }
    return n;
}

} // namespace

int HudIsDecideTriggered()
{
    return (HudMenuTrigger & kDecide) != 0 ? 1 : 0;
}

int HudIsCancelTriggered()
{
    return (HudMenuTrigger & (kCancelA | kCancelB)) != 0 ? 1 : 0;
}

int HudIsAltDecideTriggered()
{
    return (HudMenuTrigger & kAltDecide) != 0 ? 1 : 0;
}

std::uint32_t HudPlaySe(std::int32_t cue)
{
    return SoundPlaySe(kHudCueBank, cue);
}

std::uint32_t HudPlayDecideSe()
{
    return HudPlaySe(kHudCueDecide);
}

std::uint32_t HudPlayCursorSe()
{
    return HudPlaySe(kHudCueCursor);
}

std::uint32_t HudPlayCancelSe()
{
    return HudPlaySe(kHudCueCancel);
}

std::uint32_t HudPlayOpenSe()
{
    return HudPlaySe(kHudCueOpen);
}

// Here last is the index of the final item, so the bottom row may be partly filled.
int HudMoveGridCursor(std::int32_t* cursor, std::int32_t last, std::int32_t columns, std::int32_t rows,
                      std::int32_t cue)
{
    if (cursor == nullptr)
        return 0;
    const bool left = HudDirection(kLeft, kLeftRepeat), right = HudDirection(kRight, kRightRepeat);
    const bool up = HudDirection(kUp, kUpRepeat), down = HudDirection(kDown, kDownRepeat);
    const bool any = left || right || up || down;
    // No columns, rows or items: nothing to move through.
    if (columns <= 0 || rows <= 0 || last < 0)
        return any ? 1 : 0;
    const std::int32_t c0 = *cursor;
    // s is the first index of the cursor's row, k its column and bottom that column's lowest cell.
    // With 3 columns, 3 rows and cursor 4 they are 3, 1 and 7.
    const std::int32_t s = (c0 / columns) * columns;
    const std::int32_t k = c0 % columns;
    const std::int32_t bottom = (rows - 1) * columns + k;
    std::int32_t c = c0;
    // The "while above last" walks end after one lap of the row or column.
    if (left)
        for (std::int32_t n = 0; n < columns; ++n) {
            // With 3 columns and last 4, left from 3 wraps to 5, which is empty, and walks on to
            // 4.
            c = c - 1 < s ? s + columns - 1 : c - 1;
            if (c <= last)
                break;
        }
    if (right) {
        ++c;
        // Right wraps to the start of the row at the row's end or past the last item: with last 4,
        // it goes from 4 to 3.
        if (c > s + columns - 1 || c > last)
            c = s;
    }
    if (up)
        for (std::int32_t n = 0; n < rows; ++n) {
            // With 3 columns, 3 rows and last 7, up from 2 wraps to 8, which is empty, and settles
            // on 5. Down from 5 wraps back to 2.
            c = c - columns < k ? bottom : c - columns;
            if (c <= last)
                break;
        }
    if (down) {
        c += columns;
        if (c > bottom || c > last)
            c = k;
    }
    *cursor = c;
    if (any && c != c0)
        HudPlaySe(cue);
    return any ? 1 : 0;
}

int HudMoveLinkCursor(std::int32_t* cursor, const HudLinkRow* table, std::int32_t cue)
{
    if (cursor == nullptr)
        return 0;
    static constexpr struct {
        std::uint32_t pressed, repeat;
        eHudLinkWay way;
    } kWays[] = {{kLeft, kLeftRepeat, kWayLeft},
                 {kRight, kRightRepeat, kWayRight},
                 {kUp, kUpRepeat, kWayUp},
                 {kDown, kDownRepeat, kWayDown}};
    const std::int32_t start = *cursor;
    bool any = false;
    for (const auto& w : kWays) {
        if (!HudDirection(w.pressed, w.repeat))
            continue;
        any = true;
        // Looked up from the cursor as already moved, so two directions in one frame are applied
        // one after the other.
        const HudLinkRow* row = HudFindLinkRow(*cursor, table);
        if (row == nullptr)
            continue;
        std::int32_t n = HudNeighbour(*row, w.way);
        if (n == kHudLinkNone)
            continue;
        // A non-zero stop on the starting row limits the move to one neighbour.
        if (row->stop == 0)
            n = HudLinkStep(n, table, w.way);
        *cursor = n;
    }
    if (any && *cursor != start)
        HudPlaySe(cue);
    return any ? 1 : 0;
}

// Scans from the front, so the first of two equal ids wins. The table must end with a row whose id
// is kHudLinkEnd, or the scan runs past it.
const HudLinkRow* HudFindLinkRow(std::int32_t id, const HudLinkRow* table)
{
    if (table == nullptr)
        return nullptr;
    for (const HudLinkRow* r = table; r->id != kHudLinkEnd; ++r)
        if (r->id == id)
            return r;
    return nullptr;
}

// Draws nothing; the geometry is ignored and the colour is handed back.
std::uint32_t HudDebugBox(float, float, float, float, std::uint32_t colour)
{
    return colour;
}

void HudDebugMenuBox(int, int, float, float, float, float, std::uint32_t) {}
