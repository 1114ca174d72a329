#pragma once
// The collection list (0x60039001, 0x60040001): a scrolling list of the 50
// numbered collectibles, each available once found (in a room) or by the
// title menu's record (outside rooms), with a "new" mark in a room until
// seen. The owner installs the place, title-record and seen-bit hooks (the
// records live with the progress and title code); without them the list
// counts as in a room and every entry as seen.
// The chapter form (BuildChapters) is not built: its chapter table and the
// digit parts of its numbers are data this list does not have.

#include "ui/element/cHudList.h"

class cHudCollectionList : public cHudList {
public:
    static constexpr std::uint32_t kHudIdA = 0x60039001u, kHudIdB = 0x60040001u, kNumberRowId = 0x60039010u,
                                   kSourceId = 0x60039103u;
    static constexpr int kNumbers = 50, kSeenSet = 25, kVisible = 7;
    static constexpr int kNewPart = 50, kIndexPart = 100, kAvailablePart = 200, kShownPart = 101, kBarPart = 32;
    static constexpr int kLockedCell = 50;

    struct cHooks {
        int (*inRoom)() = nullptr;
        int (*titleAvailable)(int n) = nullptr;
        int (*isSeen)(int set, int bit) = nullptr;
        void (*markSeen)(int set, int bit) = nullptr;
    };
    static void SetHooks(const cHooks& hooks);

    int Start() override;
    void OnInputModeChanged(int device) override;
    using cHudList::Update;
    void Update() override;

    void BuildNumbers();
    // Sets seen bit n and hides the selected row's "new" mark.
    void MarkSeen(int n);
    void StartFade(int frames);

    static int IsAvailable(int n);
    int GetFadeFrames() const { return fadeFrames; }

private:
    std::int32_t fadeFrames = 0;
    std::int32_t fadeFrame = 0;
    std::int32_t numbers = 0;
};
