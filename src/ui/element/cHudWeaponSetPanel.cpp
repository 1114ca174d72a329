/*
 * Keeps icons for the weapon and accessory slots and moves one extra icon over them until it is
 * committed or dropped. BeginWeapon and BeginAccessory pick the starting cursor and make the frame
 * and the moving icon if they are not there yet; the Step methods change the cursor, and
 * FollowCursor brings both to it. A commit hands the moving icon over to its slot, so it has to
 * come before End, which closes any moving icon still held. The weapon and accessory paths share
 * the cursor and the frame, so only one choice can run at a time.
 */
#include "ui/element/cHudWeaponSetPanel.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudWeaponIcon.h"

#include <initializer_list>

namespace {

constexpr float kIconScale = 0.8f;
// Offsets added to the panel's own priority: slot icons at rest, the moving icon, the frame, and
// the slot icon under the cursor.
constexpr int kIconOffset = 2, kMovingOffset = 3, kFrameOffset = 4, kUnderCursorOffset = 226;
// Indexed by weapon code. Weapon 8 is the only one of class 2, and a weapon with -1, such as 4,
// keeps the class left by the choice before it.
constexpr int kWeaponClasses[19] = {0, 0, 1, 1, -1, -1, 0, 0, 2, 1, -1, -1, -1, 0, 0, 0, 1, 0, 0};

} // namespace

int cHudWeaponSetPanel::ClassOfWeapon(int weapon)
{
    return weapon >= 0 && weapon < 19 ? kWeaponClasses[weapon] : -1;
}

// Null when the manager makes no element or one of another class, so callers test the result
// before using it.
cHudWeaponIcon* cHudWeaponSetPanel::MakeIcon(std::uint32_t id, int priority)
{
    auto* icon = dynamic_cast<cHudWeaponIcon*>(HudWorkManager::Create(id, priority, -1));
    if (icon != nullptr)
        icon->SetPartScale(1, D3DXVECTOR4(kIconScale, kIconScale, 1.0f, 1.0f));
    return icon;
}

void cHudWeaponSetPanel::OnOpen()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (int i = 0; i < kWeaponSlots; ++i) {
        weaponIcons[i] = MakeIcon(kWeaponIconId, GetPriority() + kIconOffset);
        if (weaponIcons[i] == nullptr)
            continue;
        // Slot i is set i / 2, place i % 2: icon 3 shows the second weapon of the second set and
        // sits on part 103.
        weaponIcons[i]->ShowWeapon(sets.GetWeapon(i / 2, i % 2), kIconKind);
        weaponIcons[i]->AttachTo(this, kFirstWeaponPart + i);
        weaponIcons[i]->PlayPart(1, kStop, 1);
    }
    for (int i = 0; i < kAccessorySlots; ++i) {
        accessoryIcons[i] = MakeIcon(kAccessoryIconId, GetPriority() + kIconOffset);
        if (accessoryIcons[i] == nullptr)
            continue;
        accessoryIcons[i]->ShowAccessory(sets.GetEquippedAccessory(i), kIconKind);
        accessoryIcons[i]->AttachTo(this, kFirstAccessoryPart + i);
    }
}

void cHudWeaponSetPanel::OnClose()
{
    for (cHudWeaponIcon*& icon : weaponIcons)
        HudCloseHeld(icon);
    // The array has one entry more than kAccessorySlots; it stays null, and HudCloseHeld skips it.
    for (cHudWeaponIcon*& icon : accessoryIcons)
        HudCloseHeld(icon);
    HudCloseHeld(frame);
    HudCloseHeld(moving);
    HudCloseHeld(movingAccessory);
}

void cHudWeaponSetPanel::BeginWeapon(int weapon, int set, int slot)
{
    chosenWeapon = weapon;
    cursor = set * 2 + slot;
    // A weapon already in a set pulls the cursor to that set but keeps the requested place: found
    // in set 1 with slot 0, the cursor is 2. Set 0 wins when both sets hold it.
    for (int s = 0; s < 2; ++s)
        if (MenuCatalogue::IsWeaponInSet(s, weapon) != 0) {
            cursor = s * 2 + slot;
            break;
        }
    const int c = ClassOfWeapon(weapon);
    if (c >= 0)
        weaponClass = c;
    // Class 2 uses the odd slots only, so 0 becomes 1 and 2 becomes 3.
    if (weaponClass == 2 && (cursor == 0 || cursor == 2))
        ++cursor;
    cursor = cursor < 0 || cursor >= kWeaponSlots ? 0 : cursor;
    if (frame == nullptr)
        frame = HudWorkManager::Create(kFrameId, GetPriority() + kFrameOffset, -1);
    if (moving == nullptr)
        moving = MakeIcon(kWeaponIconId, GetPriority() + kMovingOffset);
    if (moving != nullptr) {
        moving->ShowWeapon(weapon, kIconKind);
        moving->PlayPart(1, kPlay, 1);
    }
    FollowCursor(kFirstWeaponPart + cursor, 0);
}

// Part and cursor must name the same slot: the part places the moving icon and the frame, while
// the cursor member decides which slot icon gets the raised priority. Only the icons of the chosen
// kind are touched.
void cHudWeaponSetPanel::FollowCursor(int part, int accessory)
{
    if (cHudWeaponIcon* icon = accessory != 0 ? movingAccessory : moving)
        icon->AttachTo(this, part);
    // The frame gets a copy of the position rather than being attached, so it has to be placed
    // again on every step.
    if (frame != nullptr)
        frame->SetPartPosition(1, *GetPartPosition(part));
    cHudWeaponIcon* const* icons = accessory != 0 ? accessoryIcons : weaponIcons;
    const int count = accessory != 0 ? kAccessorySlots : kWeaponSlots;
    for (int i = 0; i < count; ++i)
        if (icons[i] != nullptr)
            icons[i]->SetPriority(GetPriority() + (i == cursor ? kUnderCursorOffset : kIconOffset));
}

