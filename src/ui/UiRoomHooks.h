#pragma once
// The UI's room hooks as the room loader's hooks reach them: a room
// created (the layout cache's room step and the room's layout preloads),
// asked whether it may start (its preloads all in), started, and
// released (the dead elements swept and the ended screens deleted); and
// the message players' room release.

struct cRoomContext;

void UiRoomCreate(const cRoomContext& room);
// 1 when the room's layout requests are all loaded.
int UiRoomReady(const cRoomContext& room);
void UiRoomStart(const cRoomContext& room);
void UiRoomRelease(const cRoomContext& room);
// The message players and the message cache drop the room's texts.
void MessageRoomRelease(const cRoomContext& room);
