#pragma once
// The HUD text players: a pool of text players placed in screen
// coordinates, each bound to the message it was started on. Installed as
// the elements' text players (HudTextPlayer) by the UI start-up.

#include "ui/mess/cMessPlayerHud.h"

#include <cstdint>

struct IdNodeRecord;

namespace MessPlayerManager {

constexpr int kHudPlayers = 128;
// The id of no message: the main and overlay operations close their player.
constexpr int kNoMessage = 0x7FFFFFFF;

cMessPlayerHud* PlayAt(std::uint32_t messageId, int x, int y, int a, int b, int priority, int last);
cMessPlayerHud* RestartAt(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int a, int b, int priority,
                          int last);
cMessPlayerHud* Start(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
cMessPlayerHud* StartShared(std::uint32_t messageId, int x, int y, int flagA, int flagB, int style, int alpha);
// The player, when it is one of the pool's.
void Kill(cMessPlayerHud* player);
// Every HUD player showing the message.
void KillByMessage(std::uint32_t messageId);
// Live HUD players (the shared one included) showing the message.
int CountHud(std::uint32_t messageId);
// 1 while a live player shows the message.
int IsShowing(std::uint32_t messageId);
void ResetHud();
// The call-effect list started and the pool emptied; the tag animations
// are read later (LoadTagAnimations, once the core layout is in).
void Startup();
// Every player released, the tag animations freed, the call-effect list
// ended.
void Shutdown();
// (Re)reads the glyph tag animations of the resident core layout.
int LoadTagAnimations();
// Copies the animation record of the glyph tag into `destination`; 0 and
// nothing copied for tag 0, a tag without a record or a null destination.
int GetTagAnimation(IdNodeRecord* destination, std::uint16_t tag);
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

// The main player (reused by the single-message operations) and the
// overlay player (marked B: it steps and stays visible while the pool is
// hidden). Id kNoMessage closes the one the operation plays on and answers
// null; force new 0 reuses it while it lives, 1 (or none live) makes a new
// one. A play that fails gives its player back and answers null, leaving
// no main (or overlay) player. The main operations play with priority 100.
cMessPlayerHud* Play(std::uint32_t messageId, int forceNew, int centreH, int centreV);
cMessPlayerHud* PlayAutoClose(std::uint32_t messageId, int autoClose, int forceNew, int centreH, int centreV);
cMessPlayerHud* PlayNoInput(std::uint32_t messageId, int forceNew, int centreH, int centreV);
cMessPlayerHud* PlayNoInputAutoClose(std::uint32_t messageId, int autoClose, int forceNew, int centreH, int centreV);
// x, y in pixels of the 1280 x 720 screen; no anchor.
cMessPlayerHud* PlayEx(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV, int priority);
cMessPlayerHud* PlayExAnchored(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                               int priority, int anchor);
cMessPlayerHud* PlayExAutoClose(std::uint32_t messageId, int x, int y, int autoClose, int forceNew, int centreH,
                                int centreV, int priority);
cMessPlayerHud* PlayOverlay(std::uint32_t messageId, int x, int y, int forceNew, int centreH, int centreV,
                            int priority);
// Replayed in place while the main player is live, else a new main player.
cMessPlayerHud* PlayScrollMain(std::uint32_t messageId, int x, int y, int centreH, int centreV, int visibleLines,
                               int priority);
cMessPlayerHud* PlayFromFileMain(std::uint32_t messageId, int centreH, int centreV, int framesPerCode);
cMessPlayerHud* MainPlayer();
cMessPlayerHud* OverlayPlayer();
// With kNoMessage the main (overlay) player is closed and 1 answered; else
// nothing happens and 0.
int KillMain(std::uint32_t messageId);
int KillOverlay(std::uint32_t messageId);

// New players (kNoMessage answers null at once).
cMessPlayerHud* PlayAtFull(std::uint32_t messageId, int x, int y, int centreH, int centreV, int priority, int anchor);
cMessPlayerHud* PlayAtAutoClose(std::uint32_t messageId, int x, int y, int autoClose, int priority);
cMessPlayerHud* PlayAtOption(std::uint32_t messageId, int x, int y, int centreH, int centreV, int option,
                             int priority);
// The window arguments of cMessPlayerHud::Play; input 0 plays it without
// input (PlayNoInput).
cMessPlayerHud* PlayWindow(std::uint32_t messageId, int centreH, int centreV, int windowArg, int input, int priority);
// Without input, window argument 2, typed at once.
cMessPlayerHud* PlayWindowInstant(std::uint32_t messageId, int priority);
// The held player replayed in place while it lives, else a new one written
// back.
cMessPlayerHud* ReplayAtOption(cMessPlayerHud** held, std::uint32_t messageId, int x, int y, int centreH, int centreV,
                               int option, int priority);
cMessPlayerHud* ReplayWindowInstant(cMessPlayerHud** held, std::uint32_t messageId, int priority);
// Every live player closed, without the pool's lock.
void KillAllUnlocked();

// The message style a room script selects around its message and restores
// after it (0 after ResetHud).
void SetStyle(int style);
int Style();

} // namespace MessPlayerManager
