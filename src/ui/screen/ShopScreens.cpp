/*
 * Drives the shop's tab frame, scrolling entry list and offer panel, which hold display state
 * while the caller decides when to show, step and close them. In the list, a pointer hit on a row
 * or the bar only stores a pending move or an index; UpdateList applies it, trades the cursor with
 * the row list and returns the chosen entry. The offer panel's Show sets up pictures, choices and
 * text, after which Update fades the text in. Both closings count down: the list's through calls
 * to IsClosed, the panel's through the base screen's countdown.
 */
#include "ui/screen/ShopScreens.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudWork.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/ShopOffer.h"
#include "ui/menu/cShopEntryList.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kShopCategoryCells[5] = {6, 7, 8, 9, 10};
// Has to match the number of row rectangles in kShopListRects, as UpdateList keeps the chosen
// entry inside a window of this height.
constexpr int kShopVisibleRows = 5;
constexpr int kOfferHidden[] = {21, 50, 51, 52, 53, 54, 65, 303};
// The description: a new player, not centred (it starts at the anchor).
constexpr int kOfferTextShiftX = 15, kOfferTextPriority = 255;
constexpr float kScreenCentreX = 640.0f, kScreenCentreY = 360.0f;

// The choice parts of a technique offer and of the others.
constexpr int kTechniqueChoiceParts[3] = {53, 54, 52};
constexpr int kOtherChoiceParts[3] = {51, 50, 53};

// Opening sets the part's alpha to 1 before the replay; closing runs the same part backwards from
// where it stands. A null element is ignored, so callers can pass GetTrackWork's answer unchecked.
void ReplayFade(cHudWork* work, int part, int closing)
{
    if (work == nullptr)
        return;
    if (closing != 0) {
        work->PlayPart(part, cHudWork::kPlayReverse, 1);
        return;
    }
    work->SetPartAlpha(part, 1.0f);
    work->ReplayPart(part, cHudWork::kPlay, 1);
}

int ShopScreenVariant()
{
    return PlayerModelVariant();
}
} // namespace

// ---- subscr500

void cHudScreenSubscr500::OnTrackStart(int track)
{
    // Applied at every start of track 1, unlike the jump below, so a restarted track gets the half
    // rate again.
    if (track == 1)
        if (cHudWork* w = GetTrackWork(1))
            w->SetPartSpeed(kFadePart, kIntroRate, 0);
    cHudWork* second = GetTrackWork(2);
    // Once: the jump restarts tracks, whose starts come back here.
    if (second != nullptr && GetTrackWork(3) != nullptr && introJumped == 0) {
        introJumped = 1;
        second->SetPartSpeed(kFadePart, kIntroRate, 0);
        JumpToKey(0, 1, 0);
    }
}

void cHudScreenSubscr500::SelectTab(int n)
{
    // Tab n is key n + 1 of the first enabled control track, so tab 0 goes to key 1. A key that is
    // not found leaves the timeline where it is.
    JumpToKey(GetControlTrackId(), n + 1, 0);
}

void cHudScreenSubscr500::Open()
{
    ReplayFade(GetTrackWork(1), kFadePart, 0);
    ReplayFade(GetTrackWork(2), kFadePart, 0);
}

void cHudScreenSubscr500::Close()
{
    ReplayFade(GetTrackWork(1), kFadePart, 1);
    ReplayFade(GetTrackWork(2), kFadePart, 1);
}

// ---- subscr501

