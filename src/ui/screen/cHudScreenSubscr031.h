#pragma once
// The two-choice child of the system menu (subscr031 and subscr032): up and
// down move the cursor with wrap; decide on an enabled option confirms it.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr031 : public cHudScreen {
public:
    static constexpr int kOptions = 2, kMoveCue = 31, kConfirmCue = 285;

    void OnStart() override;
    // 1 once the cursor's option is confirmed.
    int UpdateChoice();
    void Disable(int index);
    int IsEnabled(int index) const { return index >= 0 && index < kOptions ? enabled_[index] : 0; }
    int GetCursor() const { return cursor_; }

private:
    int enabled_[kOptions] = {1, 1};
    int cursor_ = 0;
};
