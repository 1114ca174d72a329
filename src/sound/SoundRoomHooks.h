#pragma once
// Sound's room start and release. Stand-in: no room sound data (areas,
// room cue tables) is read yet, so both do nothing.

struct cRoomContext;

namespace SoundRoomHooks {
void StartRoom(const cRoomContext& room);
void ReleaseRoom(const cRoomContext& room);
} // namespace SoundRoomHooks
