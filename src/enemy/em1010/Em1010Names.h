#pragma once
// The names room 0x210 gives em1010's entry points, mapped onto its own:
// Grab = Hold, ReleaseGrab = EndHold, ActivateLinked = ShowProp,
// DeactivateLinked = HideProp, PlayEventMotion = PlaySubMotion. Each takes
// any object and does nothing (IsGrabbing: 0) when it is not an em1010.

#include "enemy/em1010/em1010.h"

namespace Em1010Names {

// The target carried (action 30); the target, or null when nothing holds it.
inline cGameObj* Grab(cObj* spirit, cGameObj* target)
{
    em1010* e = AsEm1010(spirit);
    if (e == nullptr || target == nullptr)
        return nullptr;
    e->Hold(target);
    return target;
}
inline void ReleaseGrab(cObj* spirit)
{
    if (em1010* e = AsEm1010(spirit))
        e->EndHold();
}
inline int IsGrabbing(cObj* spirit)
{
    const em1010* e = AsEm1010(spirit);
    return e != nullptr ? e->IsHolding() : 0;
}
inline void ActivateLinked(cObj* spirit)
{
    if (em1010* e = AsEm1010(spirit))
        e->ShowProp();
}
inline void DeactivateLinked(cObj* spirit)
{
    if (em1010* e = AsEm1010(spirit))
        e->HideProp();
}
inline void PlayEventMotion(cObj* spirit, const char* motion, float frame)
{
    if (em1010* e = AsEm1010(spirit))
        e->PlaySubMotion(motion, frame);
}
inline void SetCaptiveStage(cObj* spirit, std::int32_t stage)
{
    if (em1010* e = AsEm1010(spirit))
        e->SetCaptiveStage(stage);
}

} // namespace Em1010Names
