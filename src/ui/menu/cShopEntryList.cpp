/*
 * Fills the shop's list with rows for one category and draws each row when its entry is set.
 * AddRows creates the rows and calls SetEntry, which marks a row dirty; the row's next Update
 * matches its separate layout element to the row's slot, and Render draws onto that layout once.
 * Prices and availability come through gEntrySource, which all rows share. The list's own Update
 * also eases the scroll thumb toward the scroll position.
 */
#include "ui/menu/cShopEntryList.h"

#include "state/GameProgress.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/menu/ShopOffer.h"

#include <initializer_list>

namespace {
constexpr std::int32_t kEntryListSlots[cShopEntryList::kSlots] = {1, 2, 3, 4, 5, 6, 7};
constexpr int kEntryHidden[] = {100, 300, 301, 302, 304, 310, 500, 600, 311, 312};
constexpr int kEntryDigits = 10, kEntryDigitCount = 6;
constexpr int kEntrySold = 200, kEntryLockMark = 201, kEntryIcon = 101;
constexpr int kEntryLockedPattern = 352;

// Read only while a row draws, so after SetSource or a change in price or ownership, rows already
// drawn keep their old look until SetEntry marks them again.
cShopEntryRow::cSource gEntrySource;

int EntryVariant()
{
    return PlayerModelVariant();
}

int EntryPrice(int kind, int id)
{
    return gEntrySource.price != nullptr ? gEntrySource.price(kind, id) : 0;
}

// Kinds outside kWeapon to kOther count as offered without asking the source.
int EntryAvailability(int kind, int id)
{
    if (kind < ShopOffer::kWeapon || kind > ShopOffer::kOther)
        return ShopOffer::kOffered;
    return gEntrySource.availability != nullptr ? gEntrySource.availability(kind, id)
                                                : ShopOffer::Availability(kind, id);
}
} // namespace

void cShopEntryRow::SetSource(const cSource& source)
{
    gEntrySource = source;
}

int cShopEntryRow::Start()
{
    const int r = cHudListItem::Start();
    // A mark set before Start is lost here, so SetEntry has to come after it.
    dirty = 0;
    return r;
}

void cShopEntryRow::OnOpen()
{
    cHudListItem::OnOpen();
    // If no cHudCursor comes back, layout is null and Render draws on the row itself.
    layout = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kLayoutId, GetPriority(), -1));
}

void cShopEntryRow::OnClose()
{
    cHudListItem::OnClose();
    if (layout != nullptr)
        layout->Close();
    layout = nullptr;
}

void cShopEntryRow::Update()
{
    cHudListItem::Update();
    if (layout != nullptr) {
        if (layout->GetTarget() != GetTarget())
            layout->SetTarget(GetTarget());
        // A negative shown index forces the call even when the indices already match.
        if (layout->GetIndex() != GetIndex() || layout->GetShownIndex() < 0)
            layout->SetIndex(GetIndex(), 0);
    }
    Render();
}

void cShopEntryRow::SetEntry(int k, int id)
{
    kind = k;
    entryId = id;
    dirty = 1;
}

