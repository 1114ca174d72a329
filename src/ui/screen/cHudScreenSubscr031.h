#pragma once
// The two-choice child of the system menu (subscr031 and subscr032): up and
// down move the cursor with wrap; decide on an enabled option confirms it
// once cursor 0 has played its confirm flash.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr031 : public cHudScreen {
public:
    static constexpr int kOptions = 2, kMoveCue = 31, kConfirmCue = 285;
    static constexpr int kChoiceTrack = 1, kFirstOptionPart = 200, kFirstCursorPart = 35, kCursorSlot = 0;

    void OnStart() override;
    void OnTrackStart(int track) override;
    // 1 once the cursor's option is confirmed and the cursor has finished.
    int UpdateChoice();
    void Disable(int index);
    int IsEnabled(int index) const { return index >= 0 && index < kOptions ? enabled_[index] : 0; }
    int GetCursor() const { return cursor_; }

private:
    void ShowChoice();

    int enabled_[kOptions] = {1, 1};
    int cursor_ = 0;
    int confirming_ = 0;
};
