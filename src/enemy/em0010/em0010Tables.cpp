// The drones' two action tables, one entry an action: the check, then the
// body of the action the check left. The death watches of the reactions
// are separate entries with one body.

#include "enemy/em0010.h"

using D = em0010;

// Indexed by action number, so a row's position is its meaning: inserting or dropping an entry
// shifts each later action. The pairing with ActionExecTable is by index, not by name: CheckStreak
// at 53 guards LeaderFlinch, and CheckBounce at 22 guards Bounce. CheckNone fills the rows with no
// check of their own. An initialiser list shorter than kActionCount still compiles and leaves null
// handlers at the end.
constinit const em0010::Handler em0010::ActionCheckTable[kActionCount] = {
    &D::CheckNone, &D::CheckNone, &D::CheckOrbit, &D::CheckNone, // 0-3
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 4-7
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 8-11
    &D::CheckLatch, &D::CheckRam, &D::CheckNone, &D::CheckFlinch, // 12-15
    &D::CheckBumped, &D::CheckSpin, &D::CheckBlownBack, &D::CheckLaunched, // 16-19
    &D::CheckSlammed, &D::CheckPoppedUp, &D::CheckBounce, &D::CheckNone, // 20-23
    &D::CheckNone, &D::CheckNone, &D::CheckDropped, &D::CheckDowned, // 24-27
    &D::CheckPinned, &D::CheckHurled, &D::CheckRolled, &D::CheckLanded, // 28-31
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 32-35
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 36-39
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 40-43
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 44-47
    &D::CheckSummonCap, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 48-51
    &D::CheckNone, &D::CheckStreak, &D::CheckNone, &D::CheckNone, // 52-55
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 56-59
    &D::CheckNone, &D::CheckNone, &D::CheckNone, &D::CheckSwoop, // 60-63
    &D::CheckDive, &D::CheckNone, &D::CheckNone, &D::CheckFollowerFlinch, // 64-67
    &D::CheckFollowerFall, &D::CheckNone, &D::CheckNone, &D::CheckNone, // 68-71
};

// The action constants given to SetAction must match these positions. CarrierRide, for instance,
// sits at 43 and falls back to ScriptHover at 3, the two numbers its debug message prints. Bodies
// chain through the table: IntroCollapse at 39 sets the action of IntroDeath at 40, and
// IntroFlinch at 38 returns to IntroHold at 36. A new action needs a row here and one in
// ActionCheckTable at the same index.
constinit const em0010::Handler em0010::ActionExecTable[kActionCount] = {
    &D::IdleDrift, &D::Hover, &D::Orbit, &D::ScriptHover, // 0-3
    &D::Reposition, &D::SurgeDash, &D::Approach, &D::CurlUp, // 4-7
    &D::CurlAway, &D::PassiveHover, &D::SideDodge, &D::HoverShoot, // 8-11
    &D::Latch, &D::RamCharge, &D::WeaponRun, &D::Flinch, // 12-15
    &D::Bumped, &D::SpinFlinch, &D::BlownBack, &D::LaunchedUp, // 16-19
    &D::SlammedDown, &D::PoppedUp, &D::Bounce, &D::PulledIn, // 20-23
    &D::Carried, &D::Thrown, &D::Dropped, &D::Downed, // 24-27
    &D::Pinned, &D::Hurled, &D::Rolled, &D::Landed, // 28-31
    &D::FinisherPush, &D::DeathStart, &D::Death, &D::IntroAppear, // 32-35
    &D::IntroHold, &D::IntroWander, &D::IntroFlinch, &D::IntroCollapse, // 36-39
    &D::IntroDeath, &D::GiantSweep, &D::GiantFigureEight, &D::CarrierRide, // 40-43
    &D::LeaderArrive, &D::LeaderDrift, &D::LeaderCircle, &D::LeaderDart, // 44-47
    &D::LeaderSummon, &D::LeaderVolley, &D::LeaderVolleyB, &D::LeaderRingDive, // 48-51
    &D::LeaderStorm, &D::LeaderFlinch, &D::LeaderFall, &D::LeaderKnockOut, // 52-55
    &D::LeaderCollapse, &D::LeaderDeath, &D::FollowerAwait, &D::FollowerAppear, // 56-59
    &D::FollowerHover, &D::FollowerChain, &D::FollowerToSlot, &D::FollowerSwoop, // 60-63
    &D::FollowerDive, &D::FollowerDiveHold, &D::FollowerSpin, &D::FollowerFlinch, // 64-67
    &D::FollowerFall, &D::FollowerKnockOut, &D::FollowerCollapse, &D::FollowerDeath, // 68-71
};
