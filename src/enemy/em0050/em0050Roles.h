#pragma once
// The em0050 family's other names for words it shares with the player's
// linked actions, mapped onto the members that hold them:
// `hold.*em0050Roles::linkPhase` is hold.linkState. One thing has one
// member; these are only its other names.

#include "obj/PlayerPairedHold.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cPlayerView.h"

namespace em0050Roles {

// ---- the player's link words of the holds and the finisher
inline constexpr auto linkActive = &cPlayerPairedHold::linkedFrame;
inline constexpr auto linkPhase = &cPlayerPairedHold::linkState;
inline constexpr auto linkValue = &cPlayerPairedHold::linkDamage;
// Counted at the serial point (TargetManager::QueuePairedFinish).
inline constexpr auto linkKills = &cPlayerPairedHold::pairedKillTally;
// The holds' work count: the presses the player's side adds.
inline constexpr auto holdPresses = &cLinkedPartnerOps::linkPresses;

// ---- the player's words the dashes and the fighting loop read
inline constexpr auto specialActionActive = &cPlayerView::KeepsEnemiesAway;
inline constexpr auto playerFrozen = &cPlayerView::IsFrozen;

// ---- its own base word: the health gauge is shown (UpdateHealthGauge drops
// the gauge while it is clear)
inline constexpr auto gaugeShown = &cEnemyObj::gaugeEnabled;

} // namespace em0050Roles
