// The screens' menu input queries and cursor moves over the input mapper's
// menu words (held, pressed, repeat). Gated ones answer 0 while the
// screen's input is disabled.

#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "ui/screen/cHudScreen.h"

namespace {

constexpr std::uint32_t kLeft = 0x1, kRight = 0x2, kDown = 0x4, kUp = 0x8;
// The second set orders up and down the other way round: kDown shifted left by 16 is 0x40000,
// which is kUp2, so these bits can't be derived from the first set by a shift.
constexpr std::uint32_t kLeft2 = 0x10000, kRight2 = 0x20000, kDown2 = 0x80000, kUp2 = 0x40000;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kCancel2 = 0x40;
constexpr int kRepeatKeyLeft = 191, kRepeatKeyRight = 192;
constexpr int kRepeatButtonLeft = 35, kRepeatButtonRight = 36;

// Hands out the mapper's own record by reference, so the bits RepeatKeysLeftRight adds are seen by
// queries made after it in the same step.
const Hw::cPadState& MenuWords()
{
    return gInputMapper.recordB;
}

int Bits(std::uint32_t word, std::uint32_t first, std::uint32_t second, int alsoSecond)
{
    // With word 0x40, first 0x20 and second 0x40, alsoSecond 0 gives 0 and alsoSecond 1 gives 1.
    return (word & (alsoSecond != 0 ? first | second : first)) != 0 ? 1 : 0;
}

struct cScreenMoves {
    bool left, right, up, down;
    bool Any() const { return left || right || up || down; }
};

cScreenMoves RepeatMoves()
{
    // Only the first set of direction bits moves a cursor; the second set reaches callers through
    // the queries that take alsoSecond.
    const std::uint32_t r = MenuWords().repeat;
    return {(r & kLeft) != 0, (r & kRight) != 0, (r & kUp) != 0, (r & kDown) != 0};
}

// The index into 0..count-1; false for a grid without items, columns or
// rows, where no move is made.
bool ScreenClampIndex(int* index, int count, int columns, int rows)
{
    // Refusing these grids leaves the index unwritten and keeps the callers' divisions and
    // remainders by columns away from zero.
    if (index == nullptr || count <= 0 || columns <= 0 || rows <= 0)
        return false;
    if (*index >= count)
        *index = count - 1;
    if (*index < 0)
        *index = 0;
    return true;
}

// The held moves of an enabled screen over its clamped index; false when
// nothing can move (input off, an empty grid, no move held).
bool MoveStart(int enabled, int* index, int count, int columns, int rows, cScreenMoves* m)
{
    // The clamp runs before the moves are read, so on an enabled screen an index left over from a
    // longer list is pulled into range even when no move is held.
    if (enabled == 0 || !ScreenClampIndex(index, count, columns, rows))
        return false;
    *m = RepeatMoves();
    return m->Any();
}

bool MaskBit(const std::uint32_t* mask, int i)
{
    // Items run from the top bit down: item 0 is 0x80000000 of word 0, item 33 is 0x40000000 of
    // word 1.
    return (mask[i / 32] & (0x80000000u >> (i % 32))) != 0;
}

// The wrapping left and right moves of one row; each search stops after
// count steps (a row that holds no item of the count ends it).
int WrapRow(int i, int count, int columns, const cScreenMoves& m)
{
    const int rowStart = (i / columns) * columns, rowEnd = rowStart + columns - 1;
    if (m.left) {
        // With 6 items in 4 columns, left from index 4 wraps to 7, passes the empty cells 7 and 6
        // and stops on 5.
        for (int step = 0; step <= count; ++step) {
            if (--i < rowStart)
                i = rowEnd;
            if (i < count)
                break;
        }
    }
    // Right needs no search: past the row end or the last item it goes straight to rowStart, which
    // holds an item because the starting index was clamped. In the same grid 5 goes to 4.
    if (m.right && (++i > rowEnd || i >= count))
        i = rowStart;
    return i;
}

} // namespace

int cHudScreen::IsDecidePressed() const
{
    return IsPressedMask(kDecide);
}

int cHudScreen::IsCancelPressed(int alsoSecond) const
{
    return inputEnabled_ != 0 ? Bits(MenuWords().pressed, kCancel, kCancel2, alsoSecond) : 0;
}

int cHudScreen::IsButton100Pressed() const
{
    return IsPressedMask(0x100);
}

int cHudScreen::IsButton200Pressed() const
{
    return IsPressedMask(0x200);
}

int cHudScreen::IsButton2000Pressed() const
{
    return IsPressedMask(0x2000 | 0x4000);
}

int cHudScreen::IsButton400Pressed() const
{
    return IsPressedMask(0x400 | 0x800);
}

int cHudScreen::IsUpRepeat(int alsoSecond) const
{
    return inputEnabled_ != 0 ? Bits(MenuWords().repeat, kUp, kUp2, alsoSecond) : 0;
}

int cHudScreen::IsDownRepeat(int alsoSecond) const
{
    return inputEnabled_ != 0 ? Bits(MenuWords().repeat, kDown, kDown2, alsoSecond) : 0;
}

int cHudScreen::IsRightRepeat(int alsoSecond) const
{
    return inputEnabled_ != 0 ? Bits(MenuWords().repeat, kRight, kRight2, alsoSecond) : 0;
}

