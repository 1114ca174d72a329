// The em0080's two action tables, one entry an action: the Check routine,
// then the Exec routine of the action the Check left.

#include "enemy/em0080.h"

using E = em0080;

// Position is the action number, so an entry put in or taken out shifts the ones after it away
// from their Exec partners. Actions 16 to 18 share CheckRepelled, 20 to 23 CheckStringCut, 41 and
// 42 CheckStatusHold, and 47 and 48 CheckWatch; a change to one of those routines reaches its
// whole group. constinit fills the table before dynamic initialisation.
constinit const em0080::Handler em0080::ActionCheckTable[kActionCount] = {
    &E::Check0, &E::Check1, &E::CheckNone, &E::Check3, &E::Check4,
    &E::Check5, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::Check9,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::Check13, &E::Check14,
    &E::CheckNone, &E::CheckRepelled, &E::CheckRepelled, &E::CheckRepelled, &E::Check19,
    &E::CheckStringCut, &E::CheckStringCut, &E::CheckStringCut, &E::CheckStringCut, &E::Check24,
    &E::Check25, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::Check31, &E::Check32, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::Check36, &E::Check37, &E::Check38, &E::CheckNone,
    &E::CheckNone, &E::CheckStatusHold, &E::CheckStatusHold, &E::Check43, &E::Check44,
    &E::CheckNone, &E::CheckNone, &E::CheckWatch, &E::CheckWatch, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone,
};

// ExecN sits at index N and no routine is shared. If the Check of action 17 leaves action 5
// current, the entry used here is Exec5, not Exec17.
constinit const em0080::Handler em0080::ActionExecTable[kActionCount] = {
    &E::Exec0, &E::Exec1, &E::Exec2, &E::Exec3, &E::Exec4,
    &E::Exec5, &E::Exec6, &E::Exec7, &E::Exec8, &E::Exec9,
    &E::Exec10, &E::Exec11, &E::Exec12, &E::Exec13, &E::Exec14,
    &E::Exec15, &E::Exec16, &E::Exec17, &E::Exec18, &E::Exec19,
    &E::Exec20, &E::Exec21, &E::Exec22, &E::Exec23, &E::Exec24,
    &E::Exec25, &E::Exec26, &E::Exec27, &E::Exec28, &E::Exec29,
    &E::Exec30, &E::Exec31, &E::Exec32, &E::Exec33, &E::Exec34,
    &E::Exec35, &E::Exec36, &E::Exec37, &E::Exec38, &E::Exec39,
    &E::Exec40, &E::Exec41, &E::Exec42, &E::Exec43, &E::Exec44,
    &E::Exec45, &E::Exec46, &E::Exec47, &E::Exec48, &E::Exec49,
    &E::Exec50, &E::Exec51, &E::Exec52,
};
