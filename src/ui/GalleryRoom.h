#pragma once
// The rc00 room script's run of the shooting gallery, stepped once a frame
// from the room: ShootingGallery::Init, Step each frame while it returns 1,
// Cleanup; then the room is left at once when the player quit through the
// tally, else the prize menu runs over the gallery HUD's prize list (the
// points shown, the cursor held while the menu is busy, its dialogs and
// the counter highlight) until it is done. Game task only.

#include "ui/GalleryPrizeMenu.h"
#include "ui/ShootingGallery.h"

#include <cstdint>

struct cGalleryHost;

namespace GalleryRoom {

enum ePhase : int { kIdle, kPlaying, kPrizes, kLeave };
// Trigger bits of the menu trigger word.
constexpr std::uint32_t kBuyBit = 0x10;
constexpr std::uint32_t kLeaveBits = 0x60;

// A prize the player cannot take now: an item already held at its
// maximum (the bonus prizes never are).
int IsPrizeBlocked(int item);

// The gallery started on the host (null: no objects).
void Start(const cGalleryHost* host);
// The prize menu alone with the points (the gallery's end passes its own).
void StartPrizeMenu(int points);
// One frame: the gallery's input while it plays, the menu trigger word in
// the prize menu; the phase after the frame.
int Step(const cGalleryInput& play, std::uint32_t menuTrigger);
int Phase();
const ShootingGallery& Gallery();
const GalleryPrizeMenu& Menu();
// Room end: a running gallery cleaned up, the prize list closed, the
// gallery's HUD closed; idle again.
void End();

// The frame's input from the merged pads: the left stick and the
// trigger word.
cGalleryInput PadInput();
std::uint32_t PadTrigger();

} // namespace GalleryRoom
