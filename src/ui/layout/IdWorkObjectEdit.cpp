// The manager's lock around the element part interface's writes to single
// objects.

#include "ui/layout/IdWorkManagerState.h"

namespace IdWorkManager {

void EnterObjectEdit(const char* what)
{
    AwaitStepped();
    State().lock.Enter();
    CheckNotStepping(what);
}

void LeaveObjectEdit()
{
    State().lock.Leave();
}

} // namespace IdWorkManager
