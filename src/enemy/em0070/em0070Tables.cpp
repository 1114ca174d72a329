// The em0070's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. The rows whose bodies
// are not built yet share ActDefault; 0-4 are the entrances and the warp, 5-12 the moves and displays, 35 the
// player's prop mash.

#include "enemy/em0070.h"

using E = em0070;

constinit const em0070::Handler em0070::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckIdle, &E::CheckWalk, &E::CheckNone, &E::CheckFall, &E::CheckLand,
    &E::CheckJump, &E::CheckDisplay, &E::CheckDisplay, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,
};

constinit const em0070::Handler em0070::ActionExecTable[kActionCount] = {
    &E::ActEntranceA, &E::ActEntranceB, &E::ActEntranceC, &E::ActWarpOut, &E::ActWarpIn,
    &E::ActIdle, &E::ActWalk, &E::ActTurn, &E::ActFall, &E::ActLand,
    &E::ActJump, &E::ActThreat, &E::ActRoar, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActPropMash, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault,
};
