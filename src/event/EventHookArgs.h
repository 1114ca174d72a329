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

// 1 once the event stands in that cut at or past the frame.
inline int TestPoint(EventHookContext context, int cut, float frame)
{
    return context.module != nullptr && GetCutNumber(context) == cut && GetCutTime(context) >= frame ? 1 : 0;
}

} // namespace EventHookArgs
