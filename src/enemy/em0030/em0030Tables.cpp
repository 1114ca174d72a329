// The em0030's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0030.h"

using E = em0030;

constinit const em0030::Handler em0030::ActionCheckTable[kActionCount] = {
    &E::CheckNone,   &E::CheckNone,       &E::CheckStand,   &E::CheckDisplay, &E::CheckIdle,
    &E::CheckNone,   &E::CheckAttack,     &E::CheckAttack,  &E::CheckLeap,    &E::CheckDrop,
    &E::CheckHide,   &E::CheckNone,       &E::CheckShoot,   &E::CheckStandStill, &E::CheckNone,
    &E::CheckNone,   &E::CheckNone,       &E::CheckStunned, &E::CheckNone,    &E::CheckStatus,
    &E::CheckStatus, &E::CheckLaunched,   &E::CheckNone,    &E::CheckNone,    &E::CheckNone,
};

constinit const em0030::Handler em0030::ActionExecTable[kActionCount] = {
    &E::ActStartUp, &E::ActAppear,   &E::ActStand,   &E::ActDisplay,   &E::ActIdle,
    &E::ActTurn,    &E::ActAttackA,  &E::ActAttackB, &E::ActLeap,      &E::ActDrop,
    &E::ActHide,    &E::ActEmerge,   &E::ActShoot,   &E::ActStandStill, &E::ActHit,
    &E::ActCaught,  &E::ActCarried,  &E::ActStunned, &E::ActHeld,      &E::ActStatusHit,
    &E::ActSpecialReaction, &E::ActLaunched, &E::ActHalf, &E::ActDeath, &E::ActVanish,
};
