// The em0080's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. The stand (0), the
// approach (1) and the dodge (8) are built; every other row has no check and the
// default body (logged once, then the usual exit; the endings 49-52: the
// body's wait, then gone).

#include "enemy/em0080.h"

using E = em0080;

constinit const em0080::Handler em0080::ActionCheckTable[kActionCount] = {
    &E::Check0, &E::Check1, &E::CheckNone, &E::CheckNone, &E::CheckNone,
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
    &E::Exec0, &E::Exec1, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::Exec8, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActEndNotBuilt,
    &E::ActEndNotBuilt, &E::ActEndNotBuilt, &E::ActEndNotBuilt,
};
