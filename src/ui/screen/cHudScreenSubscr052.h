#pragma once
// The extras view of the collection's viewer 5 (subscr052): one part per
// extras offer of the shop on its list track (part 10 + i, cell 0 on
// sale, 1 locked, 2 owned) and a cursor over them. The pause menu steps
// it each frame and refreshes it when an entry's detail closes.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr052 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60052000u;
    static constexpr int kListTrack = 1, kFirstPart = 10, kListCue = 31, kMaxEntries = 32;
    enum eCell : int { kOnSale = 0, kLocked = 1, kOwned = 2 };

    void OnStart() override;
    void OnTrackStart(int track) override;

    // 1 once the entries are shown (the list track has started).
    int IsDone() const { return shown_; }
    // The cursor moved by up and down; the selected entry, -1 until the
    // entries are shown or when there are none.
    int Step();
    // The entries' states read again.
    void Refresh();
    int GetEntryCount() const { return count_; }
    int GetShownCell(int entry) const { return entry >= 0 && entry < count_ ? cells_[entry] : -1; }

private:
    std::int32_t shown_ = 0;
    std::int32_t count_ = 0;
    std::int32_t cursor_ = 0;
    std::int32_t cells_[kMaxEntries] = {};
};
