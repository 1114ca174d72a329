/*
 * Keeps a cursor over a row of two or three title items and turns it into the code the caller
 * reads as the choice. The row found by screen id fixes the order of parts and codes, so cursor
 * limits, highlight, pointer hits and GetChoice agree on what an index means. Keys move the cursor
 * in HandleInput, which also publishes the pointer rectangles; a pointer hit comes back through
 * the static OnPointerItem, which finds the open screen and goes on to SetCursorByCode. Both ways
 * end in MoveHighlight.
 */
#include "ui/screen/cHudScreenTitle001.h"

#include "state/GameProgress.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudWork.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/screen/HudScreenManager.h"

namespace {

constexpr int kPartNewGame = 10, kPartLoad = 21, kPartExtra = 30;
constexpr int kLoadFlag = 4, kExtraFlag = 5;

// parts and codes run in parallel: index n is the element part and the choice code of item n.
// Entries from count on are filler and must not be read, as a 0 there is also a real code.
struct cTitleItems {
    std::uint32_t screenId;
    int count;
    int parts[cHudScreenTitle001::kMaxItems];
    int codes[cHudScreenTitle001::kMaxItems];
};

// With title001 and the cursor at 2, the part is 30 and the choice 31; with title003 the same part
// and code sit at index 1.
constexpr cTitleItems kTitleItemRows[] = {
    {cHudScreenTitle001::kTitle001, 3, {kPartLoad, kPartNewGame, kPartExtra}, {15, 0, 31}},
    {cHudScreenTitle001::kTitle002, 2, {kPartNewGame, kPartLoad, 0}, {0, 15, 0}},
    {cHudScreenTitle001::kTitle003, 2, {kPartNewGame, kPartExtra, 0}, {0, 31, 0}},
};

// The items' rectangles: a row below the screen's middle, title001's three
// and the two of title002 and title003.
constexpr std::int32_t kItemTop = 540, kItemBottom = 620;
// Left to right in item order, since a rectangle's index is taken as the item's index. Both rows
// are centred on x 640: 200 to 1080 here, 350 to 930 for two items.
constexpr MenuHitRect kThreeItemRects[] = {{MenuHitRect::kItem, 200, kItemTop, 480, kItemBottom},
                                           {MenuHitRect::kItem, 500, kItemTop, 780, kItemBottom},
                                           {MenuHitRect::kItem, 800, kItemTop, 1080, kItemBottom}};
constexpr MenuHitRect kTwoItemRects[] = {{MenuHitRect::kItem, 350, kItemTop, 630, kItemBottom},
                                         {MenuHitRect::kItem, 650, kItemTop, 930, kItemBottom}};
constexpr MenuHitTable kThreeItemHits = {cHudScreenTitle001::OnPointerItem, 3, kThreeItemRects};
constexpr MenuHitTable kTwoItemHits = {cHudScreenTitle001::OnPointerItem, 2, kTwoItemRects};

const cTitleItems& ItemsOf(std::uint32_t screenId)
{
    for (const cTitleItems& row : kTitleItemRows)
        if (row.screenId == screenId)
            return row;
    // An unknown id gets the first row, so callers can use the reference without a check.
    return kTitleItemRows[0];
}

} // namespace

const MenuHitTable& cHudScreenTitle001::ItemHitTable(std::uint32_t screenId)
{
    return ItemsOf(screenId).count == 3 ? kThreeItemHits : kTwoItemHits;
}

int cHudScreenTitle001::OnPointerItem(cHudWork* owner, int rect)
{
    if (owner == nullptr)
        return 0;
    for (const cTitleItems& row : kTitleItemRows) {
        // The cast gives null both for a screen that is not open and for one of another type.
        auto* screen = dynamic_cast<cHudScreenTitle001*>(HudScreenManager::FindScreen(row.screenId));
        if (screen == nullptr || screen->ItemWork() != owner)
            continue;
        if (rect < 0 || rect >= row.count)
            return 0;
        // Rectangle n becomes code 2n, the form SetCursorByCode takes: rectangle 1 gives code 2,
        // which selects item 1.
        return screen->SetCursorByCode(rect * 2);
    }
    return 0;
}

int cHudScreenTitle001::GetItemCount() const
{
    return ItemsOf(GetScreenId()).count;
}

int cHudScreenTitle001::GetItemPart(int item) const
{
    const cTitleItems& items = ItemsOf(GetScreenId());
    return item >= 0 && item < items.count ? items.parts[item] : -1;
}

