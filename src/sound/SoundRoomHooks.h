#pragma once
// Sound's room start and release (the room's sound areas come and go), and
// the room load slot's calls: the room is ready, the test that its sounds
// are let go, and its drop. No room cue table is read yet, so those do
// nothing and a room is always let go.

struct cRoomContext;

namespace SoundRoomHooks {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
void ReadyRoom(const cRoomContext& room);
int IsRoomLetGo(const cRoomContext& room);
void DropRoom(const cRoomContext& room);
} // namespace SoundRoomHooks