void cHudWeaponSetPanel::StepWeapon()
{
    const int up = IsUpMoved(1), down = IsDownMoved(1);
    if (up != 0 || down != 0) {
        // Class 1 switches between slots 0 and 2, class 2 between 1 and 3. Class 0 walks through
        // all four with wrap; adding kWeaponSlots keeps the remainder from going negative, so up
        // from 0 gives (0 - 1 + 4) % 4 = 3.
        if (weaponClass == 1)
            cursor = cursor == 0 ? 2 : (cursor == 2 ? 0 : cursor);
        else if (weaponClass == 2)
            cursor = cursor == 1 ? 3 : (cursor == 3 ? 1 : cursor);
        else
            cursor = (cursor + (up != 0 ? -1 : 1) + kWeaponSlots) % kWeaponSlots;
        PlaySe(kCursorCue);
    }
    FollowCursor(kFirstWeaponPart + cursor, 0);
    PlayPart(kSetLabel0, cursor < 2 ? kPlay : kStop, 1);
    PlayPart(kSetLabel1, cursor < 2 ? kStop : kPlay, 1);
    for (int i = 0; i < kWeaponSlots; ++i)
        PlayPart(kFirstWeaponPart + i, i == cursor ? kPlay : kStop, 1);
}

// Also serves as EndAccessory, hence both moving icons. After a commit the moving pointer is
// already null and the icon lives on in its slot; without one, closing it here drops the choice.
void cHudWeaponSetPanel::EndWeapon()
{
    HudCloseHeld(moving);
    HudCloseHeld(movingAccessory);
    HudCloseHeld(frame);
    for (cHudWeaponIcon* icon : weaponIcons)
        if (icon != nullptr)
            icon->SetPriority(GetPriority() + kIconOffset);
    for (cHudWeaponIcon* icon : accessoryIcons)
        if (icon != nullptr)
            icon->SetPriority(GetPriority() + kIconOffset);
    for (int part : {kSetLabel0, kSetLabel1})
        PlayPart(part, kStop, 1);
    for (int i = 0; i < kWeaponSlots; ++i)
        PlayPart(kFirstWeaponPart + i, kStop, 1);
}

void cHudWeaponSetPanel::CommitWeapon()
{
    if (moving == nullptr || cursor < 0 || cursor >= kWeaponSlots)
        return;
    // The slot's old icon is closed first, then ownership passes over. Clearing moving keeps
    // EndWeapon from closing the icon now in the slot.
    HudCloseHeld(weaponIcons[cursor]);
    weaponIcons[cursor] = moving;
    moving = nullptr;
    weaponIcons[cursor]->SetPriority(GetPriority() + kIconOffset);
}

void cHudWeaponSetPanel::BeginAccessory(int accessory, int slot)
{
    chosenAccessory = accessory;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int held = sets.FindAccessorySlot(accessory);
    // An accessory found in slot 0 or 1 starts there; a result of 2 or more falls back to the
    // requested slot. kAlwaysLastAccessory overrides both.
    cursor = held < 2 ? held : slot;
    if (accessory == kAlwaysLastAccessory)
        cursor = 2;
    cursor = cursor < 0 || cursor >= kAccessorySlots ? 0 : cursor;
    if (frame == nullptr)
        frame = HudWorkManager::Create(kFrameId, GetPriority() + kFrameOffset, -1);
    if (movingAccessory == nullptr)
        movingAccessory = MakeIcon(kAccessoryIconId, GetPriority() + kMovingOffset);
    if (movingAccessory != nullptr) {
        movingAccessory->ShowAccessory(accessory, kIconKind);
        movingAccessory->PlayPart(1, kPlay, 1);
    }
    FollowCursor(kFirstAccessoryPart + cursor, 1);
}

void cHudWeaponSetPanel::StepAccessory()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    if (chosenAccessory == kAlwaysLastAccessory) {
        cursor = 2;
    } else if (sets.IsAccessoryEquipped(chosenAccessory) == 0) {
        // Reached only by an accessory that is not equipped yet; an equipped one stays where it
        // is. The cursor alternates between 0 and 1, as up from 0 gives (0 - 1 + 2) % 2 = 1, and
        // never enters slot 2.
        const int up = IsUpMoved(1), down = IsDownMoved(1);
        if (up != 0 || down != 0) {
            cursor = (cursor + (up != 0 ? -1 : 1) + 2) % 2;
            PlaySe(kCursorCue);
        }
    }
    FollowCursor(kFirstAccessoryPart + cursor, 1);
    PlayPart(kAccessoryLabel, cursor == 0 ? kPlay : kStop, 1);
}

void cHudWeaponSetPanel::CommitAccessory()
{
    if (movingAccessory == nullptr || cursor < 0 || cursor >= kAccessorySlots)
        return;
    HudCloseHeld(accessoryIcons[cursor]);
    accessoryIcons[cursor] = movingAccessory;
    movingAccessory = nullptr;
    accessoryIcons[cursor]->SetPriority(GetPriority() + kIconOffset);
}

void cHudWeaponSetPanel::CommitUnequip()
{
    // The commit comes first so that the icon blanked below is the one that stays in the slot.
    // With no moving icon the commit does nothing and the slot's present icon is blanked.
    CommitAccessory();
    if (cursor >= 0 && cursor < kAccessorySlots && accessoryIcons[cursor] != nullptr)
        accessoryIcons[cursor]->ShowAccessory(0, kIconKind);
}
