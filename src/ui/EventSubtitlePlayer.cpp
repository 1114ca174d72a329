/*
 * Binds the subtitles of one event at a time, either from a message block or from a room's texts,
 * and passes the event clock to both the message player and a local sync player. Each bind
 * releases the one before it, and SetClock then has to be called as the event runs.
 */
#include "ui/EventSubtitlePlayer.h"

#include "ui/mess/cMessPlayer.h"

#include <cmath>

namespace EventSubtitlePlayer {

namespace {
cState gState;
} // namespace

void BindEventText(const void* messageBlock, std::size_t size, int eventNumber)
{
    // Also clears the text pointer, so a room bind, which sets none, does not sync against the
    // previous event's block.
    Release();
    cMessPlayer::Instance().PlayEventData(messageBlock, size, eventNumber);
    gState.text = messageBlock;
    gState.kind = kMessageFileKind;
    gState.event = eventNumber;
    gState.player.Start(static_cast<std::uint32_t>(eventNumber));
    ++gState.binds;
}

void BindRoomEventText(int room, int number)
{
    Release();
    cMessPlayer::Instance().PlayRoomEvent(room, number);
    gState.kind = kRoomEventTextKind;
    gState.room = room;
    gState.event = number;
    gState.player.Start(static_cast<std::uint32_t>(number));
    ++gState.binds;
}

void SetClock(int cut, float frame)
{
    const float t = std::trunc(frame);
    gState.cut = cut;
    // Frame 12.7 is cut to 12 and stored as 13. NaN, infinity and sizes from 2.0e9 up store 0,
    // since converting them to int could overflow. The message player still gets the uncut frame.
    gState.frame = std::isfinite(t) && std::fabs(t) < 2.0e9f ? static_cast<int>(t) + 1 : 0;
    gState.player.Sync(gState.text, gState.frame);
    cMessPlayer::Instance().SetSelector(cut, frame);
}

void SetMode(int value) { gState.mode = value; }

void ResetMode() { gState.mode = 0; }

void Release()
{
    cMessPlayer::Instance().StopEvent();
    gState.player.Close();
    gState.text = nullptr;
    // Kind alone decides IsBound; the event, room, clock, mode and bind count keep their last
    // values.
    gState.kind = 0;
}

int IsBound() { return gState.kind != 0 ? 1 : 0; }

const cState& State() { return gState; }

// Clears only the state kept here; stopping the message player is done by Release.
void Reset() { gState = cState{}; }

} // namespace EventSubtitlePlayer
