#pragma once
// The event side of the subtitle player (cMessPlayer): a numbered event's
// subtitle file (message kind 3) or a soft event's room subtitles (message
// kind 8), shown by the event clock it is given every frame. Keeps what it
// is bound to and its clock.

#include "ui/MessPlayer.h"

#include <cstddef>
#include <cstdint>

namespace EventSubtitlePlayer {

constexpr int kRoomEventTextKind = 8;

struct cState {
    cMessFileSync player;
    const void* text = nullptr;
    int kind = 0; // 0 none, 3 event text, 8 room event text
    int event = 0;
    int room = 0;
    int cut = 0;
    int frame = 0;
    int mode = 0;
    int binds = 0; // binds since start-up
};

void BindEventText(const void* messageBlock, std::size_t size, int eventNumber);
void BindRoomEventText(int room, int number);
// Stores the cut and frame + 1 (an integer).
void SetClock(int cut, float frame);
void SetMode(int value);
void ResetMode();
void Release();
int IsBound();
const cState& State();
// Nothing bound, counters 0.
void Reset();

} // namespace EventSubtitlePlayer
