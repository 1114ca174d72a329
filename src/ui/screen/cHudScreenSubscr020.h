#pragma once
// The three-choice highlight (subscr020): parts 100-102 of track 2 show
// track 3's part 110, the chosen one its part 100 instead.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr020 : public cHudScreen {
public:
    static constexpr int kChoices = 3, kChoiceTrack = 2, kLookTrack = 3;
    static constexpr int kFirstChoicePart = 100, kChosenLook = 100, kPlainLook = 110;

    void OnTrackStart(int track) override;
    // Index 0..2, or -1 (any other) for none.
    void Highlight(int index);
    int GetHighlight() const { return highlight_; }

private:
    int highlight_ = -1;
};
