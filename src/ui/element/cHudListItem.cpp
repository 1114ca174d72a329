/*
 * Turns changes of slot and focus into animations on a row. The list sets the new slot and focused
 * flag, and Update compares them with what was last shown to choose enter, leave, focus on or
 * focus off. Each of these plays a part of the shared source element on one of the row's own
 * parts, so the source must be set before anything is visible from them.
 */
#include "ui/element/cHudListItem.h"

namespace {

constexpr std::uint32_t kEnterBlock = 0x600;
constexpr std::uint32_t kFocusOwn = 0x610;

} // namespace

void HudShowDigits(cHudWork* work, const std::int32_t* parts, int value)
{
    if (work == nullptr)
        return;
    // The cells run ones, tens, hundreds: 247 gives 7, 4 and 2. The last is not limited to one
    // digit, so 1000 gives 10, and a negative value would give negative cells; callers keep to
    // 0..999.
    const int cells[3] = {value % 10, (value % 100) / 10, value / 100};
    for (int i = 0; i < 3; ++i)
        if (parts[i] != -1)
            work->SetPartCell(parts[i], cells[i], 0, 0);
}

int cHudListItem::Start()
{
    // The base runs first because duration and time are inherited and get the row's own values
    // below.
    cHudCursor::Start();
    data0 = data1 = 0;
    source = nullptr;
    partA = partB = partC = -1;
    sourcePartA = sourcePartB = sourcePartC = -1;
    focusPart = -1;
    focusChildren = 1;
    focused = focusShown = 0;
    numberValue = 0;
    digitParts[0] = -1;
    digitParts[1] = digitParts[2] = 0;
    altEnter = 0;
    duration = time = 3.0f;
    return 1;
}

void cHudListItem::Update()
{
    const int k = slotCount;
    // With 7 slots, going from 1 to 0 or from 5 to 6 plays leave, and the opposite steps play
    // enter. A longer change such as 3 to 0 matches neither test and plays nothing here.
    if ((index == 0 && shownIndex == 1) || (index == k - 1 && shownIndex == k - 2))
        Leave(0);
    if ((index == 1 && shownIndex == 0) || (index == k - 2 && shownIndex == k - 1)) {
        if (altEnter != 0)
            EnterAlt(0);
        else
            Enter(0);
    }
    if (focused != 0 && focusShown == 0) {
        FocusOn(0);
        CopyColour();
    } else if (focused == 0 && focusShown != 0) {
        FocusOff(0);
        RestoreColour();
    }
    // Storing the state makes each focus change play once and not on every frame.
    focusShown = focused;
    cHudCursor::Update();
}

void cHudListItem::Enter(int jump)
{
    if (source == nullptr || partA == -1)
        return;
    PlayPart(partA, kStop, 0);
    // Enter is the leave animation played backwards; with a jump it is paused instead.
    ShowPartFrom(partA, source, sourcePartA, jump != 0 ? kPause : kPlayReverse, 0, kEnterBlock, 0);
}

void cHudListItem::Leave(int jump)
{
    if (source == nullptr || partA == -1)
        return;
    ShowPartFrom(partA, source, sourcePartA, jump != 0 ? kJumpToEnd : kPlay, 0, kEnterBlock, 0);
}

void cHudListItem::FocusOn(int jump)
{
    if (source == nullptr)
        return;
    if (focusPart != -1)
        PlayPart(focusPart, jump != 0 ? kJumpToEnd : kPlay, focusChildren);
    if (partB != -1)
        ShowPartFrom(partB, source, sourcePartB, jump != 0 ? kJumpToEnd : kPlay, 0, HudTrackBits::kAll, kFocusOwn);
}

void cHudListItem::FocusOff(int jump)
{
    if (source == nullptr)
        return;
    if (focusPart != -1)
        PlayPart(focusPart, kStop, focusChildren);
    if (partB != -1)
        ShowPartFrom(partB, source, sourcePartB, jump != 0 ? kPause : kPlayReverse, 0, HudTrackBits::kAll,
                     kFocusOwn);
}

void cHudListItem::CopyColour()
{
    if (source == nullptr || partC == -1)
        return;
    // The current colour is in factors 0..1, as SetPartColor takes them.
    if (const D3DXVECTOR4* colour = source->GetPartCurrentColor(sourcePartC))
        SetPartColor(partC, *colour);
}

void cHudListItem::RestoreColour()
{
    // Needs the same source and part C as CopyColour, so it resets just what that method could
    // have coloured.
    if (source != nullptr && partC != -1)
        ResetPartColor(partC);
}

void cHudListItem::EnterAlt(int jump)
{
    if (source == nullptr || partA == -1 || sourcePartA == -1)
        return;
    // Differs from Enter in not stopping part A first, and in playing forwards on a jump.
    ShowPartFrom(partA, source, sourcePartA, jump != 0 ? kPlay : kPlayReverse, 0, kEnterBlock, 0);
}

void cHudListItem::FocusOffAlt(int jump)
{
    if (source == nullptr)
        return;
    if (focusPart != -1)
        PlayPart(focusPart, kStop, focusChildren);
    // Here altEnter is the source part to play, with 0 meaning none, while Update reads it as a
    // flag that selects EnterAlt.
    if (partB != -1 && altEnter != 0)
        ShowPartFrom(partB, source, altEnter, jump != 0 ? kJumpToEnd : kPlay, 0, HudTrackBits::kAll, kFocusOwn);
}

void cHudListItem::ShowLabel(int value)
{
    numberValue = value;
    HudShowDigits(this, digitParts, value);
}
