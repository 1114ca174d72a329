/*
 * Narrows two fixed weapon tables to the owned weapons and lets the player pick one from each.
 * OnStart copies the requested weapons into weapon[], and OnTrackStart builds the cursors and the
 * hidden rows. Choose then runs phase 0 for the column and lower row, and phases 1 and 2 for the
 * two lists. The picks stay in weapon[] for the getters; nothing here writes them back to
 * gGameProgress.
 */
#include "ui/screen/cHudScreenSubscr039.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudWork.h"

namespace {
constexpr cHudScreenSubscr039::cChoice kHandList[cHudScreenSubscr039::kHandChoices] = {
    {0, 0}, {1, 2}, {2, 3}, {3, 7}, {5, 9}, {6, 6}};
constexpr cHudScreenSubscr039::cChoice kFootList[cHudScreenSubscr039::kFootChoices] = {
    {0, 0}, {3, 7}, {4, 8}, {6, 6}, {7, 18}};
// Row n - 1 holds the parts for n entries and is zero after them, so read no more than n. Odd
// counts use parts 10 to 14 around 12, even counts parts 15 to 20.
constexpr std::int32_t kHandParts[6][6] = {{12}, {17, 18}, {11, 12, 13}, {16, 17, 18, 19}, {10, 11, 12, 13, 14},
                                           {15, 16, 17, 18, 19, 20}};
constexpr std::int32_t kFootParts[5][5] = {{32}, {37, 38}, {31, 32, 33}, {36, 37, 38, 39}, {30, 31, 32, 33, 34}};
constexpr int kChoiceTrack = 1;
constexpr int kWeaponCellPart[2] = {103, 105}, kRowCellPart[2] = {102, 104};
// The column cursor's places: hand, foot, the lower row.
constexpr std::int32_t kColumnParts[3] = {100, 101, 500};
constexpr int kLowerRowPlace = 2;

} // namespace

const cHudScreenSubscr039::cChoice* cHudScreenSubscr039::Choices(int list, int* count)
{
    *count = list == 0 ? kHandChoices : (list == 1 ? kFootChoices : 0);
    return list == 0 ? kHandList : (list == 1 ? kFootList : nullptr);
}

const std::int32_t* cHudScreenSubscr039::CursorParts(int list, int n)
{
    if (list == 0 && n >= 1 && n <= kHandChoices)
        return kHandParts[n - 1];
    if (list == 1 && n >= 1 && n <= kFootChoices)
        return kFootParts[n - 1];
    return nullptr;
}

// Keeps table order, and out needs room for the whole table. Owning weapons 0, 3 and 6 gives hand
// cells 0, 2 and 6. An unknown list gives 0 and leaves out untouched.
int cHudScreenSubscr039::OwnedChoices(int list, cChoice* out)
{
    int count = 0;
    const cChoice* all = Choices(list, &count);
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (gGameProgress.weaponSets.IsWeaponOwned(all[i].weapon) != 0)
            out[n++] = all[i];
    return n;
}

void cHudScreenSubscr039::OnStart()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    weapon[0] = sets.GetRequestedWeapon(0);
    weapon[1] = sets.GetRequestedWeapon(1);
    saved[0] = weapon[0];
    saved[1] = weapon[1];
    cursor = column = lowerRow = entered = cancelled = 0;
}

void cHudScreenSubscr039::CloseAll()
{
    HudCloseHeld(columnCursor);
    for (int l = 0; l < 2; ++l) {
        HudCloseHeld(listCursors[l]);
        for (cHudWork*& r : rows[l])
            HudCloseHeld(r);
    }
}

void cHudScreenSubscr039::OnEnd()
{
    CloseAll();
}

