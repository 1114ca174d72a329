#pragma once
// The gimmicks of room 0x400 as its script drives them: the transport
// aircraft gm0410, the sunken hull gm0421, the broken hull gm0424, the
// water gm0406, the hold door gm0149 and the deck light gm024b, and the
// hatch panels gm0145-gm0147 (their class's calls). The machine's and the
// water's and the hulls' calls forward to their classes (the room's names beside the
// class's); the others, until their classes exist, raise or clear a state
// bit or set a word kept for the object (by reference: a retired object
// forgets its record) and log; the reports read the same bits, which the
// classes (and tests) raise. Nothing for a null object. Game task.

#include "gimmick/gm04/gm0405.h"
#include "gimmick/gm04/gm0410.h"
#include "gimmick/gm04/gm0421.h"
#include "gimmick/gm04/gm0424.h"
#include "obj/ObjLiveAs.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

namespace AircraftGimmicks {

constexpr std::uint32_t kGm0410 = 0x50410, kGm0421 = 0x50421, kGm0424 = 0x50424, kGm0406 = 0x50406;
constexpr std::uint32_t kGm0145 = 0x50145, kGm0146 = 0x50146, kGm0147 = 0x50147, kGm0149 = 0x50149;
constexpr std::uint32_t kGm024b = 0x5024b;

enum eState : std::uint32_t {
    kBroken = 0x200,       // the lamps and doors
    kDone = 0x8000,        // gm012f, the chest
    kEffectStopped = 0x10000, // gm024b
    kLastPanel = 0x20000,  // gm0145 entry 63
};

// The words a gimmick keeps beside its bits.
struct cWords {
    float brightness = 1.0f;
    D3DXVECTOR4 landing{0.0f, 0.0f, 0.0f, 1.0f};
};

std::uint32_t State(cObj* object);
int Has(cObj* object, std::uint32_t bits);
void Raise(cObj* object, std::uint32_t bits);
void Clear(cObj* object, std::uint32_t bits);
// The object's words (null for a null object or a full store).
cWords* Words(cObj* object);
void Reset();

// ---- gm0410: the room's names of the machine's operations
inline gm0410* Aircraft(cObj* aircraft)
{
    return ObjLiveAs<gm0410>(aircraft);
}
inline void SetPartCollision(cObj* aircraft, int part, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetCollisionPart(part, on);
}
inline void SetHatchCollision(cObj* aircraft, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetMainCollision(on);
}
inline void EnterState2(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StartRise();
}
inline void SetState2(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->ForceRise();
}
inline void BeginFall(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StartTurn();
}
inline void EnterState7(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StartSettleA();
}
inline void EnterState8(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StartSettleB();
}
inline int IsState7(cObj* aircraft)
{
    gm0410* a = Aircraft(aircraft);
    return a != nullptr ? a->IsSettling() : 0;
}
inline int IsFallDone(cObj* aircraft)
{
    gm0410* a = Aircraft(aircraft);
    return a != nullptr ? a->IsTurnPastHalf() : 0;
}
inline void SetScriptHold(cObj* aircraft, int value)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetSwayPaused(value);
}
// Doors 0-4: the wheel of set 1, capped at 3.
inline void OpenDoor(cObj* aircraft, int door)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StopWheel(door);
}
inline void SetLampEffect(cObj* aircraft, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetLoopEffect(on);
}
inline void StopEffects(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->StopAll();
}
// Mapped by role.
inline void OpenHatchPose(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->ResetTilt();
}
inline void ResetHatch(cObj* aircraft)
{
    if (gm0410* a = Aircraft(aircraft))
        a->ResetController();
}
inline void SetDeckFlags(cObj* aircraft, int value)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetPart74Flags(value);
}
inline void ClearHoldAttrs(cObj* aircraft, int value)
{
    if (gm0410* a = Aircraft(aircraft))
        a->ClearShellCollision(value);
}
inline void SetDoorBit(cObj* aircraft, int value)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetShellAttr11(value);
}
// The lamp frame's collision attribute bit 70 + lamp.
inline void SetFrameBit(cObj* aircraft, int lamp, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->SetBridgeAttr(on, 70 + lamp);
}
// The room's hold level (the rotation held at zero) and hidden interior
// (both cloths off).
inline void SetHoldLevel(cObj* aircraft, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->level = on != 0 ? 1 : 0;
}
inline void SetHideInterior(cObj* aircraft, int on)
{
    if (gm0410* a = Aircraft(aircraft))
        a->clothOff = on != 0 ? 1 : 0;
}
// The room's attitude mode 1 with its target: for this frame the machine
// takes the rotation (restore-rotation, the held rotation) and stands at
// the position.
inline void HoldAttitude(cObj* aircraft, const D3DXVECTOR4& rotation, const D3DXVECTOR4& position)
{
    if (gm0410* a = Aircraft(aircraft)) {
        a->restoreRotation = 1;
        a->heldRotation = rotation;
        a->Position() = position;
    }
}
// ---- gm0421 and gm0424: the room's names of the hulls' operations
inline void LinkObject(cObj* hull, cObj* object)
{
    if (gm0421* h = ObjLiveAs<gm0421>(hull))
        h->Hang(object);
}
// gm0424: ct0410 51 on bone 30, 52 on bone 31.
inline void LinkFirst(cObj* brokenHull, cObj* object)
{
    if (gm0424* h = ObjLiveAs<gm0424>(brokenHull))
        h->HangA(object);
}
inline void LinkSecond(cObj* brokenHull, cObj* object)
{
    if (gm0424* h = ObjLiveAs<gm0424>(brokenHull))
        h->HangB(object);
}
inline void BeginTurning(cObj* hull)
{
    if (gm0421* h = ObjLiveAs<gm0421>(hull))
        h->StartRaise();
}
inline void SetTurning(cObj* hull)
{
    if (gm0421* h = ObjLiveAs<gm0421>(hull))
        h->ForceRaised();
}
inline int IsTurning(cObj* hull)
{
    gm0421* h = ObjLiveAs<gm0421>(hull);
    return h != nullptr ? h->IsRaised() : 0;
}
inline void Break(cObj* brokenHull)
{
    if (gm0424* h = ObjLiveAs<gm0424>(brokenHull))
        h->JumpToEnd();
}
// The hull's hook held at its rest while the room's event runs.
inline void SetHoldBone(cObj* hull, int on)
{
    if (gm0421* h = ObjLiveAs<gm0421>(hull))
        h->resetRequest = on != 0 ? 1 : 0;
}
// ---- gm0406: the rising block's Rise; StopRise holds it where it is.
inline void StartRise(cObj* water, float step, float limit)
{
    if (gm0405* w = ObjLiveAs<gm0405>(water))
        w->Rise(step, limit);
}
inline void StopRise(cObj* water)
{
    if (gm0405* w = ObjLiveAs<gm0405>(water))
        w->riseSpeed = 0.0f;
}
// ---- the panels: room 0x400's names of the falling block gm0145's calls
// StartMove, the rush (action 2, unless in it), HasBody, GetNearTopEdge and
// SetWalkable; nothing for an object that is no panel.
void StartFall(cObj* panel);
void Land(cObj* panel);
int HasRoot(cObj* panel);
// The landing point nearest to `from` (a centre for no panel).
D3DXVECTOR4 GetLandingPoint(cObj* panel, const D3DXVECTOR4& from);
void SetContactFlag(cObj* panel, int on);
// ---- gm0149 and gm024b
// The gate's tint at value x 100 percent (a kept word for another object).
void SetBrightness(cObj* door, float value);
// The gate is done once it stands open (step 7 of its swing); another
// object reports kDone.
int IsDoorDone(cObj* door);
// The gate stood open at once and its rattle cue stopped; another object
// takes kDone.
void SetDoorDone(cObj* door);
void StopEffect(cObj* light);

} // namespace AircraftGimmicks
