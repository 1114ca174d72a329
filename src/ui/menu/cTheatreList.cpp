/*
 * Lists a group's unlocked scenes as rows and turns a few state words, written under a lock, into
 * part positions, animations and a published hit table. The setters only store; Update copies the
 * words once per frame and compares them with busySeen and promptSeen, so most animations start on
 * a change. Pointer hits come back through TheatreHit to OnPointer, which moves the cursor or
 * raises a menu trigger.
 */
#include "ui/menu/cTheatreList.h"

#include "state/GameProgress.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/TheatreSceneTable.h"
#include "ui/menu/cTheatreRow.h"

namespace {
// Nine entries serve seven visible rows; cTheatreRow draws no title in slots 0 and 8.
constexpr std::int32_t kTheatreSlots[9] = {10, 2, 3, 4, 5, 6, 7, 8, 20};
// One test is shared by all lists; while it is null, the progress record's flags decide.
cTheatreList::UnlockTest gTheatreUnlock = nullptr;

// The list's mouse rectangles: the seven visible rows (events 0, 2 .. 12)
// down the left half, then the back button (event 14) at the bottom right.
constexpr MenuHitRect kTheatreRects[8] = {
    {MenuHitRect::kItem, 180, 150, 700, 200},  {MenuHitRect::kItem, 180, 210, 700, 260},
    {MenuHitRect::kItem, 180, 270, 700, 320},  {MenuHitRect::kItem, 180, 330, 700, 380},
    {MenuHitRect::kItem, 180, 390, 700, 440},  {MenuHitRect::kItem, 180, 450, 700, 500},
    {MenuHitRect::kItem, 180, 510, 700, 560},  {MenuHitRect::kItem, 1000, 620, 1200, 680},
};

int TheatreHit(cHudWork* page, int rect)
{
    auto* list = dynamic_cast<cTheatreList*>(page);
    if (list == nullptr || rect < 0 || rect >= 8)
        return 0;
    // Row rectangles map to even events: rectangle 3 becomes event 6, and the back button,
    // rectangle 7, becomes event 14.
    list->OnPointer(rect == 7 ? 14 : rect * 2);
    return 1;
}

constexpr MenuHitTable kTheatreHitTable = {TheatreHit, 8, kTheatreRects};

int TheatreUnlocked(int bit)
{
    return gTheatreUnlock != nullptr ? gTheatreUnlock(bit) : cGameProgress::TestFlagSetB(bit);
}
} // namespace

void cTheatreList::SetUnlockTest(UnlockTest test)
{
    gTheatreUnlock = test;
}

const MenuHitTable* cTheatreList::HitTable()
{
    return &kTheatreHitTable;
}

int cTheatreList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kTheatreSlots, 9);
    SetVisibleRows(kVisibleRows);
    SetRowMovingPart(1);
    busySeen = 0;
    // -1 matches neither 0 nor 1, so the first Update applies the prompt state whatever it is.
    promptSeen = -1;
    selectedValue = -1;
    group = -1;
    slide = 1.0f;
    return 1;
}

void cTheatreList::BuildList(int g)
{
    // AddRows only appends, so the old rows go first, and the cursor is set once the new rows
    // exist.
    RemoveAll(1, 1);
    AddRows(g);
    SetCursor(0, 1);
}

void cTheatreList::AddRows(int g)
{
    int count = 0;
    const cTheatreScene* scenes = TheatreSceneTable::Group(g, &count);
    for (int i = 0; i < count; ++i) {
        const int bit = TheatreSceneUnlockBit(scenes[i].title);
        // A scene with a negative bit has no unlock condition and is listed in any case.
        if (bit >= 0 && TheatreUnlocked(bit) == 0)
            continue;
        cHudListItem* item = AddItem(cTheatreRow::kId, GetPriority() + 1, scenes[i].value,
                                     static_cast<int>(scenes[i].title), 0);
        // The row draws nothing in its own Update until it has been given data, so the first Draw
        // comes from here. The cast also covers an item that is null.
        if (auto* row = dynamic_cast<cTheatreRow*>(item))
            row->Draw(scenes[i].title, scenes[i].value);
    }
    group = g;
    SetPartCell(kGroupPart, g, 1, 0);
}

void cTheatreList::SetBusy(int b)
{
    std::lock_guard<std::mutex> hold(lock);
    // The flag is reduced to 0 or 1 so that Update can compare it with busySeen; SetBusy(5) stores
    // 1.
    busy = b != 0 ? 1 : 0;
}

void cTheatreList::SetCurrentValue(int v)
{
    std::lock_guard<std::mutex> hold(lock);
    currentValue = v;
}

void cTheatreList::SetPromptFlag(int f)
{
    std::lock_guard<std::mutex> hold(lock);
    promptFlag = f != 0 ? 1 : 0;
}

void cTheatreList::SetInputOff(int f)
{
    std::lock_guard<std::mutex> hold(lock);
    inputOff = f != 0 ? 1 : 0;
}

int cTheatreList::IsBusy()
{
    std::lock_guard<std::mutex> hold(lock);
    return busy;
}

