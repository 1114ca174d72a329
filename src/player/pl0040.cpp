/*
 * Puts a character into action 1, with the last SetAction argument telling the plain follow (0)
 * from the alternate one (1); a null character is ignored.
 */
#include "player/pl0040.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

namespace {

void StartFollow(cGameObj* self, cGameObj* target, int parameter)
{
    if (self == nullptr)
        return;
    self->SetAction(cObj::kModeNormal, 1, 0, parameter);
    HwDebugPrint("[pl0040] follows %p (%d)\n", static_cast<void*>(target), parameter);
}

} // namespace

void pl0040::FollowTarget(cGameObj* self, cGameObj* target)
{
    StartFollow(self, target, 0);
}

void pl0040::FollowTargetAlt(cGameObj* self, cGameObj* target)
{
    StartFollow(self, target, 1);
}
