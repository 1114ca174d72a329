#pragma once
// The chapter menu (chapter000, chapter100): two or three top entries and
// a list of further entries opened with the page key; the room polls
// UpdateMenu and reads the confirmed entry id.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudWork;

class cHudScreenChapter000 : public cHudScreen {
public:
    static constexpr std::uint32_t kMenuId = 0x70100000u, kHighlightId = 0x70100015u;
    static constexpr int kMaxList = 7, kListSlots = 10;
    static constexpr int kFirstShowFrames = 100, kShowFrames = 10, kSkipAfter = 70;

    struct cListEntry {
        int id, cell;
    };
    // The conditions of the optional entries.
    struct cUnlocks {
        int variant;       // player model variant
        int unlock14;      // unlock bit 14
        int online;        // the online service is available
        int progress2or3;  // bit 2 or 3 of the first progress bit set
        int unlock20;      // unlock bit 20
        int chapter18;     // chapter 18 cleared at any difficulty
    };

    void OnStart() override;
    void OnEnd() override;
    void OnTrackStart(int track) override;
    // One step; 1 on the frame a confirmed entry's animation has ended.
    int UpdateMenu();
    int GetSelectedEntry() const;
    void ShowTopHighlight();
    void ShowDifficulty(int difficulty);
    void ShowChapter(int chapter);
    void Reset();
    void MoveListCursor(int index);
    // A pointer region clicked: 15 and 16 press cancel and the list key; at
    // the top regions 0, 2, 4 pick positions 0..2, in the list regions
    // 0, 2, .. 12 pick rows 0..6 (rows past the list's end do nothing).
    void OnPointerEvent(int region);

    int IsExtended() const { return extended_; }
    int IsInList() const { return inList_; }
    int GetTopCursor() const { return topCursor_; }
    int GetListCursor() const { return listCursor_; }
    int GetListLength() const { return listLength_; }
    int GetListId(int i) const { return i >= 0 && i < kListSlots ? listIds_[i] : -1; }
    int GetTopCount() const { return topCount_; }

    // The list of a set of conditions; its length.
    static int BuildList(const cUnlocks& u, cListEntry* out);
    static cUnlocks CurrentUnlocks();
    // Top position -> entry id and part, by the extended flag.
    static int TopEntry(int extended, int position);
    static int TopPart(int extended, int position);
    static int ChapterCell(int chapter);
    static int DifficultyCell(int difficulty);

private:
    int TopTrack() const { return extended_ != 0 ? 1 : 4; }
    int StepTop();
    void SetCounterRaised(int raised);

    std::int32_t topCursor_ = 0;
    std::int32_t topCount_ = 2;
    std::int32_t listCursor_ = 0;
    std::int32_t timer_ = 0;
    std::int32_t extended_ = 0;
    std::int32_t inList_ = 0;
    std::int32_t listLength_ = 0;
    std::int32_t listIds_[kListSlots] = {};
    std::int32_t listCells_[kListSlots] = {};
    std::int32_t firstShow_ = 1;
    cHudWork* highlight_ = nullptr;
    std::int32_t counterRaised_ = 0;
    std::int32_t returnStep_ = 0;
};