void cTheatreList::OnPointer(int event)
{
    const int before = GetCursorIndex();
    const int top = GetScrollTop();
    if (event == 0) {
        SetCursor(top, 1);
    } else if (event >= 2 && event <= 12 && event % 2 == 0) {
        // Events count from the top of the window: with the list scrolled to 4, event 6 means row
        // 7. The list can be shorter than the window, so the row is checked against the item
        // count.
        const int row = top + event / 2;
        if (row < GetItemCount())
            SetCursor(row, 1);
    } else if (event == 14) {
        HudMenuTrigger |= 0x20u;
    }
    // The cue depends on the cursor having moved, so pointing at the current row stays silent.
    if (GetCursorIndex() != before)
        PlaySe(kCursorCue);
}

void cTheatreList::OnInputModeChanged(int usePad)
{
    if (promptSeen != 1)
        return;
    static constexpr int kPadParts[] = {44, 46, 48, 50, 41}, kKeyParts[] = {45, 47, 49, 51, 42, 43};
    for (int p : kPadParts)
        SetPartVisible(p, usePad != 0 ? 1 : 0, 1);
    for (int p : kKeyParts)
        SetPartVisible(p, usePad != 0 ? 0 : 1, 1);
    // Two glyph groups: (label, glyph, width part) laid out right to left.
    struct cGroup {
        int label, glyph, widthPart, padCell, action;
    };
    static constexpr cGroup kGroups[2] = {{32, 35, 34, 1, 27}, {31, 37, 36, 3, 26}};
    float offset = 0.0f;
    // Each group is placed to the left of the one before. With base widths of 40 for the glyph,
    // 100 for the label and 10 for part 3, the second label moves by -150. The positions are reset
    // before each addition, so repeated calls do not drift.
    for (const cGroup& g : kGroups) {
        if (usePad != 0) {
            ResetPartScale(g.glyph);
            SetPartPattern(g.glyph, 1, g.padCell, 1, 0);
        } else {
            cHudKeyGlyph glyph;
            if (FindKeyGlyphInSlot(g.action, 0, &glyph) != 0)
                ShowKeyGlyphScaled(g.glyph, glyph);
        }
        ResetPartPosition(g.label);
        AddPartPosition(g.label, D3DXVECTOR4(offset, 0.0f, 0.0f, 0.0f));
        ResetPartPosition(g.glyph);
        AddPartPosition(g.glyph, D3DXVECTOR4(-GetPartBaseScale(g.widthPart).x, 0.0f, 0.0f, 0.0f));
        offset -= GetPartBaseScale(g.glyph).x + GetPartBaseScale(g.label).x + GetPartBaseScale(3).x;
    }
}

void cTheatreList::Update()
{
    cHudList::Update();
    int b, value, prompt, noInput;
    {
        // The four words are copied together and the lock is released before anything else runs.
        // The mutex is not recursive, so calling IsBusy or a setter inside this block would lock
        // it twice on one thread.
        std::lock_guard<std::mutex> hold(lock);
        b = busy;
        value = currentValue;
        prompt = promptFlag;
        noInput = inputOff;
    }
    slide = b != 0 ? 0.0f : 1.0f;
    const D3DXVECTOR4 at = GetPartBasePosition(kSlidePart);
    // The slide has no steps in between: x is set to -2000 when not busy and to 0 when busy, with
    // the other components taken from the base position.
    SetPartPosition(kSlidePart, D3DXVECTOR4(kSlideX * slide, at.y, at.z, at.w));
    if (prompt != promptSeen) {
        for (int part : {kPromptPart, kMarkerPart, kIdlePart})
            SetPartVisible(part, prompt, 1);
        // This must be stored before the call below, which returns at once unless promptSeen is 1.
        promptSeen = prompt;
        OnInputModeChanged(InputModeForLayout());
    }
    if (b != busySeen) {
        if (b != 0) {
            PlayPart(kBusyPart, kPlay, 1);
            PlayPart(kPromptPart, kPlayReverse, 1);
            PlayPart(kIdlePart, kPlayReverse, 1);
            SetPartVisible(kMarkerPart, 1, 1);
            PlayPart(kMarkerPart, kStop, 1);
        } else {
            PlayPart(kPromptPart, kPlay, 1);
            PlayPart(kBusyPart, kPlayReverse, 1);
            PlayPart(kIdlePart, value == 0 ? kPlay : kPlayReverse, 1);
        }
        busySeen = b;
    } else if (b == 0) {
        // The idle part is driven on each frame that is not busy, so a new current value shows
        // without a busy change.
        PlayPart(kIdlePart, value == 0 ? kPlay : kPlayReverse, 1);
    }
    if (busySeen == 0) {
        // The input-off flag holds back only the pointer table; the selected value still follows
        // the cursor.
        if (noInput == 0)
            MenuPublishHitTable(&kTheatreHitTable, this);
        if (const cHudListItem* row = GetRow(GetCursorIndex()))
            selectedValue = row->GetData0();
    }
}
