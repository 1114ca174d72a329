#pragma once
// The viewer's list with an icon panel (subscr038): the list of track 1
// takes the input each frame its owner calls UpdateList; when its current
// item changes the panel of track 2 is shown again with page 18 and the
// item's icon cell.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr038 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60038000u, kLayoutId = 0x60D90000u;
    static constexpr int kMessKind = 4, kMessNumber = 16;
    static constexpr int kListTrack = 1, kPanelTrack = 2, kPanelPage = 18, kListDrop = 60;

    // The icon cell of an item id; 0 for an id without one.
    static int IconCell(int id);

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    // The owner's per-frame call: 1 when the list and panel were there.
    int UpdateList();
    int GetItemId() const { return itemId_; }
    int GetShownCell() const { return shownCell_; }

private:
    int itemId_ = -1;
    int shownCell_ = -1;
};
