/*
 * Carries the common life cycle of UI elements, their state words, their gated menu input and the
 * cursor moves over item grids. Init takes the layout group and data that Destroy later gives
 * back, while Close only runs OnClose and marks the element dead. Input queries read global words
 * shared by all elements, and each one first checks the element's own enabled word through
 * IsInputEnabled. The grid moves build on that: they clamp the index, read the pressed directions,
 * and play a cue only if the index changed.
 */
#include "ui/element/cHudWork.h"

#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "sound/SoundApi.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"

namespace {

// GameFlags word 14 bit 1: the input device is not watched (pad glyphs).
constexpr int kInputLockWord = 14;
constexpr std::uint32_t kInputLockBit = 0x2;

bool InputDeviceLocked()
{
    return (GameFlags::Get(kInputLockWord) & kInputLockBit) != 0;
}

} // namespace

// ---- the nine operations

int cHudWork::InputModeForLayout()
{
    return InputDeviceLocked() ? 1 : UiInputMode;
}

void cHudWork::InputDeviceChanged()
{
    // Leaving lastInputDevice alone while locked keeps the difference visible to TrackInputMode,
    // so the change is delivered on the first update after the lock ends.
    if (InputDeviceLocked())
        return;
    // Stored before the callback, so an override that calls TrackInputMode finds no difference and
    // does not recurse.
    lastInputDevice = UiInputMode;
    OnInputModeChanged(lastInputDevice);
}

void cHudWork::Close()
{
    // The group is still held here, so an override of OnClose can use its parts. A second Close
    // would run OnClose again; HudCloseHeld prevents that for held elements by clearing the
    // pointer.
    OnClose();
    SetDead();
}

int cHudWork::Start()
{
    // OnSetup runs before the first OnInputModeChanged, which can rely on what it prepared. An
    // offset index set in either of them is lost, as it is reset to -1 afterwards.
    OnSetup();
    lastInputDevice = UiInputMode;
    OnInputModeChanged(lastInputDevice);
    offsetIndex = -1;
    return 1;
}

// ---- life

int cHudWork::Init(std::uint32_t id, int priorityByte)
{
    groupHandle = -1;
    hudId = id;
    // A failed acquire returns before Load, so no layout data is taken for it.
    if (HudWorkManager::AcquireGroup(&groupHandle, id, priorityByte) == 0)
        return 0;
    HudWorkData::Load(id);
    for (std::int32_t& w : stateWords)
        w = 0;
    return 1;
}

void cHudWork::Destroy()
{
    HudWorkManager::ReleaseGroup(&groupHandle);
    // Needs the hudId given to Init, since the data is released by id.
    HudWorkData::Release(hudId);
    flags |= kReleased;
    groupHandle = -1;
}

// ---- state words

int cHudWork::ChangeState(int state, int subState, int parameter1, int parameter2)
{
    SetStateQuiet(state, subState, parameter1, parameter2);
    // The pointer selection is global, so the new state cannot act on areas of the old one.
    // SetStateQuiet changes the words without dropping it.
    HudPointerSelection.hitMap = nullptr;
    HudPointerSelection.selection = 0;
    HudPointerSelection.owner = nullptr;
    return 0;
}

void cHudWork::SetStateQuiet(int state, int subState, int parameter1, int parameter2)
{
    stateWords[0] = state;
    stateWords[1] = subState;
    stateWords[2] = parameter1;
    stateWords[3] = parameter2;
}

// ---- menu input

void cHudWork::SetInputEnabled()
{
    // Without an input word this does nothing, and IsInputEnabled keeps answering 0.
    if (inputWord != nullptr)
        *inputWord = 1;
}

void cHudWork::ClearInputEnabled()
{
    if (inputWord != nullptr)
        *inputWord = 0;
}

int cHudWork::IsInputEnabled() const
{
    return inputWord != nullptr && *inputWord != 0 ? 1 : 0;
}

