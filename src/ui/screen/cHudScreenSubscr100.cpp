/*
 * Starts the panel's track 1 element and stops the message text when the screen ends.
 */
#include "ui/screen/cHudScreenSubscr100.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/element/cHudWork.h"

void cHudScreenSubscr100::OnStart()
{
    counters_[0] = counters_[1] = 0;
    message_ = kNoMessage;
}

void cHudScreenSubscr100::OnEnd()
{
    if (message_ != kNoMessage)
        HudTextPlayer::KillByMessage(message_);
    // Forgets the message, so a second end does not kill its text players again.
    message_ = kNoMessage;
}

void cHudScreenSubscr100::OnTrackStart(int track)
{
    if (track != 1)
        return;
    if (cHudWork* w = GetTrackWork(1)) {
        w->PlayAll(cHudWork::kPlay);
        w->ChangeState(1);
    }
}
