// The em0070's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. The rows whose bodies
// are not built yet share ActDefault; 5-7 are idle, walk and turn, 35 the
// player's prop mash.

#include "enemy/em0070.h"

using E = em0070;

constinit const em0070::Handler em0070::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckIdle, &E::CheckWalk, &E::CheckNone, &E::CheckNone, &E::CheckNone,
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
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,
};

constinit const em0070::Handler em0070::ActionExecTable[kActionCount] = {
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActIdle, &E::ActWalk, &E::ActTurn, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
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
