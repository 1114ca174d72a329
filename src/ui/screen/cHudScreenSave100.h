#pragma once
// The menu after a chapter's result (save100): three rows, save, go on and
// a third choice. Going on without a save made this visit asks first; the
// save row runs the save menu over the screen.

#include "ui/screen/cHudScreen.h"

class cHudScreenSave100 : public cHudScreen {
public:
    static constexpr std::uint32_t kLayoutId = 0xb0101000u, kAskMessage = 0x10000009u;
    static constexpr int kRows = 3, kHighlightPart = 900, kAskPriority = 250, kGuideType = 4;
    static constexpr int kHiddenLayerA = 56, kHiddenLayerB = 57;

    void OnStart() override;
    // The button guide it showed closed.
    void OnEnd() override;
    void OnTrackStart(int track) override;
    // 1 once the choice is final.
    int UpdateChoice();
    int GetCursor() const { return cursor_; }
    int IsChosen() const { return chosen_; }
    static int CursorPart(int cursor);

private:
    void ShowCursor(int from, int to);

    int cursor_ = 1;
    int chosen_ = 0;
    int guideShown_ = 0;
};
