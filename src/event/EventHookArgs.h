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

// The vector every view of the event's camera unit adds to its eye and
// target.
inline void SetCameraVector(EventHookContext context, const D3DXVECTOR4& vector)
{
    if (context.module != nullptr)
        context.module->Camera().SetViewOffset(vector);
}

// 1 once the event stands in that cut at or past the frame.
inline int TestPoint(EventHookContext context, int cut, float frame)
{
    return context.module != nullptr && GetCutNumber(context) == cut && GetCutTime(context) >= frame ? 1 : 0;
}

// What a frame hook saw the frame before: Due answers 1 in the frame the
// event first stands in the cut at or past the frame (again after the event
// left the cut and came back); Seen keeps this frame's point, once a frame
// after the tests.
struct cHookClock {
    int cut = -1;
    float frame = -1.0f;
};

inline int Due(const cHookClock& clock, EventHookContext context, int cut, float frame)
{
    if (TestPoint(context, cut, frame) == 0)
        return 0;
    return clock.cut != cut || clock.frame < frame ? 1 : 0;
}

inline void Seen(cHookClock& clock, EventHookContext context)
{
    clock.cut = GetCutNumber(context);
    clock.frame = GetCutTime(context);
}

} // namespace EventHookArgs