void cHudScreenSubscr039::OnTrackStart(int track)
{
    if (track != kChoiceTrack)
        return;
    cHudWork* work = GetTrackWork(track);
    const int priority = work != nullptr ? work->GetPriority() + 1 : HudWorkManager::kPriorityDefault;
    // The null checks here and below keep a repeated track start from making an element that is
    // already held.
    if (columnCursor == nullptr)
        columnCursor = cHudCursor::Make(kColumnCursorId, priority, work, kColumnParts, 3);
    for (int l = 0; l < 2; ++l) {
        owned[l] = OwnedChoices(l, choices[l]);
        // With nothing owned CursorParts gives null, so that list gets no cursor.
        if (listCursors[l] == nullptr && CursorParts(l, owned[l]) != nullptr) {
            listCursors[l] = cHudCursor::Make(kListCursorId, priority, work, CursorParts(l, owned[l]), owned[l]);
            if (listCursors[l] != nullptr)
                listCursors[l]->SetAllVisible(0);
        }
        for (int i = 0; i < owned[l] && i < kMaxRows; ++i) {
            if (rows[l][i] == nullptr)
                rows[l][i] = HudWorkManager::Create(kRowId, priority, -1);
            if (rows[l][i] != nullptr) {
                rows[l][i]->SetPartCell(10, MenuCatalogue::GetWeaponCell(choices[l][i].weapon), 1, 0);
                rows[l][i]->SetAllVisible(0);
                if (work != nullptr)
                    rows[l][i]->SetLayer(work->GetLayer());
            }
        }
    }
}

void cHudScreenSubscr039::EnterList(int list)
{
    // Kept so that cancel can put the weapon back.
    saved[list] = weapon[list];
    // Both lists share cursor, so each entry sets it anew; it stays 0 when the current weapon is
    // not among the owned ones.
    cursor = 0;
    for (int i = 0; i < owned[list]; ++i)
        if (choices[list][i].weapon == weapon[list])
            cursor = i;
    // Must follow the search above, since ShowList places the list cursor from cursor.
    ShowList(list, 1);
    entered = 1;
}

void cHudScreenSubscr039::ShowList(int list, int visible)
{
    for (int i = 0; i < owned[list] && i < kMaxRows; ++i)
        if (rows[list][i] != nullptr)
            rows[list][i]->SetAllVisible(visible);
    if (listCursors[list] != nullptr) {
        if (visible != 0)
            listCursors[list]->SetIndex(cursor, 1);
        listCursors[list]->SetAllVisible(visible);
    }
}

int cHudScreenSubscr039::Choose()
{
    const int phase = GetPhase();
    if (phase == 0) {
        if (IsUpRepeat(1) != 0)
            lowerRow = 0;
        else if (IsDownRepeat(1) != 0)
            lowerRow = 1;
        // Left and right count only on the upper row; column keeps its value below, so moving up
        // returns to the same place.
        if (lowerRow == 0) {
            if (IsLeftRepeat(1) != 0)
                column = 0;
            else if (IsRightRepeat(1) != 0)
                column = 1;
        }
        if (columnCursor != nullptr)
            columnCursor->SetIndex(lowerRow != 0 ? kLowerRowPlace : column, 0);
        if (IsDecidePressed() != 0) {
            if (lowerRow != 0)
                return 1;
            // Makes the first call in the new phase run EnterList.
            entered = 0;
            SetPhase(column == 0 ? 1 : 2, 0);
        } else if (IsCancelPressed(1) != 0) {
            // The return value stays 0 on cancel, so the owner has to look at IsCancelled.
            cancelled = 1;
        }
        return 0;
    }
    const int list = phase == 1 ? 0 : 1;
    if (entered == 0)
        EnterList(list);
    // An empty list skips the indexing into choices, yet decide and cancel below still lead back
    // to phase 0.
    if (owned[list] > 0) {
        if (MoveCursorWrap(&cursor, owned[list], owned[list], 1, kCursorCue) != 0 && listCursors[list] != nullptr)
            listCursors[list]->SetIndex(cursor, 0);
        // The weapon follows the cursor every frame, so decide has nothing left to store.
        if (cursor >= 0 && cursor < owned[list])
            weapon[list] = choices[list][cursor].weapon;
        if (cHudWork* work = GetTrackWork(kChoiceTrack)) {
            work->SetPartCell(kWeaponCellPart[list], MenuCatalogue::GetWeaponCell(weapon[list]), 1, 0);
            work->SetPartCell(kRowCellPart[list], choices[list][cursor].cell, 1, 0);
        }
    }
    const auto hideList = [this, list] {
        ShowList(list, 0);
        SetPhase(0, 0);
    };
    if (IsDecidePressed() != 0) {
        hideList();
    } else if (IsCancelPressed(1) != 0) {
        weapon[list] = saved[list];
        hideList();
    }
    return 0;
}
