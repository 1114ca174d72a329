/*
 * Counts the shop's extras offers at the start, turns each offer's shop state into a picture cell
 * once the list track starts, and from then on moves a cursor over them.
 */
#include "ui/screen/cHudScreenSubscr052.h"

#include "scene/ShopCatalogue.h"
#include "ui/element/cHudWork.h"

void cHudScreenSubscr052::OnStart()
{
    shown_ = cursor_ = 0;
    count_ = 0;
    while (count_ < kMaxEntries && ShopFind(kShopExtras, count_) != nullptr)
        ++count_;
}

void cHudScreenSubscr052::OnTrackStart(int track)
{
    if (track != kListTrack)
        return;
    Refresh();
    shown_ = 1;
}

void cHudScreenSubscr052::Refresh()
{
    cHudWork* work = GetTrackWork(kListTrack);
    for (int i = 0; i < count_; ++i) {
        const int state = ShopState(kShopExtras, i);
        // A state other than buyable or sold out shows as locked. The cell is stored even when
        // there is no element to draw it.
        cells_[i] = state == kShopBuyable ? kOnSale : state == kShopSoldOut ? kOwned : kLocked;
        if (work != nullptr)
            work->SetPartCell(kFirstPart + i, cells_[i], 1, 0);
    }
}

int cHudScreenSubscr052::Step()
{
    if (shown_ == 0 || count_ == 0)
        return -1;
    MoveCursorClamp(&cursor_, count_, 1, count_, kListCue);
    return cursor_;
}
