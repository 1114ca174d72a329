/*
 * Fills one exchange row and decides whether its item is sold out. The counts and limits come
 * through function pointers that all rows share, set by SetSource; SetEntry gives the row its item
 * and Update keeps its colour current.
 */
#include "ui/menu/cBonusShopRow.h"

#include "ui/element/HudIconCell.h"

#include <algorithm>

namespace {
cBonusShopRow::cSource gShopRowSource;
const D3DXVECTOR4 kSoldOutColour(0.5f, 0.5f, 0.5f, 1.0f);
} // namespace

void cBonusShopRow::SetSource(const cSource& source)
{
    gShopRowSource = source;
}

int cBonusShopRow::HeldCount(int id)
{
    const cSource& s = gShopRowSource;
    // Turns any nonzero bonus into 1, and a missing reader into 0.
    auto count = [](int (*read)()) { return read != nullptr && read() != 0 ? 1 : 0; };
    if (id == kVitalityItem)
        return count(s.healthBonus);
    if (id == kMagicItem)
        return count(s.magicBonus);
    return s.itemCount != nullptr ? s.itemCount(id) : 0;
}

int cBonusShopRow::SoldOutNow(int id)
{
    const cSource& s = gShopRowSource;
    if (id == kVitalityItem || id == kMagicItem)
        return HeldCount(id);
    if (s.itemCount == nullptr || s.itemLimit == nullptr)
        return 0;
    return s.itemCount(id) >= s.itemLimit(id) ? 1 : 0;
}

int cBonusShopRow::Start()
{
    const int started = cHudListItem::Start();
    soldOut = 0;
    return started;
}

void cBonusShopRow::SetEntry(int id, int cost, std::uint32_t text)
{
    item = id;
    price = cost;
    message = text;
    const int cell = HudIconCellOf(id);
    SetPartCell(100, cell, 1, 0);
    SetPartCell(200, cell, 1, 0);
    // A negative cost is shown as 0; the unsigned conversion would otherwise make it a huge
    // number.
    ShowNumber(static_cast<std::uint32_t>(std::max(cost, 0)), 0, 13, 12, 11, 10);
}

void cBonusShopRow::Update()
{
    cHudListItem::Update();
    // Once set, the state holds until Start. The colour is applied again on each update because
    // the panel's tint functions write the same part 3.
    if (soldOut == 0)
        soldOut = SoldOutNow(item);
    if (soldOut != 0)
        SetPartColor(3, kSoldOutColour);
}
