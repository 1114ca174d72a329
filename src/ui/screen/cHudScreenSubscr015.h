#pragma once
// The equipment picker (subscr015 and subscr016): the owned hand or foot
// weapons (or accessories) laid out on one of four part lists chosen by
// how many there are, each entry an icon marked by where it is equipped,
// a part selector over the list and two markers on the entries equipped
// in this slot and in the other one.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudCursor;
class cHudWeaponIcon;

class cHudScreenSubscr015 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60015000u, kSecondScreenId = 0x60016000u,
                                   kWeaponIconId = 0x60010022u, kAccessoryIconId = 0x60010032u,
                                   kSelectorId = 0x60000102u, kMarkerId = 0x60010021u;
    static constexpr int kClasses = 4, kMaxParts = 10, kMarkers = 2;
    // The track whose element holds the list's parts.
    static constexpr int kListTrack = 1;
    static constexpr int kIconPriority = 2, kSelectorPriority = 3, kMarkerPriority = 1;
    static constexpr int kEntryDelay = 4, kEntryStagger = 3;
    // Size class of n entries: up to 4 -> 0, 5..6 -> 1, 7..8 -> 2, else 3.
    static int SizeClass(int n);
    // The parts of a class's list and their count (0 outside 0..3).
    static int PartList(int sizeClass, const int** parts);
    // The main track's key of a class: class + 2 for set 0, class + 7 for set 1.
    static int KeyOf(int sizeClass, int set) { return sizeClass + (set == 0 ? 2 : 7); }
    // The mark of a listed weapon for slot 0..1 of set 0..2: bit 0 in this
    // slot, bit 1 in the other; a weapon with an owned alternative form 8
    // (the form in the other slot), 7 (the form here), 6 (itself there), 5
    // (itself here) or 4.
    static int WeaponMark(int set, int slot, int weapon);
    // The mark of an accessory for slot 0..2: bit 0 in this slot, bit 1 in
    // the other (slot 0 and 1 each other's, slot 2 its own).
    static int AccessoryMark(int slot, int accessory);
    static int OtherAccessorySlot(int slot) { return slot == 0 ? 1 : slot == 1 ? 0 : 2; }

    void OnEnd() override;
    // Lists the owned weapons of the slot's kind (hand for slot 0, foot for
    // slot 1) without the alternative forms 13..15. Returns the entry the
    // second marker sits on, -1 when the other slot's weapon is not listed.
    int ShowWeapons(int set, int slot, int animate);
    // Lists the owned accessories for slot 0..2; the same answer.
    int ShowAccessories(int slot, int animate);
    void Select(int index);

    int GetCount() const { return count; }
    int GetEntry(int i) const { return i >= 0 && i < count ? entries[i] : -1; }
    int GetMark(int i) const { return i >= 0 && i < count ? marks[i] : -1; }
    int GetSizeClass() const { return sizeClass; }
    // The list entry a marker sits on (0 this slot, 1 the other), -1 none.
    int GetMarkerEntry(int marker) const { return marker == 0 || marker == 1 ? markerEntry[marker] : -1; }
    cHudWeaponIcon* GetIcon(int i) const { return i >= 0 && i < count ? icons[i] : nullptr; }
    cHudCursor* GetSelector() const { return selector; }

private:
    void CloseAll();
    // Lays out the count entries on the class's parts; the second marker's entry.
    int Lay(std::uint32_t iconId, int accessories, int key, int animate, int here, int there);

    std::int32_t count = 0;
    std::int32_t sizeClass = 0;
    std::int32_t entries[kMaxParts] = {};
    std::int32_t marks[kMaxParts] = {};
    std::int32_t markerEntry[kMarkers] = {-1, -1};
    cHudWeaponIcon* icons[kMaxParts] = {};
    cHudCursor* selector = nullptr;
    cHudCursor* markers[kMarkers] = {};
};
