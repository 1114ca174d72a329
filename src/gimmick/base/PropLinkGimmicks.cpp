#include "gimmick/base/PropLinkGimmicks.h"

#include "obj/ObjCommandQueue.h"
#include "obj/PropCommands.h"

void cPropLinkGimmick::Update()
{
    ObjCommandQueue::DrainInto(*this);
    cGimmickObj::Update();
}

void cPropLinkGimmick::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command != PropCommands::kLinkCall) {
        PropCommands::ApplyPose(*this, command, value);
        return;
    }
    if (value == ReleaseCall())
        ReleaseFromLink();
}

// Modes 0 and 1 hand the object back with the release call, mode 3 with
// the turn call (its action 2).
std::int32_t PropLinkGimmickA::ReleaseCall() const
{
    return PropCommands::kLinkRelease;
}

std::int32_t PropLinkGimmickB::ReleaseCall() const
{
    return PropCommands::kLinkRelease;
}

std::int32_t PropLinkGimmickC::ReleaseCall() const
{
    return PropCommands::kLinkTurn;
}