namespace {

// The hit callback is given no screen, so the one whose UpdateList ran last is kept here. The
// destructor clears it only while it still points to the dying screen, so an old list's end does
// not cut off a newer one.
cHudScreenSubscr501* gShopHitScreen = nullptr;

int ShopListHit(cHudWork*, int rect)
{
    if (gShopHitScreen == nullptr)
        return 0;
    gShopHitScreen->PointerEvent(rect, MenuPointer.y);
    return 1;
}

// Rows 0..4 (an item and a hover rectangle each), two unused places, the
// back button and the scroll bar, in the 1280 x 720 screen space.
constexpr MenuHitRect kShopListRects[] = {
    {MenuHitRect::kItem, 150, 220, 600, 276},  {MenuHitRect::kHover, 150, 220, 600, 276},
    {MenuHitRect::kItem, 150, 276, 600, 332},  {MenuHitRect::kHover, 150, 276, 600, 332},
    {MenuHitRect::kItem, 150, 332, 600, 388},  {MenuHitRect::kHover, 150, 332, 600, 388},
    {MenuHitRect::kItem, 150, 388, 600, 444},  {MenuHitRect::kHover, 150, 388, 600, 444},
    {MenuHitRect::kItem, 150, 444, 600, 500},  {MenuHitRect::kHover, 150, 444, 600, 500},
    {MenuHitRect::kHover, 0, 0, -1, -1},       {MenuHitRect::kHover, 0, 0, -1, -1},
    {MenuHitRect::kChoice, 1020, 650, 1180, 685}, {MenuHitRect::kItem, 610, 220, 640, 500},
};
const MenuHitTable kShopListHits = {ShopListHit, static_cast<std::uint32_t>(std::size(kShopListRects)),
                                    kShopListRects};

} // namespace

const MenuHitTable& cHudScreenSubscr501::HitTable()
{
    return kShopListHits;
}

cHudScreenSubscr501::~cHudScreenSubscr501()
{
    if (gShopHitScreen == this)
        gShopHitScreen = nullptr;
}

int cHudScreenSubscr501::ScrollBarIndex(float y, int n)
{
    if (n <= 0)
        return 0;
    // The bar's height is shared out evenly among the entries: with n = 10, y = 360 gives 140 * 10
    // / 280 = 5. The bottom edge, y = 500, gives 10 and is clamped to 9; a y above the bar ends at
    // 0.
    const int i = static_cast<int>((y - kBarTop) * static_cast<float>(n) / kBarHeight);
    return std::clamp(i, 0, n - 1);
}

cShopEntryList* cHudScreenSubscr501::GetList() const
{
    return dynamic_cast<cShopEntryList*>(GetTrackWork(1));
}

void cHudScreenSubscr501::SetEntries(const int* list, int n)
{
    // The array is kept by pointer, not copied, so it has to outlive its use here, up to the next
    // SetEntries. A null list or a count below 1 makes the list empty. The index is pulled into
    // the new range, as from 7 to 4 when five entries remain.
    entries = list;
    count = list != nullptr && n > 0 ? n : 0;
    index = std::clamp(index, 0, count > 0 ? count - 1 : 0);
    if (cShopEntryList* l = GetList()) {
        l->RemoveAll(1, 1);
        l->AddRows(parameter, entries, count);
    }
}

void cHudScreenSubscr501::Show(int p, const int* list, int n)
{
    // A second Show does nothing until IsClosed has finished a close and cleared built.
    if (built != 0)
        return;
    built = 1;
    parameter = p;
    index = top = 0;
    SetEntries(list, n);
    const std::uint32_t id = GetScreenId();
    // The five ids lie 0x1000 apart, so the shift turns the id into a category: 0x60503000 gives 2
    // and with it cell 8. An id outside the range counts as category 0.
    const int screen = id >= kFirstId && id <= kLastId ? static_cast<int>((id - kFirstId) >> 12) : 0;
    if (cHudWork* work = GetTrackWork(1)) {
        work->SetPartCell(kCategoryPart, kShopCategoryCells[std::clamp(screen, 0, 4)], 1, 0);
        work->ReplayPart(kPlayPart, cHudWork::kPlay, 1);
    }
    ReplayFade(GetTrackWork(1), kFadePart, 0);
    pending = 0;
}

void cHudScreenSubscr501::ShowRows(int on)
{
    if (cShopEntryList* l = GetList()) {
        if (on != 0)
            l->LayoutRows(0, 1);
        else
            l->SetRowsAlpha(0.0f);
    }
}

void cHudScreenSubscr501::ShowAll(int on)
{
    if (extra != nullptr)
        extra->SetAllVisible(on);
}

void cHudScreenSubscr501::Close()
{
    closing = kCloseFrames;
    ReplayFade(GetTrackWork(1), kFadePart, 1);
}