void cShopEntryRow::Render()
{
    if (dirty == 0)
        return;
    dirty = 0;
    cHudWork& L = layout != nullptr ? static_cast<cHudWork&>(*layout) : *this;
    // A row can be given another entry, so the parts a previous one may have shown are hidden
    // first; the switch then shows those of its own kind.
    for (int p : kEntryHidden)
        L.SetPartVisible(p, 0, 1);
    shownNumber = EntryPrice(kind, entryId);
    availability = EntryAvailability(kind, entryId);
    const bool locked = availability == ShopOffer::kLocked;
    const bool offered = availability == ShopOffer::kOffered;
    const int variant = EntryVariant();
    switch (kind) {
    case ShopOffer::kWeapon: {
        const int cell = MenuCatalogue::GetWeaponCell(entryId);
        L.SetPartVisible(301, 1, 1);
        if (locked) {
            L.SetPartPattern(300, kEntryLockedPattern, cell, 1, 0);
            L.SetPartVisible(311, 1, 1);
        }
        MenuCatalogue::SetWeaponLabel(&L, 301, entryId, 1);
        MenuCatalogue::SetWeaponLabel(&L, kEntryIcon, entryId, 2);
        break;
    }
    case ShopOffer::kAccessory: {
        const int cell = MenuCatalogue::GetAccessoryCell(entryId);
        L.SetPartVisible(300, 1, 1);
        L.SetPartPattern(kEntryIcon, 305, cell, 1, 0);
        if (locked) {
            L.SetPartPattern(300, kEntryLockedPattern, cell, 1, 0);
            L.SetPartVisible(311, 1, 1);
        } else {
            L.SetPartPattern(300, 304, cell, 1, 0);
        }
        if (entryId == 8 || entryId == 4)
            L.SetPartVisible(600, 1, 1);
        break;
    }
    case ShopOffer::kItem: {
        const int cell = HudIconCellOf(entryId);
        L.SetPartVisible(100, 1, 1);
        L.SetPartPattern(100, locked ? 350 : 85, cell, 1, 0);
        L.SetPartPattern(kEntryIcon, 307, cell, 1, 0);
        if (entryId == 13 && offered)
            L.SetPartVisible(600, 1, 1);
        break;
    }
    case ShopOffer::kTechnique: {
        const int cell = MenuCatalogue::GetTechniqueCell(entryId);
        // variant picks one pattern from each table and must be 0, 1 or 2: variant 1 uses 976 and
        // 974.
        static constexpr int kMove[3] = {382, 976, 977}, kMoveIcon[3] = {315, 974, 975};
        L.SetPartVisible(304, 1, 1);
        L.SetPartPattern(303, kMove[variant], cell, 1, 0);
        L.SetPartPattern(kEntryIcon, kMoveIcon[variant], cell, 1, 0);
        if (offered && (entryId == 4 || entryId == 8 || entryId == 18))
            L.SetPartVisible(600, 1, 1);
        L.SetPartVisible(310, locked ? 1 : 0, 1);
        break;
    }
    case ShopOffer::kOther: {
        const int cell = MenuCatalogue::GetTechniqueCell(entryId);
        L.SetPartVisible(302, 1, 1);
        if (locked) {
            L.SetPartPattern(302, 351, cell, 1, 0);
            L.SetPartVisible(312, 1, 1);
        } else {
            L.SetPartPattern(302, 327, cell, 1, 0);
        }
        L.SetPartPattern(kEntryIcon, 328, cell, 1, 0);
        break;
    }
    default:
        break;
    }
    // A negative price is drawn as 0, since the unsigned cast would turn -1 into 4294967295;
    // shownNumber keeps the raw value.
    const std::uint32_t number = static_cast<std::uint32_t>(shownNumber < 0 ? 0 : shownNumber);
    L.ShowNumber(number, 0, kEntryDigits, kEntryDigits + 1, kEntryDigits + 2, kEntryDigits + 3, kEntryDigits + 4,
               kEntryDigits + 5);
    const auto hideDigits = [&L] {
        for (int p = 0; p < kEntryDigitCount; ++p)
            L.SetPartVisible(kEntryDigits + p, 0, 1);
    };
    // This pass comes last because it overrides the switch and ShowNumber: a locked row loses the
    // icon and picture parts set above, and owned or locked rows lose their price digits, parts 10
    // to 15.
    if (availability == ShopOffer::kOwned) {
        L.SetPartVisible(kEntrySold, 1, 1);
        L.SetPartVisible(kEntryIcon, 1, 1);
        L.SetPartVisible(kEntryLockMark, 0, 1);
        hideDigits();
    } else if (locked) {
        L.SetPartVisible(kEntrySold, 0, 1);
        L.SetPartVisible(kEntryLockMark, 1, 1);
        for (int p : {100, 101, 300, 301, 302})
            L.SetPartVisible(p, 0, 1);
        hideDigits();
    } else {
        L.SetPartVisible(kEntrySold, 0, 1);
        L.SetPartVisible(kEntryLockMark, 0, 1);
        L.SetPartVisible(kEntryIcon, 1, 1);
    }
}

int cShopEntryList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kEntryListSlots, kSlots);
    SetVisibleRows(kVisible);
    SetRowMovingPart(1);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowFocusPart(2, 1);
    rowsAdded = 0;
    return 1;
}

// Each call covers a tenth of the way to the target. With top 2 of range 4 the target is 140 -
// 142.5 = -2.5, so a thumb at 140 moves to 125.75. A range of 0 rests at 140 and avoids the
// division.
float cShopEntryList::ThumbStep(float y, int top, int range)
{
    const float target = range > 0 ? kThumbTop - kThumbTravel * static_cast<float>(top) / static_cast<float>(range)
                                   : kThumbTop;
    return kThumbEase * target + (1.0f - kThumbEase) * y;
}

void cShopEntryList::Update()
{
    cHudList::Update();
    // No field keeps the thumb's y: each frame eases on from where the part reports it.
    D3DXVECTOR4 at = GetPartBasePosition(kThumbPart);
    at.y = ThumbStep(at.y, GetScrollTop(), GetScrollRange());
    SetPartPosition(kThumbPart, at);
}

// Appends to the rows already there; ids past kMaxRows are dropped. A null or empty id list
// returns early and leaves rowsAdded as it was.
void cShopEntryList::AddRows(int kind, const int* ids, int count)
{
    if (ids == nullptr || count <= 0)
        return;
    for (int i = 0; i < count && GetRowCount() < kMaxRows; ++i) {
        cHudListItem* made = AddItem(cShopEntryRow::kId, GetPriority() + 1, kind, ids[i], 0);
        if (auto* row = dynamic_cast<cShopEntryRow*>(made))
            row->SetEntry(kind, ids[i]);
    }
    rowsAdded = 1;
}
