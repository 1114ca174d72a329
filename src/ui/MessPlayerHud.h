#pragma once
// The HUD text players: a pool of text players placed in screen
// coordinates, each bound to the message it was started on. Installed as
// the elements' text players (HudTextPlayer) by the UI start-up.

#include "ui/mess/cMessPlayerHud.h"

#include <cstdint>

namespace MessPlayerManager {

constexpr int kHudPlayers = 32;

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last);
cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last);
cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
// The player, when it is one of the pool's.
void Kill(cMessPlayerHud* player);
// Every HUD player showing the message.
void KillHudByMessage(std::uint32_t messageId);
// Live HUD players (the shared one included) showing the message.
int CountHud(std::uint32_t messageId);
void ResetHud();
// The players handed to the elements.
void InstallHudPlayers();
// Kills every HUD player showing a room text (kind 2) of the room.
void KillRoom(int room);
// Steps every live HUD player once (the frame's text player update).
void StepHud();
// The message a pool player was started on (0 for none).
std::uint32_t HudMessage(const cMessPlayerHud* player);

} // namespace MessPlayerManager
