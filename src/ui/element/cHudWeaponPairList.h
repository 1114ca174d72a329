#pragma once
// The weapon pair list (0x60038021): a scrolling list of the hand and foot
// weapon pairs whose two weapons the player owns, one row (0x60038022) a
// pair. The screen calls Step each frame and reads the selected pair.

#include "ui/element/cHudList.h"

struct WeaponPairRow {
    std::int32_t hand, foot, handVariant, footVariant;
};

class cHudWeaponPairList : public cHudList {
public:
    static constexpr std::uint32_t kHudId = 0x60038021u, kRowId = 0x60038022u, kSourceId = 0x500u;
    static constexpr int kPairs = 36, kRowPriority = 240, kSelectedPriority = 242, kVisible = 22;
    static constexpr int kHandPart = 10, kFootPart = 20, kDownPart = 100, kUpPart = 101;

    int Start() override;

    // The selected row (null without rows).
    cHudListItem* Step();
    int HasMoved() const { return moved; }
    int GetHandWeapon() const { return Selected().hand; }
    int GetFootWeapon() const { return Selected().foot; }
    int GetHandVariant() const { return Selected().handVariant; }
    int GetFootVariant() const { return Selected().footVariant; }

    static const WeaponPairRow* PairTable();

private:
    void AddRows();
    WeaponPairRow Selected() const;

    std::int32_t moved = 0;
};
