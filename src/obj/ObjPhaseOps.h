#pragma once
// What each object phase does to one object, shared by the serial and the
// worker runs of every list. Each phase draws from the object's own random
// stream, whichever worker runs it and in whatever order.

#include "hw/math/cRandom.h"
#include "obj/ObjFlags.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "obj/cObjList.h"

namespace ObjPhase {


inline bool IsGameObj(const cObj* o)
{
    return (o->flags.load() & ObjFlags::kFlagGameObj) != 0;
}

// The current position becomes the previous one.
inline void ShiftPositionHistory(cObj* o)
{
    if (IsGameObj(o))
        static_cast<cGameObj*>(o)->previousPosition = o->Position();
}

// Objects that keep last frame's matrices are brought up to date after
// their update.
inline void AttachStep(cObj* o)
{
    if (o->GetKeepPrevious())
        o->UpdateMatrices();
}

inline void PreUpdate(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    o->ClearBoneFlags30();
    o->PreUpdate();
}

inline void Update(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    if (o->mode == cObj::kModeEvent)
        o->EventUpdate();
    else
        o->Update();
    AttachStep(o);
}

inline void PostUpdate(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    o->PostUpdate();
    o->UpdateFade();
    o->UpdateCenter();
}

inline void NonPhase(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    o->UpdateCloth();
    if (!IsGameObj(o))
        return;
    ShiftPositionHistory(o);
    if (o->GetKeepPrevious())
        o->SavePrevMatrices();
    if (o->GetKeepPrevRootAndBone())
        o->SavePrevRootAndBone();
}

inline void Serial(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    o->SerialUpdate();
}

inline void Draw(const cObjListBase& list, cObj* o)
{
    const cRandomStreamScope stream(o->random);
    if (o->IsRetired() || !o->IsActive() || !o->IsShown() || (o->flags.load() & ObjFlags::kFlagDisabled) != 0 ||
        !list.DrawMaskPasses(o))
        return;
    o->Draw();
}

// The overflow list's run: every phase of one object at once.
inline void AllPhases(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    if (o->mode == cObj::kModeEvent) {
        o->EventUpdate();
    } else {
        o->ClearBoneFlags30();
        o->PreUpdate();
        o->Update();
        o->PostUpdate();
        o->UpdateFade();
        o->UpdateCenter();
        o->UpdateCloth();
    }
    AttachStep(o);
}

} // namespace ObjPhase
