#pragma once
// What an event hook reads of the event that calls it: the current cut
// and the time (frames) within it; 0 without a module.

#include "event/EventHookTables.h"
#include "event/Module.h"

namespace EventHookArgs {

inline int GetCutNumber(EventHookContext context)
{
    return context.module != nullptr ? context.module->Env().GetCut() : 0;
}

inline float GetCutTime(EventHookContext context)
{
    return context.module != nullptr ? context.module->Env().GetFrame() : 0.0f;
}

} // namespace EventHookArgs
