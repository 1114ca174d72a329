#pragma once
// The equipment overview (subscr010): at the start of track 3 the hand and
// foot weapons of sets 0 and 1 on parts 100-103 and the three equipped
// accessories on parts 200-202 of track 3's element, and a part selector
// over the seven; its end closes them.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

struct D3DXVECTOR4;
class cHudCursor;
class cHudWeaponIcon;

class cHudScreenSubscr010 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60010000u, kWeaponIconId = 0x60010022u,
                                   kAccessoryIconId = 0x60010032u, kSelectorId = 0x60000102u;
    static constexpr int kSlots = 7, kWeapons = 4, kAccessories = 3, kSlotTrack = 3;
    static constexpr int kSlotParts[kSlots] = {100, 101, 102, 103, 200, 201, 202};
    // The main track's key of each slot.
    static constexpr int kSlotKeys[kSlots] = {2, 5, 3, 6, 4, 7, 8};

    void OnEnd() override;
    void OnTrackStart(int track) override;
    void OnTrackEnd(int track) override;
    // Marks slot 0..6 and jumps to its key.
    void Select(int slot);
    // The position of the slot's part; 0 outside 0..6 or without it.
    int GetSlotPosition(int slot, D3DXVECTOR4* out);
    cHudWeaponIcon* GetIcon(int slot) const { return slot >= 0 && slot < kSlots ? icons_[slot] : nullptr; }
    cHudCursor* GetSelector() const { return selector_; }

private:
    void CloseAll();

    cHudWeaponIcon* icons_[kSlots] = {};
    cHudCursor* selector_ = nullptr;
};
