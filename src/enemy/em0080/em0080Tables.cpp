// The em0080's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. Every row so far has
// no check and the default body (logged once, then the usual exit).

#include "enemy/em0080.h"

using E = em0080;

constinit const em0080::Handler em0080::ActionCheckTable[kActionCount] = {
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
    &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

constinit const em0080::Handler em0080::ActionExecTable[kActionCount] = {
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
};
