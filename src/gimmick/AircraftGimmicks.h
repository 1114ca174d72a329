#pragma once
// The gimmicks of room 0x400 as its script drives them: the transport
// aircraft gm0410, the sunken hull gm0421, the broken hull gm0424, the
// water gm0406, the hold door gm0149 and the deck light gm024b, and the
// hatch panels gm0145-gm0147 (their class's calls). Least form until the
// other classes exist: each
// operation raises or clears a state bit or sets a word kept for the object
// (by reference: a retired object forgets its record) and logs; the
// reports read the same bits, which the classes (and tests) raise. Nothing
// for a null object. Game task.

#include "gimmick/gm04/gm0405.h"
#include "obj/ObjLiveAs.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

namespace AircraftGimmicks {

constexpr std::uint32_t kGm0410 = 0x50410, kGm0421 = 0x50421, kGm0424 = 0x50424, kGm0406 = 0x50406;
constexpr std::uint32_t kGm0145 = 0x50145, kGm0146 = 0x50146, kGm0147 = 0x50147, kGm0149 = 0x50149;
constexpr std::uint32_t kGm024b = 0x5024b;

enum eState : std::uint32_t {
    kLampEffect = 0x1,     // gm0410
    kHatchOpenPose = 0x2,  // gm0410
    kHatchCollision = 0x4, // gm0410
    kState2 = 0x8,         // gm0410
    kFalling = 0x10,       // gm0410: BeginFall
    kFallDone = 0x20,      // gm0410: reported
    kState7 = 0x40,        // gm0410
    kState8 = 0x80,        // gm0410
    kTurning = 0x100,      // gm0421
    kBroken = 0x200,       // gm0424
    kDone = 0x8000,        // gm012f, the chest
    kEffectStopped = 0x10000, // gm024b, gm0410 StopEffects
    kLastPanel = 0x20000,  // gm0145 entry 63
};

// The words a gimmick keeps beside its bits.
struct cWords {
    std::int32_t holdLevel = 0;
    std::int32_t hideInterior = 0;
    std::int32_t deckFlags = 0;
    std::int32_t holdAttrs = 0;
    std::int32_t scriptHold = 0;
    std::int32_t doorBit = 0;
    std::uint32_t openDoors = 0;
    std::uint32_t frameBits = 0;
    std::uint32_t partCollision = 0;
    std::int32_t holdBone = 0;
    std::int32_t links = 0;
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

// ---- gm0410
void SetLampEffect(cObj* aircraft, int on);
void OpenHatchPose(cObj* aircraft);
void SetHatchCollision(cObj* aircraft, int on);
void SetPartCollision(cObj* aircraft, int part, int on);
void EnterState2(cObj* aircraft);
void BeginFall(cObj* aircraft);
void EnterState7(cObj* aircraft);
void EnterState8(cObj* aircraft);
int IsFallDone(cObj* aircraft);
int IsState7(cObj* aircraft);
void ResetHatch(cObj* aircraft);
void OpenDoor(cObj* aircraft, int door);
void StopEffects(cObj* aircraft);
// The aircraft's words the watchers write every frame.
void SetState2(cObj* aircraft);
void SetDeckFlags(cObj* aircraft, int value);
void ClearHoldAttrs(cObj* aircraft, int value);
void SetScriptHold(cObj* aircraft, int value);
void SetDoorBit(cObj* aircraft, int value);
// The lamp frame's collision attribute bit 70 + lamp (kept as bit lamp).
void SetFrameBit(cObj* aircraft, int lamp, int on);
// ---- gm0421 and gm0424
void LinkObject(cObj* hull, cObj* object);
// gm0424: ct0410 51 on bone 30, 52 on bone 31.
void LinkFirst(cObj* brokenHull, cObj* object);
void LinkSecond(cObj* brokenHull, cObj* object);
void BeginTurning(cObj* hull);
void SetTurning(cObj* hull);
int IsTurning(cObj* hull);
void Break(cObj* brokenHull);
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
