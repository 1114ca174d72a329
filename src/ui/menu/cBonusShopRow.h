#pragma once
// A row of the bonus game's exchange panel (element 0x10020012): the item's
// icon and price, greyed once it is sold out (the extension already taken
// or the item at its carry limit); a sold-out row stays choosable.

#include "ui/element/cHudListItem.h"

class cBonusShopRow : public cHudListItem {
public:
    static constexpr std::uint32_t kId = 0x10020012u;
    static constexpr int kVitalityItem = 80, kMagicItem = 81;

    // What the row reads of the progress record and the inventory (none:
    // counts of 0, no limit).
    struct cSource {
        int (*healthBonus)() = nullptr;
        int (*magicBonus)() = nullptr;
        int (*itemCount)(int item) = nullptr;
        int (*itemLimit)(int item) = nullptr;
    };
    static void SetSource(const cSource& source);
    // How many of the item are held: for the extensions 1 once taken.
    static int HeldCount(int item);

    int Start() override;
    void Update() override;

    void SetEntry(int item, int price, std::uint32_t message);
    int GetItem() const { return item; }
    int GetPrice() const { return price; }
    std::uint32_t GetMessage() const { return message; }
    int IsSoldOut() const { return soldOut; }
    // Whether the item is sold out now.
    static int SoldOutNow(int item);

private:
    std::int32_t item = 0;
    std::int32_t price = 0;
    std::uint32_t message = 0;
    std::int32_t soldOut = 0;
};