int cHudScreenTitle001::GetChoice() const
{
    const cTitleItems& items = ItemsOf(GetScreenId());
    // A cursor outside the row reads as 0, the same code as the new game item.
    return cursor_ >= 0 && cursor_ < items.count ? items.codes[cursor_] : 0;
}

void cHudScreenTitle001::OnStart()
{
    cursor_ = cGameProgress::TestFlagSet1(kLoadFlag) != 0 && cGameProgress::TestFlagSet1(kExtraFlag) != 0 ? 1 : 0;
    cancelled_ = 0;
    shownInputMode_ = HudInputDevice;
}

void cHudScreenTitle001::OnTrackStart(int track)
{
    if (track != kItemTrack)
        return;
    cHudWork* work = ItemWork();
    if (work == nullptr)
        return;
    const std::uint32_t id = GetScreenId();
    // title003 has no load item and title002 no extra item, so those parts are left alone there.
    if (id != kTitle003) {
        if (cGameProgress::TestFlagSet1(kLoadFlag) != 0)
            work->PlayPart(kPartLoad, cHudWork::kStop, 1);
        else
            work->SetPartVisible(kPartLoad, 0, 1);
    }
    if (id != kTitle002) {
        if (cGameProgress::TestFlagSet1(kExtraFlag) != 0)
            work->PlayPart(kPartExtra, cHudWork::kStop, 1);
        else
            work->SetPartVisible(kPartExtra, 0, 1);
    }
    work->PlayPart(kPartNewGame, cHudWork::kPlay, 1);
    ShowPromptGlyph(work);
}

void cHudScreenTitle001::ShowPromptGlyph(cHudWork* work)
{
    // Noting the device here keeps HandleInput from redrawing the prompt until the device changes
    // again.
    shownInputMode_ = HudInputDevice;
    work->SetPartVisible(kPromptPart, 0, 1);
    if (HudInputDevice == 1) {
        work->SetPartPattern(kPromptPart, 1, 3, 1, 0);
        work->ResetPartScale(kPromptPart);
    } else {
        work->SetPartKeyCap(kPromptPart, kPromptAction, 0, 0);
    }
    work->SetPartVisible(kPromptPart, 1, 1);
}

// Takes item indices, not parts. HandleInput calls it after changing cursor_ and SetCursorByCode
// before, so both ends are passed in.
void cHudScreenTitle001::MoveHighlight(cHudWork* work, int from, int to)
{
    work->PlayPart(GetItemPart(from), cHudWork::kStop, 1);
    work->PlayPart(GetItemPart(to), cHudWork::kPlay, 1);
}

int cHudScreenTitle001::HandleInput()
{
    // Decide is tested before cancel and wins when both come in one frame. Either returns before
    // the cursor moves, so the choice is the item already highlighted.
    if (IsDecidePressed() != 0) {
        PlaySe(cHudWork::kDecideCue);
        return 1;
    }
    if (IsCancelPressed(1) != 0) {
        PlaySe(cHudWork::kCancelCue);
        cancelled_ = 1;
        return 1;
    }
    cHudWork* work = ItemWork();
    if (work != nullptr && shownInputMode_ != HudInputDevice)
        ShowPromptGlyph(work);
    RepeatKeysLeftRight();
    if (work != nullptr)
        MenuPublishHitTable(&ItemHitTable(GetScreenId()), work);
    const int before = cursor_;
    // Right goes before left, and the cursor stops at the ends without wrapping; a press there
    // changes nothing and makes no sound.
    if (IsRightRepeat(1) != 0) {
        if (cursor_ + 1 < GetItemCount())
            ++cursor_;
    } else if (IsLeftRepeat(1) != 0) {
        if (cursor_ > 0)
            --cursor_;
    }
    if (cursor_ != before) {
        if (work != nullptr)
            MoveHighlight(work, before, cursor_);
        PlaySe(cHudWork::kCursorCue);
    }
    return 0;
}

int cHudScreenTitle001::SetCursorByCode(int code)
{
    cHudWork* work = ItemWork();
    if (work == nullptr)
        return 0;
    int wanted = cursor_;
    if (code == 0 || code == 2 || code == 4)
        wanted = code / 2;
    // Returns 1 though nothing moves: code 4 on a two-item screen gives 2, which is past the last
    // item 1, and is dropped.
    if (wanted >= GetItemCount() || wanted == cursor_)
        return 1;
    MoveHighlight(work, cursor_, wanted);
    cursor_ = wanted;
    PlaySe(cHudWork::kCursorCue);
    return 1;
}