int cHudScreenSubscr501::IsClosed()
{
    // Not closing: closed only when never shown.
    if (closing < 0)
        return built == 0 ? 1 : 0;
    // Each call counts as one frame: after Close sets 10, ten calls answer 0 and the eleventh
    // clears built and answers 1. Calling it more than once a frame shortens the closing.
    if (--closing >= 0)
        return 0;
    built = 0;
    return 1;
}

void cHudScreenSubscr501::PointerEvent(int region, float y)
{
    if (count <= 0)
        return;
    switch (region) {
    case kFirstRow:
        pending = top - index;
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        // Even regions are the rows, so half the region is the row's place in the window. With top
        // 4 and index 5, region 6 means entry 4 + 3 = 7 and leaves a pending move of 2.
        pending = top + region / 2 - index;
        break;
    case kCancelRegion:
        cancelInjected = 1;
        // Game button 27 (cancel) in the mapper's menu words this frame.
        gInputMapper.recordB.pressed |= gInputMapper.GetButtons(0)[kCancelButton];
        break;
    case kScrollBar:
        // The bar goes straight to its entry, so a row move still pending is dropped; otherwise
        // the next update would step away from the entry chosen.
        index = ScrollBarIndex(y, count);
        pending = 0;
        break;
    default:
        break;
    }
}

int cHudScreenSubscr501::UpdateList()
{
    // One step a call: a hit three rows away takes three calls, and the cursor passes through the
    // rows between.
    if (pending > 0) {
        ++index;
        --pending;
    } else if (pending < 0) {
        --index;
        ++pending;
    }
    // A hit on an empty place below a short list asks for more steps than there are entries. The
    // clamp holds the index at the last one while pending runs out.
    index = std::clamp(index, 0, count > 0 ? count - 1 : 0);
    // Set before the table is published, so that its callback finds this screen.
    gShopHitScreen = this;
    MenuPublishHitTable(&kShopListHits, GetTrackWork(1));
    if (cShopEntryList* l = GetList()) {
        // The pointer's moves go to the list; the list's own (the menu
        // directions) come back as the index.
        const int moved = index != l->GetCursorIndex() ? 1 : 0;
        if (moved != 0)
            l->SetCursor(index, 0);
        l->Update(moved);
        if (l->GetItemCount() > 0) {
            // Read back only when the list has items; with an empty list the index and top kept
            // here stand.
            index = std::clamp(l->GetCursorIndex(), 0, count > 0 ? count - 1 : 0);
            top = l->GetScrollTop();
        }
    }
    if (index < top)
        top = index;
    // Moves the window just far enough to show the chosen entry as its last row: index 7 with top
    // 2 gives top 3, rows 3 to 7.
    if (index >= top + kShopVisibleRows)
        top = index - kShopVisibleRows + 1;
    return entries != nullptr && count > 0 ? entries[index] : -1;
}

// ---- subscr506

int cHudScreenSubscr506::ChoiceCount(int k)
{
    return k == ShopOffer::kTechnique ? 3 : 2;
}

std::uint32_t cHudScreenSubscr506::Description(int k, int i)
{
    switch (k) {
    case ShopOffer::kWeapon: return MenuCatalogue::GetWeaponText(i);
    case ShopOffer::kAccessory: return MenuCatalogue::GetAccessoryText(i);
    case ShopOffer::kItem: return ShopOffer::ItemDescription(i);
    case ShopOffer::kTechnique: return MenuCatalogue::GetTechniqueText(i);
    default:
        // Ids 6 to 13 have consecutive messages: 6 gives 0x4f0000a3 and 13 gives 0x4f0000aa. Other
        // ids are looked up in the catalogue.
        if (i >= 6 && i <= 13)
            return 0x4f0000a3u + static_cast<std::uint32_t>(i - 6);
        return MenuCatalogue::GetExtraItemText(i);
    }
}

cHudWork* cHudScreenSubscr506::Panel() const
{
    return GetTrackWork(1);
}

