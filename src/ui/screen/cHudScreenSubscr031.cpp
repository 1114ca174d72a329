#include "ui/screen/cHudScreenSubscr031.h"

void cHudScreenSubscr031::OnStart()
{
    enabled_[0] = enabled_[1] = 1;
    cursor_ = 0;
}

void cHudScreenSubscr031::Disable(int index)
{
    if (index >= 0 && index < kOptions)
        enabled_[index] = 0;
}

int cHudScreenSubscr031::UpdateChoice()
{
    if (IsUpRepeat(1) != 0 || IsDownRepeat(1) != 0) {
        cursor_ = (cursor_ + 1) % kOptions;
        PlaySe(kMoveCue);
        return 0;
    }
    if (IsDecidePressed() == 0 || enabled_[cursor_] == 0)
        return 0;
    PlaySe(kConfirmCue);
    return 1;
}