int cHudWork::IsTriggerMask(std::uint32_t mask) const
{
    // One matching bit is enough, which lets two buttons share an action, as in IsCancelTriggered.
    return IsInputEnabled() != 0 && (HudMenuTrigger & mask) != 0 ? 1 : 0;
}

int cHudWork::IsDecideTriggered() const
{
    return IsTriggerMask(HudMenuInput::kDecide);
}

int cHudWork::IsCancelTriggered() const
{
    return IsTriggerMask(HudMenuInput::kCancelA | HudMenuInput::kCancelB);
}

int cHudWork::IsAltDecideTriggered() const
{
    return IsTriggerMask(HudMenuInput::kAltDecide);
}

int cHudWork::IsButton9Triggered() const
{
    return IsTriggerMask(HudMenuInput::kButton9);
}

int cHudWork::IsPrevPageTriggered() const
{
    return IsTriggerMask(HudMenuInput::kPrevPageA | HudMenuInput::kPrevPageB);
}

int cHudWork::IsNextPageTriggered() const
{
    return IsTriggerMask(HudMenuInput::kNextPageA | HudMenuInput::kNextPageB);
}

namespace {

int DirectionSet(const cHudWork& w, std::uint32_t first, std::uint32_t repeat, int withRepeat)
{
    if (w.IsInputEnabled() == 0)
        return 0;
    const std::uint32_t mask = withRepeat != 0 ? first | repeat : first;
    return (HudMenuDirection & mask) != 0 ? 1 : 0;
}

} // namespace

int cHudWork::IsUpMoved(int withRepeat) const
{
    return DirectionSet(*this, HudMenuInput::kUp, HudMenuInput::kUpRepeat, withRepeat);
}

int cHudWork::IsDownMoved(int withRepeat) const
{
    return DirectionSet(*this, HudMenuInput::kDown, HudMenuInput::kDownRepeat, withRepeat);
}

int cHudWork::IsRightMoved(int withRepeat) const
{
    return DirectionSet(*this, HudMenuInput::kRight, HudMenuInput::kRightRepeat, withRepeat);
}

int cHudWork::IsLeftMoved(int withRepeat) const
{
    return DirectionSet(*this, HudMenuInput::kLeft, HudMenuInput::kLeftRepeat, withRepeat);
}

int cHudWork::IsKeyTriggered() const
{
    if (IsInputEnabled() == 0)
        return 0;
    return (HudKeyFlags & HudMenuInput::kKeyFlag) != 0 || gKeyState.IsPressed(HudMenuInput::kMenuKey) != 0 ? 1 : 0;
}

int cHudWork::IsPointerClicked() const
{
    return IsInputEnabled() != 0 && HudPointerClick != 0 ? 1 : 0;
}

void cHudWork::PlaySe(int cue)
{
    // Cue -1 means silence, so the grid moves can be called without a sound.
    if (cue != -1)
        SoundPlaySe("core", cue);
}

// ---- cursor moves

namespace {

struct cGridMove {
    bool left, right, up, down;
};

// Repeat bits count here too, so holding a direction keeps the grid cursor moving.
cGridMove PressedDirections()
{
    using namespace HudMenuInput;
    const std::uint32_t d = HudMenuDirection;
    return {(d & (kLeft | kLeftRepeat)) != 0, (d & (kRight | kRightRepeat)) != 0, (d & (kUp | kUpRepeat)) != 0,
            (d & (kDown | kDownRepeat)) != 0};
}

// The index clamped into 0..count-1; false for a grid without items,
// columns or rows (no move then).
bool ClampIndex(int* index, int count, int columns, int rows)
{
    if (index == nullptr || count <= 0 || columns <= 0 || rows <= 0)
        return false;
    // Written back even when no direction is pressed: with 5 items, index 9 becomes 4. The moves
    // read their old index after this, so a clamp alone neither plays a cue nor counts as a move.
    if (*index >= count)
        *index = count - 1;
    if (*index < 0)
        *index = 0;
    return true;
}

// Items run from the top bit down: item 33 is word 1, mask 0x40000000. The index must not be
// negative, and the array must reach word i / 32.
bool ItemEnabled(const std::uint32_t* bits, int i)
{
    return (bits[i / 32] & (0x80000000u >> (i % 32))) != 0;
}

} // namespace