void cHudScreenSubscr506::Show(int k, int i, int v)
{
    kind = k;
    id = i;
    value = v;
    shown = 1;
    cHudWork* work = Panel();
    if (work != nullptr) {
        // Hides parts an earlier offer may have turned on. It has to come before the switch and
        // the choice parts below, which show some of the same parts again.
        for (int p : kOfferHidden)
            work->SetPartVisible(p, 0, 1);
        const int variant = ShopScreenVariant();
        switch (k) {
        case ShopOffer::kWeapon: {
            const int cell = MenuCatalogue::GetWeaponCell(i);
            work->SetPartCell(60, cell, 1, 0);
            work->SetPartCell(61, cell, 1, 0);
            break;
        }
        case ShopOffer::kAccessory: {
            const int cell = MenuCatalogue::GetAccessoryCell(i);
            work->SetPartPattern(60, 304, cell, 1, 0);
            work->SetPartPattern(61, 305, cell, 1, 0);
            break;
        }
        case ShopOffer::kItem: {
            const int cell = HudIconCellOf(i);
            work->SetPartPattern(60, 85, cell, 1, 0);
            work->SetPartPattern(61, 307, cell, 1, 0);
            break;
        }
        case ShopOffer::kTechnique: {
            // The model variant indexes both tables, so it has to be 0 to 2.
            static constexpr int kMove[3] = {382, 976, 977}, kMoveIcon[3] = {315, 974, 975};
            const int cell = MenuCatalogue::GetTechniqueCell(i);
            work->SetPartVisible(20, 0, 1);
            work->SetPartVisible(21, 1, 1);
            work->SetPartPattern(303, kMove[variant], cell, 1, 0);
            work->SetPartPattern(63, kMoveIcon[variant], cell, 1, 0);
            work->SetPartVisible(60, 0, 1);
            work->SetPartVisible(62, 0, 1);
            work->SetPartVisible(303, 1, 1);
            break;
        }
        default: {
            const int cell = MenuCatalogue::GetTechniqueCell(i);
            // Ids 0 to 4 are drawn on part 65 with part 60 hidden; the other ids use part 60 and a
            // cell from another lookup.
            if (i >= 0 && i <= 4) {
                work->SetPartPattern(65, 327, cell, 1, 0);
                work->SetPartVisible(65, 1, 1);
                work->SetPartVisible(60, 0, 1);
            } else {
                work->SetPartPattern(60, 327, MenuCatalogue::GetExtraItemCell(i), 1, 0);
            }
            work->SetPartPattern(61, 328, cell, 1, 0);
            break;
        }
        }
    }
    // Kept in the member because HighlightChoice tests it later without asking again.
    availability = ShopOffer::Availability(k, i);
    if (work != nullptr) {
        if (availability == ShopOffer::kOwned) {
            work->SetPartVisible(300, 0, 1);
            work->SetPartVisible(301, 0, 1);
            work->SetPartVisible(kOwnedPart, 1, 1);
        } else {
            work->SetPartVisible(kOwnedPart, 0, 1);
            work->SetPartVisible(300, 0, 1);
            const int* parts = k == ShopOffer::kTechnique ? kTechniqueChoiceParts : kOtherChoiceParts;
            // A technique shows parts 53, 54 and 52, while the other kinds stop after 51 and 50.
            for (int c = 0; c < ChoiceCount(k); ++c)
                work->SetPartVisible(parts[c], 1, 1);
        }
    }
    description = Description(k, i);
    // Only a new offer starts the fade at 0. StartText leaves textAlpha alone, so a restart from
    // RefreshText goes on at the alpha already reached.
    textAlpha = 0.0f;
    StartText();
}

