// The em0080's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left. Actions 0 to 10
// and 12 to 26 are built; every other row has
// no check and the default body (logged once, then the usual exit; the
// endings 49-52: the body's wait, then gone).

#include "enemy/em0080.h"

using E = em0080;

constinit const em0080::Handler em0080::ActionCheckTable[kActionCount] = {
    &E::Check0, &E::Check1, &E::CheckNone, &E::Check3, &E::Check4,
    &E::Check5, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::Check9,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::Check13, &E::Check14,
    &E::CheckNone, &E::CheckRepelled, &E::CheckRepelled, &E::CheckRepelled, &E::Check19,
    &E::CheckStringCut, &E::CheckStringCut, &E::CheckStringCut, &E::CheckStringCut, &E::Check24,
    &E::Check25, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

constinit const em0080::Handler em0080::ActionExecTable[kActionCount] = {
    &E::Exec0, &E::Exec1, &E::Exec2, &E::Exec3, &E::Exec4,
    &E::Exec5, &E::Exec6, &E::Exec7, &E::Exec8, &E::Exec9,
    &E::Exec10, &E::ActNotBuilt, &E::Exec12, &E::Exec13, &E::Exec14,
    &E::Exec15, &E::Exec16, &E::Exec17, &E::Exec18, &E::Exec19,
    &E::Exec20, &E::Exec21, &E::Exec22, &E::Exec23, &E::Exec24,
    &E::Exec25, &E::Exec26, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt,
    &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActNotBuilt, &E::ActEndNotBuilt,
    &E::ActEndNotBuilt, &E::ActEndNotBuilt, &E::ActEndNotBuilt,
};