// Merges two raw keys into the shared repeat word through the button bits of table 0, so cursor
// moves and repeat queries treat them like mapped buttons. It must run before those in a step,
// only adds bits, and does not look at inputEnabled_.
void cHudScreen::RepeatKeysLeftRight()
{
    const std::uint32_t* buttons = gInputMapper.GetButtons(0);
    if (gKeyState.IsPressed(kRepeatKeyLeft) != 0)
        gInputMapper.recordB.repeat |= buttons[kRepeatButtonLeft];
    if (gKeyState.IsPressed(kRepeatKeyRight) != 0)
        gInputMapper.recordB.repeat |= buttons[kRepeatButtonRight];
}

int cHudScreen::IsLeftRepeat(int alsoSecond) const
{
    return inputEnabled_ != 0 ? Bits(MenuWords().repeat, kLeft, kLeft2, alsoSecond) : 0;
}

int cHudScreen::IsPressedMask(std::uint32_t mask) const
{
    return inputEnabled_ != 0 ? IsPressedMaskUngated(mask) : 0;
}

// The four held queries read the down word without testing inputEnabled_, so they still answer
// while the screen's input is off.
int cHudScreen::IsUpHeld(int alsoSecond) const
{
    return Bits(MenuWords().down, kUp, kUp2, alsoSecond);
}

int cHudScreen::IsDownHeld(int alsoSecond) const
{
    return Bits(MenuWords().down, kDown, kDown2, alsoSecond);
}

int cHudScreen::IsRightHeld(int alsoSecond) const
{
    return Bits(MenuWords().down, kRight, kRight2, alsoSecond);
}

int cHudScreen::IsLeftHeld(int alsoSecond) const
{
    return Bits(MenuWords().down, kLeft, kLeft2, alsoSecond);
}

int cHudScreen::IsPressedMaskUngated(std::uint32_t mask) const
{
    return (MenuWords().pressed & mask) != 0 ? 1 : 0;
}

int cHudScreen::MoveCursorWrap(int* index, int count, int columns, int rows, int cue)
{
    cScreenMoves m{};
    if (!MoveStart(inputEnabled_, index, count, columns, rows, &m))
        return 0;
    const int old = *index, column = old % columns;
    int i = WrapRow(old, count, columns, m);
    if (m.up) {
        // Up from index 3 with 6 items, 4 columns and 2 rows goes to -1, wraps to 7, finds no item
        // there and comes back to 3. The index is unchanged, so the call returns 0 and plays no
        // cue.
        for (int step = 0; step <= count; ++step) {
            i -= columns;
            if (i < column)
                i = (rows - 1) * columns + column;
            if (i < count)
                break;
        }
    }
    // The step down happens inside the first comparison, so the test against count already sees
    // the new i. In the same grid 1 goes to 5, and 5 goes to 9 and wraps to 1.
    if (m.down && ((i += columns) > (rows - 1) * columns + column || i >= count))
        i = column;
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return 1;
}

int cHudScreen::MoveCursorRowWrap(int* index, int count, int columns, int, int cue)
{
    cScreenMoves r{};
    if (!MoveStart(inputEnabled_, index, count, columns, 1, &r))
        return 0;
    const int old = *index;
    // Up and down are dropped here. MoveStart also passes when only one of them is held; i then
    // equals old and the call returns 0.
    const int i = WrapRow(old, count, columns, {r.left, r.right, false, false});
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return 1;
}

int cHudScreen::MoveCursorClamp(int* index, int count, int columns, int rows, int cue)
{
    cScreenMoves m{};
    if (!MoveStart(inputEnabled_, index, count, columns, rows, &m))
        return 0;
    const int old = *index, row = old / columns, column = old % columns;
    int i = old;
    if (m.left && column > 0)
        --i;
    // The first test keeps the cursor in its row, the second stops it at the last item of a
    // part-filled row: with 6 items in 4 columns, 5 stays.
    if (m.right && column + 1 < columns && old + 1 < count)
        ++i;
    if (m.up && row > 0)
        i -= columns;
    // A cell below without an item blocks the move instead of sending the cursor to the last item:
    // in that grid 2 stays, as 6 is not below count.
    if (m.down && row + 1 < rows && old + columns < count)
        i += columns;
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return 1;
}

int cHudScreen::MoveCursorMasked(int* index, const std::uint32_t* mask, int count, int columns, int rows, int cue)
{
    if (mask == nullptr)
        return MoveCursorClamp(index, count, columns, rows, cue);
    cScreenMoves m{};
    if (!MoveStart(inputEnabled_, index, count, columns, rows, &m))
        return 0;
    const int old = *index, row = old / columns, column = old % columns;
    // The range tests come first so that the mask is not read for an index outside the items.
    const auto ok = [&](int k) { return k >= 0 && k < count && MaskBit(mask, k); };
    int i = old;
    // Each direction takes the nearest permitted item and does not wrap: if a row of 4 permits
    // only 0 and 3, right from 0 lands on 3, and right from 3 stays.
    if (m.left)
        for (int k = i - 1; k >= row * columns; --k)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.right)
        for (int k = i + 1; k <= row * columns + columns - 1; ++k)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.up)
        for (int k = i - columns; k >= 0; k -= columns)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.down)
        for (int k = i + columns; k <= (rows - 1) * columns + column && k < count; k += columns)
            if (ok(k)) {
                i = k;
                break;
            }
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return 1;
}
