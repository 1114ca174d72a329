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
// The frame's text player update: every live HUD player steps once,
// unless the layer filter is set and its layer is neither 72 nor the
// filter, the marker-A filter is on and it is not marked A, or the pool is
// hidden and it is not marked B.
void Update();
constexpr int kAnyFilterLayer = 72;
void SetLayerFilter(int layer);
void ClearLayerFilter();
void SetMarkAFilter();
void ClearMarkAFilter();
// Hidden: every player not marked B is made invisible (and does not step).
void HideAll();
void ShowAll();
// A glyph tag every player's glyphs take while it is not 0.
void SetTagOverride(std::uint16_t tag);
// The message a pool player was started on (0 for none).
std::uint32_t HudMessage(const cMessPlayerHud* player);

} // namespace MessPlayerManager
