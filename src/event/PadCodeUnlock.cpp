#include "event/PadCodeUnlock.h"

#include "hw/input/InputPoll.h"
#include "save/SaveData.h"
#include "save/SaveSequencer.h"
#include "save/ServiceUser.h"
#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "sound/SoundApi.h"
#include "ui/SaveProgressIcon.h"

// Pad frame record bits of the game buttons the sequences use.
namespace PadCodeButtons {
constexpr std::uint32_t L = Hw::kPadLeft, R = Hw::kPadRight, D = Hw::kPadDown, U = Hw::kPadUp;
constexpr std::uint32_t A = Hw::kPadA, B = Hw::kPadB, X = Hw::kPadX, Y = Hw::kPadY;
constexpr std::uint32_t L1 = Hw::kPadL1, L2 = Hw::kPadL2, R1 = Hw::kPadR1, R2 = Hw::kPadR2;

// The sequences are this game's own: 13 presses of five buttons each.
constexpr PadCodeRow kTable[kPadCodeRows] = {
    {0, 1000000, {U, U, D, D, L, L, A, A, U, D, L, A, X}},
    {1, 5000000, {R1, L1, R1, L1, Y, Y, B, B, X, X, R1, L1, B}},
    {2, 1000000, {A, B, A, B, U, U, R, R, L1, A, B, U, L1}},
    {3, 1000000, {X, Y, X, Y, D, D, L, L, R2, X, Y, D, R2}},
    {4, 3000000, {L2, R2, L2, R2, A, X, A, X, U, L2, R2, A, U}},
    {5, 2000000, {L, R, L, R, Y, B, Y, B, R1, R1, L, R, Y}},
    {6, 3000000, {D, U, D, U, X, A, X, A, L1, L1, D, U, X}},
    {7, 5000000, {R2, R1, R2, R1, B, Y, B, Y, R, R, R2, R1, R}},
};
} // namespace PadCodeButtons

const PadCodeRow (&PadCodeTable)[kPadCodeRows] = PadCodeButtons::kTable;

namespace {

constexpr PadCodeUnlock::cSaveServices kSaveLayer = {IsSaveFolderSet, IsUserSignedIn, RequestSaveCheckpoint,
                                                     IsSaveIdle};

PadCodeUnlock::cState gState{};
const PadCodeRow* gTable = PadCodeTable;
PadCodeUnlock::cSaveServices gSave = kSaveLayer;

void ClearAttempt()
{
    gState.position = 0;
    for (std::int32_t& f : gState.failed)
        f = 0;
}

// A row's last press: the final slot, or the slot before a 0.
bool IsLastPress(const PadCodeRow& row, int position)
{
    return position == PadCodeRow::kMasks - 1 || row.masks[position + 1] == 0;
}

// Grants a weapon reward unless owned: the flag of the second set, then
// the item obtained (added and taken back).
bool GrantWeapon(int weapon, int flag2, int item)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (sets.IsWeaponOwned(weapon))
        return false;
    sets.SetWeaponOwned(weapon);
    if (flag2 >= 0)
        cGameProgress::SetFlagSet2(flag2);
    cGameProgress::SetUnlock2ByWeaponType(weapon);
    if (item >= 0) {
        ItemAdd(item, 1);
        ItemAdd(item, -1);
    }
    return true;
}

bool GrantFlag(int flag, void (*mark)())
{
    if (cGameProgress::TestFlagSet1(flag))
        return false;
    cGameProgress::SetFlagSet1(flag);
    mark();
    return true;
}

bool GrantAccessory(int accessory)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (sets.IsAccessoryOwned(accessory))
        return false;
    sets.SetAccessoryOwned(accessory);
    return true;
}

bool GrantKind(std::int32_t kind)
{
    switch (kind) {
    case 0:
        return GrantFlag(4, cGameProgress::SetUnlock2Mark2000);
    case 1:
        return GrantFlag(5, cGameProgress::SetUnlock2Mark800);
    case 2:
        return GrantWeapon(17, 5, 39);
    case 3:
        return GrantWeapon(16, 4, 38);
    case 4:
        return GrantWeapon(18, -1, -1);
    case 5:
    case 6:
    case 7:
        return GrantAccessory(kind + 4);
    default:
        return false;
    }
}

} // namespace

void PadCodeUnlock::SetSaveServices(const cSaveServices* services)
{
    gSave = services != nullptr ? *services : kSaveLayer;
}

void PadCodeUnlock::Reset()
{
    gState.saveState = 0;
    gState.saveStep = 0;
    ClearAttempt();
    gState.groups = -1;
}

void PadCodeUnlock::ClearGroups()
{
    gState.groups = 0;
}

void PadCodeUnlock::EnableGroups(std::int32_t mask)
{
    gState.groups |= mask;
}

const PadCodeUnlock::cState& PadCodeUnlock::State()
{
    return gState;
}

void PadCodeUnlock::SetTable(const PadCodeRow* rows)
{
    gTable = rows != nullptr ? rows : PadCodeTable;
}

std::int32_t PadCodeUnlock::GroupOf(std::int32_t kind)
{
    if (kind == 0 || kind == 1)
        return kGroupFlags;
    if (kind >= 2 && kind <= 4)
        return kGroupWeapons;
    if (kind >= 5 && kind <= 7)
        return kGroupAccessories;
    return 0;
}

void PadCodeUnlock::Step()
{
    if (gState.saveState == 0)
        Match(gPadState[0].pressed);
    else
        StepSave();
}

// Inputs: the press (pad 0's pressed bits this frame) and the table.
// State: the shared position and each row's failed flag. Output: at most
// one row granted per press, and the save started when one may run.
void PadCodeUnlock::Match(std::uint32_t press)
{
    if (press == 0)
        return;
    const int position = gState.position;
    if (position < 0 || position >= PadCodeRow::kMasks) {
        ClearAttempt();
        return;
    }
    bool matched = false;
    for (int i = 0; i < kPadCodeRows; ++i) {
        const PadCodeRow& row = gTable[i];
        if ((GroupOf(row.kind) & gState.groups) == 0 || gState.failed[i] != 0)
            continue;
        if ((press & row.masks[position]) == 0) {
            gState.failed[i] = 1;
            continue;
        }
        matched = true;
        if (!IsLastPress(row, position))
            continue;
        Grant(i);
        ClearAttempt();
        if (gSave.isSaveFolderSet() == 1 && gSave.isUserSignedIn(0) == 1) {
            gState.saveState = 1;
            gState.saveStep = 0;
        }
        return;
    }
    if (matched)
        ++gState.position;
    else
        ClearAttempt();
}

// Step 0 shows the icon and asks for the checkpoint save; step 1 waits
// while the save runs (the idle test answers 0), then closes the icon.
void PadCodeUnlock::StepSave()
{
    if (gState.saveStep == 0) {
        SaveProgressIcon::Show();
        gSave.requestSaveCheckpoint();
        gState.saveStep = 1;
        return;
    }
    if (gSave.isSaveIdle() == 0)
        return;
    SaveProgressIcon::Release();
    gState.saveState = 0;
    gState.saveStep = 0;
}

void PadCodeUnlock::Grant(int row)
{
    if (row < 0 || row >= kPadCodeRows)
        return;
    const PadCodeRow& r = gTable[row];
    if (GetCurrency() < r.price || !GrantKind(r.kind))
        return;
    SpendCurrencyShown(r.price);
    SoundPlaySe("core", kConfirmCue);
}
