/*
 * Builds a fixed table of hand and foot weapon pairs at compile time and adds a row for a pair
 * only when both its weapons are owned. Start sets up the base list before AddRows fills it, and
 * each row stores the table index of its pair. Step runs the base list's cursor, then refreshes
 * row priorities and the arrow parts. The header's getters go through Selected, which uses the
 * stored index to get from the current row back to its pair.
 */
#include "ui/element/cHudWeaponPairList.h"

#include "state/GameProgress.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudListItem.h"

#include <array>

namespace {

// The 22 row parts 10 to 31 match kVisible; the first and last entries are the arrow parts
// kDownPart and kUpPart.
constexpr std::int32_t kPairSlots[24] = {100, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                         21,  22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 101};
constexpr int kPairRowPriorityBase = 241;
constexpr int kSplitWeapon = 6, kSplitPattern = 313;

constexpr std::array<WeaponPairRow, cHudWeaponPairList::kPairs> MakePairTable()
{
    constexpr WeaponPairRow hands[7] = {{0, 0, 0, 0}, {2, 0, 0, 0}, {6, 0, 0, 0}, {6, 0, 1, 0},
                                        {7, 0, 0, 0}, {3, 0, 0, 0}, {9, 0, 0, 0}};
    constexpr WeaponPairRow feet[5] = {{0, 0, 0, 0}, {0, 6, 0, 0}, {0, 6, 0, 1}, {0, 7, 0, 0}, {0, 8, 0, 0}};
    std::array<WeaponPairRow, cHudWeaponPairList::kPairs> t{};
    int n = 0;
    // Entry number is hand index x 5 + foot index: entry 11 joins hands[2] and feet[1] into {6, 6,
    // 0, 0}. The 7 x 5 combinations fill entries 0 to 34, and the pair of weapon 18 below takes
    // entry 35, so kPairs must change with these lists.
    for (const WeaponPairRow& h : hands)
        for (const WeaponPairRow& f : feet)
            t[n++] = {h.hand, f.foot, h.handVariant, f.footVariant};
    t[n] = {18, 18, 0, 0};
    return t;
}

constexpr std::array<WeaponPairRow, cHudWeaponPairList::kPairs> kWeaponPairs = MakePairTable();

void ShowPairWeapon(cHudWork* row, int part, int weapon, int variant)
{
    // This weapon takes its cell from its variant instead of the catalogue: variant 0 shows cell
    // 1, any other variant cell 0.
    if (weapon == kSplitWeapon)
        row->SetPartPattern(part, kSplitPattern, variant == 0 ? 1 : 0, 1, 0);
    else
        row->SetPartCell(part, MenuCatalogue::GetWeaponCell(weapon), 1, 0);
}

} // namespace

const WeaponPairRow* cHudWeaponPairList::PairTable()
{
    return kWeaponPairs.data();
}

int cHudWeaponPairList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kPairSlots, 24);
    SetVisibleRows(kVisible);
    SetArrowParts(kUpPart, kDownPart);
    SetRowMovingPart(1);
    CreateSource(kSourceId);
    SetRowPartA(1, 2);
    SetRowFocusPart(2, 1);
    AddRows();
    return 1;
}

void cHudWeaponPairList::AddRows()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (int i = 0; i < kPairs; ++i) {
        const WeaponPairRow& p = kWeaponPairs[i];
        if (sets.IsWeaponOwned(p.hand) == 0 || sets.IsWeaponOwned(p.foot) == 0)
            continue;
        // The row carries i because skipped pairs make its position in the list differ from its
        // table index.
        cHudListItem* row = AddItem(kRowId, kRowPriority, i, 0, 0);
        if (row == nullptr)
            continue;
        ShowPairWeapon(row, kHandPart, p.hand, p.handVariant);
        ShowPairWeapon(row, kFootPart, p.foot, p.footVariant);
    }
}

cHudListItem* cHudWeaponPairList::Step()
{
    const int before = GetCursorIndex();
    cHudListItem* selected = cHudList::Update(0);
    const int after = GetCursorIndex();
    for (int i = 0; i < GetRowCount(); ++i)
        if (cHudListItem* row = GetRow(i))
            row->SetPriority(row == selected ? kSelectedPriority : kPairRowPriorityBase);
    if (after > before)
        ReplayPart(kDownPart, kPlay, 1);
    else if (after < before)
        ReplayPart(kUpPart, kPlay, 1);
    // Stays 1 from the first move on; a Step without movement does not clear it.
    if (after != before)
        moved = 1;
    return selected;
}

WeaponPairRow cHudWeaponPairList::Selected() const
{
    const cHudListItem* row = GetCurrentRow();
    // All zeros is also the first pair of the table, so the getters alone cannot tell an empty
    // list from that pair.
    if (row == nullptr)
        return {0, 0, 0, 0};
    const int i = row->GetData0();
    return i >= 0 && i < kPairs ? kWeaponPairs[i] : WeaponPairRow{0, 0, 0, 0};
}
