#pragma once
// What the em0000 decisions read of the player (gPlayer), through its
// view. A player object without a paired-hold record in its view has only
// its position, axes and ground flag; its other words are those of the
// stand-in record (clear without one).

#include "platform/math/D3DXMath.h"
#include "obj/PlayerPairedHold.h"

class cObj;
class cPlayerView;

namespace em0000Player {

// The words of a player object that is not the player class (a stand-in
// player of tests or tools).
struct cStandInWords {
    cObj* held = nullptr;
    int pairedBusy = 0;
    int keepAway = 0;
    int em0006Targetable = 0;
    int gaugeMoves = 0;
    int promptBlock = 0;
    cPlayerPairedHold* paired = nullptr;
    // The weapon-set hold the player runs (its action, 0: none), its
    // partner and its interaction phase.
    int setHoldAction = 0;
    const cObj* setHoldPartner = nullptr;
    int setHoldPhase = 0;
};
// Null: none.
void SetStandInWords(const cStandInWords* words);
// The view of a player object that runs paired moves (it keeps the paired
// hold), or null: none, or a stand-in player.
cPlayerView* PlayerView();

// The object the player holds or hangs on (a pole, a device, a prop).
cObj* HeldObject();
// 1 while a paired move of the player runs (its busy word), and the
// object it runs with.
int IsPairedBusy();
cObj* PairedPartner();
int IsGrounded();
// 1 while the player is in a state enemies keep away from.
int IsKeepingAway();
// The player's word that makes em0006 enemies (and marked em0000) targetable.
int MarksEm0006Targetable();
// The player may start gauge moves; its word that blocks enemy prompts.
int GaugeMovesReady();
int PromptsBlocked();
// The player's paired-hold record, or the stand-in's; null without either.
cPlayerPairedHold* PairedHold();
// The action of the player's weapon-set hold (214, 163) run with this
// partner, 0 without one; the hold's interaction phase (1 from its finish
// on) into *phase.
int SetHoldWith(const cObj* partner, int* phase);
// Its up axis (world y without a player).
D3DXVECTOR3 UpAxis();

} // namespace em0000Player
