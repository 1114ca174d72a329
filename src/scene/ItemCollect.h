#pragma once
// What a pickup gives when it is collected. Pickups run on the object
// workers, so each of these is one serialised step: two coins collected in
// the same frame both count.

// The currency counter rises by the amount (capped) and the item notice is
// queued; the counter after the rise.
int ItemCollect(int currency, int notice);

// The pickups' notice queue (8 slots): a request from a pickup (one worker
// at a time) shows 10 frames after the one queued before it, through the
// counters' display; the game task's reset at start and the frame's pump
// (held while the HUD holds or the player has no vitality left), which
// then steps the inventory's guide notices.
void ItemNoticeRequest(int notice);
void ItemNoticeReset();
void ItemNoticePump();
// The notices waiting.
int ItemNoticeQueued();

// The pickups' size and reach factors (the inventory's pick-up factors):
// a scattered or dropped item's scale is multiplied by the size, and a
// reach above 1.5 widens its touch radius to reach x 1.5 + 3. Set as a pair
// (the reach is the size when not above 0); both 1, or 4 in room 0x500.
void ItemSetFactors(float size, float reach);
float ItemGetSizeFactor();
float ItemGetReachFactor();

// Retires every live kind-9 object that carries the item flag (0x100000):
// called at the serial point, never from a worker.
void RetireAllItems();
inline void ItemRetireFlaggedPickups() { RetireAllItems(); }

// Item n goes to the inventory (nothing for -1) and the counter display
// timer restarts.
void ItemCollectItem(int n);

// The orbiting pieces whose orbit time is over: a piece counts itself once
// (and leaves the count when it goes), so the count needs no walk over the
// object lists from a worker. ItemPieceCount answers 1 when at least n were
// done at the last serial point (ItemPiecesSnapshot, once a frame outside
// the object phase): every piece of a frame reads the same count, so the
// five gather in the same frame.
void ItemPieceDone();
void ItemPieceGone();
int ItemPieceCount(int n);
void ItemPiecesSnapshot();
void ItemPiecesReset();
