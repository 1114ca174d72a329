// The drones' two action tables, one entry an action: the check, then the
// body of the action the check left. The death watches of the reactions
// are separate entries with one body.

#include "enemy/em0010.h"

using D = em0010;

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

constinit const em0010::Handler em0010::ActionExecTable[kActionCount] = {
    &D::ActIdleDrift, &D::ActHover, &D::ActOrbit, &D::ActScriptHover, // 0-3
    &D::ActReposition, &D::ActSurgeDash, &D::ActApproach, &D::ActPending, // 4-7
    &D::ActCurlAway, &D::ActPassive, &D::ActSideDodge, &D::ActHoverShoot, // 8-11
    &D::ActPending, &D::ActRam, &D::ActPending, &D::ActFlinch, // 12-15
    &D::ActBumped, &D::ActSpinFlinch, &D::ActBlownBack, &D::ActLaunchedUp, // 16-19
    &D::ActSlammedDown, &D::ActPoppedUp, &D::ActBounce, &D::ActPending, // 20-23
    &D::ActPending, &D::ActPending, &D::ActPending, &D::ActDowned, // 24-27
    &D::ActPinned, &D::ActPending, &D::ActRolled, &D::ActLanded, // 28-31
    &D::ActFinisherPush, &D::ActDeathStart, &D::ActDeath, &D::ActPending, // 32-35
    &D::ActPending, &D::ActPending, &D::ActPending, &D::ActPending, // 36-39
    &D::ActPending, &D::ActPending, &D::ActPending, &D::ActPending, // 40-43
    &D::ActLeaderArrive, &D::ActLeaderDrift, &D::ActLeaderCircle, &D::ActLeaderDart, // 44-47
    &D::ActLeaderSummon, &D::ActPending, &D::ActPending, &D::ActPending, // 48-51
    &D::ActPending, &D::ActLeaderFlinch, &D::ActPending, &D::ActLeaderKnockOut, // 52-55
    &D::ActLeaderCollapse, &D::ActLeaderDeath, &D::ActFollowerAwait, &D::ActFollowerAppear, // 56-59
    &D::ActFollowerHover, &D::ActFollowerChain, &D::ActPending, &D::ActPending, // 60-63
    &D::ActPending, &D::ActPending, &D::ActPending, &D::ActFollowerFlinch, // 64-67
    &D::ActPending, &D::ActFollowerKnockOut, &D::ActFollowerCollapse, &D::ActFollowerDeath, // 68-71
};