void cHudScreenSubscr506::StartText()
{
    KillText();
    cHudWork* work = Panel();
    D3DXVECTOR4 at{0, 0, 0, 0};
    if (work != nullptr)
        at = work->GetPartBasePosition(kTextAnchor);
    // The anchor is measured from the screen's centre with y upwards, the text from the top left
    // with y downwards. An anchor at (-100, 50) gives x = -100 + 640 - 15 = 525 and y = 360 - 50 =
    // 310.
    const int x = static_cast<int>(at.x + kScreenCentreX) - kOfferTextShiftX;
    const int y = static_cast<int>(kScreenCentreY - at.y);
    text = HudTextPlayer::PlayAt(description, x, y, 0, 0, kOfferTextPriority, -1);
    if (text != nullptr)
        HudTextPlayer::SetAlpha(text, textAlpha);
    ++textStarts;
    // Remembers the input device this text was started for; Update starts the text again when the
    // device differs.
    inputMode = HudInputDevice;
    if (work != nullptr) {
        const int pages = GetPageCount();
        if (pages >= 2) {
            work->ShowNumber(static_cast<std::uint32_t>(pages), 0, 10);
            work->ShowNumber(1u, 0, 11);
        } else {
            work->SetPartVisible(22, 0, 1);
        }
    }
}

void cHudScreenSubscr506::KillText()
{
    // With no player held, the text is ended by its message id instead. A description of 0 means
    // no message has been set, so there is nothing to look for.
    if (text != nullptr)
        HudTextPlayer::Kill(text);
    else if (description != 0)
        HudTextPlayer::KillByMessage(description);
    text = nullptr;
}

int cHudScreenSubscr506::GetPageCount() const
{
    return text != nullptr ? HudTextPlayer::LineCount(text) : 0;
}

void cHudScreenSubscr506::RefreshText()
{
    StartText();
}

void cHudScreenSubscr506::Update()
{
    cHudScreen::Update();
    if (shown == 0)
        return;
    // At 0.05 an update the text takes about twenty updates to reach full alpha, where it is held.
    textAlpha = std::min(1.0f, textAlpha + kFadeStep);
    if (text != nullptr)
        HudTextPlayer::SetAlpha(text, textAlpha);
    if (HudInputDevice != inputMode)
        RefreshText();
}

void cHudScreenSubscr506::HighlightChoice(int choice, int withCue)
{
    cHudWork* work = Panel();
    if (work == nullptr)
        return;
    // All five choice parts are stopped first, so at most one plays afterwards. A choice out of
    // range, such as -1, therefore just clears the highlight, though the cue still sounds if asked
    // for.
    for (int p = 50; p <= 54; ++p)
        work->PlayPart(p, cHudWork::kStop, 1);
    if (withCue != 0)
        PlaySe(31);
    if (availability != ShopOffer::kOwned && availability != ShopOffer::kLocked && availability != ShopOffer::kOffered)
        return;
    const int n = ChoiceCount(kind);
    if (choice < 0 || choice >= n)
        return;
    const int* parts = kind == ShopOffer::kTechnique ? kTechniqueChoiceParts : kOtherChoiceParts;
    work->ReplayPart(parts[choice], cHudWork::kPlay, 1);
}

void cHudScreenSubscr506::ConfirmChoice(int choice)
{
    cHudWork* work = Panel();
    if (work == nullptr || choice < 0 || choice >= 3)
        return;
    const int* parts = kind == ShopOffer::kTechnique ? kTechniqueChoiceParts : kOtherChoiceParts;
    // The cursor is moved onto the part before its flash starts; IsConfirmBusy then watches the
    // same cursor slot.
    HudMoveCursor(work, parts[choice], -1, kConfirmCursorSlot, 0);
    HudFlashCursor(kConfirmCursorSlot);
    work->ReplayPart(parts[choice], cHudWork::kPlay, 1);
}

int cHudScreenSubscr506::IsConfirmBusy() const
{
    return HudIsCursorFlashing(kConfirmCursorSlot);
}

void cHudScreenSubscr506::Close()
{
    for (int t = 1; t <= 2; ++t)
        if (cHudWork* work = GetTrackWork(t))
            work->PlayAll(cHudWork::kPlayReverse);
    // The choice parts are stopped after PlayAll, so the stop is the last order they get.
    if (cHudWork* work = Panel())
        for (int p = 50; p <= 54; ++p)
            work->PlayPart(p, cHudWork::kStop, 1);
    KillText();
    // Keeps Update from starting the text again on a device change while the closing countdown
    // still runs the screen.
    shown = 0;
    SetCloseCountdown(kCloseFrames);
}