int cHudWork::MoveGridCursorWrap(int* index, int count, int columns, int rows, int cue)
{
    if (IsInputEnabled() == 0 || !ClampIndex(index, count, columns, rows))
        return 0;
    const int old = *index, row = old / columns, column = old % columns;
    const cGridMove m = PressedDirections();
    int i = old;
    // Past the row's start it jumps to the last column, then steps back over places without an
    // item. With 8 items in 3 columns, left from 6 tries 8, which is empty, and lands on 7.
    if (m.left)
        do {
            if (--i < row * columns)
                i = row * columns + columns - 1;
        } while (i >= count);
    if (m.right && (++i > row * columns + columns - 1 || i >= count))
        i = row * columns;
    // Same idea by column: in that grid with 3 rows, up from 2 tries 8 and lands on 5.
    if (m.up)
        do {
            i -= columns;
            if (i < column)
                i = (rows - 1) * columns + column;
        } while (i >= count);
    // Down past the last item returns to the top of the column, so 5 goes to 2.
    if (m.down && ((i += columns) > (rows - 1) * columns + column || i >= count))
        i = column;
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return m.left || m.right || m.up || m.down ? 1 : 0;
}

// Stops at the edges instead of wrapping. With 8 items in 3 columns and 3 rows, down from 5 would
// reach 8, which has no item, so the cursor stays.
int cHudWork::MoveGridCursor(int* index, int count, int columns, int rows, int cue)
{
    if (IsInputEnabled() == 0 || !ClampIndex(index, count, columns, rows))
        return 0;
    const int old = *index, row = old / columns, column = old % columns;
    const cGridMove m = PressedDirections();
    int i = old;
    if (m.left && i - 1 >= row * columns)
        --i;
    if (m.right && i + 1 <= (row + 1) * columns - 1 && i + 1 < count)
        ++i;
    if (m.up && i - columns >= column)
        i -= columns;
    if (m.down && i + columns <= (rows - 1) * columns + column && i + columns < count)
        i += columns;
    *index = i;
    if (i == old)
        return 0;
    PlaySe(cue);
    return 1;
}

int cHudWork::MoveGridCursorMasked(int* index, const std::uint32_t* enabled, int count, int columns, int rows, int cue)
{
    // The fallback answers 1 for a move, the reverse of the masked result below, so a caller that
    // may pass null has to allow for both.
    if (enabled == nullptr)
        return MoveGridCursor(index, count, columns, rows, cue);
    if (IsInputEnabled() == 0 || !ClampIndex(index, count, columns, rows))
        return 0;
    const int old = *index, row = old / columns, column = old % columns;
    const cGridMove m = PressedDirections();
    // Items past count are never landed on (their bits may be set).
    const auto ok = [&](int i) { return i >= 0 && i < count && ItemEnabled(enabled, i); };
    int i = old;
    // Each direction scans on to the nearest enabled item in the row or column. With only items 0
    // and 2 enabled in a row of 3, right from 0 passes 1 and lands on 2; if none is found, the
    // index stays.
    if (m.left)
        for (int k = i - 1; k >= row * columns; --k)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.right)
        for (int k = i + 1; k <= (row + 1) * columns - 1; ++k)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.up)
        for (int k = i - columns; k >= column; k -= columns)
            if (ok(k)) {
                i = k;
                break;
            }
    if (m.down)
        for (int k = i + columns; k <= column + columns * (rows - 1); k += columns)
            if (ok(k)) {
                i = k;
                break;
            }
    *index = i;
    if (i != old) {
        PlaySe(cue);
        return 0;
    }
    // 1 means a direction was pressed but led nowhere. No press answers 0, just like a successful
    // move, so 0 alone does not prove that the cursor moved.
    return m.left || m.right || m.up || m.down ? 1 : 0;
}
