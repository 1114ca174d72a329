#pragma once
// Least forms of the gimmicks of the shooting course (room 0x500) and the
// rival duel (room 0x510): the progress the scenery gm0036-gm003c reads
// from gm0035, the scenery gm0590-gm05a1, and the words room 0x510 keeps
// of the jet gm0509 and the objects it carries on gm050d. Each operation
// is logged and leaves its result in the object's words, which the rooms
// and tests read; the classes' own operations follow. Gm0517Reset and
// Gm0517Start are gm0517::Reset and Start (gimmick/gm05/gm0517.h).

#include "gimmick/gm05/gm0517.h"
#include "obj/cObjRef.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;

namespace CourseGimmicks {

constexpr std::uint32_t kGm0033 = 0x50033, kGm0035 = 0x50035, kGm003c = 0x5003c, kGm003d = 0x5003d;
constexpr std::uint32_t kGm003e = 0x5003e, kGm003f = 0x5003f, kGm0041 = 0x50041;
constexpr std::uint32_t kGm0507 = 0x50507, kGm0509 = 0x50509, kGm050c = 0x5050c, kGm050d = 0x5050d;
constexpr std::uint32_t kGm0517 = 0x50517;

struct cWords {
    float progress = 0.0f;
    const cObj* progressSource = nullptr;
    std::int32_t launches = 0;
    std::int32_t lands = 0;
    std::int32_t relaunches = 0;
    std::int32_t effects = 0;
    // The carrier it rides (clears when the carrier goes).
    cObjRef carrier;
    // The follow value it was attached to the carrier with.
    std::int32_t follow = 0;
};

// The object's words (made on first use); null for a null object.
cWords* For(const cObj* object);
void Clear();

// gm0035 and the scenery that follows it.
void SetProgress(cGameObj* object, float value);
void SetProgressSource(cGameObj* object, const cObj* source);
// gm0509 (counted here; the class's Fly, Stop, ForceFly and
// StartLoopEffect).
void Gm0509Launch(cGameObj* jet);
void Gm0509Land(cGameObj* jet);
void Gm0509Relaunch(cGameObj* jet);
void Gm0509StartEffect(cGameObj* jet);
inline void Gm0517Reset(cGameObj* object)
{
    gm0517::Reset(object);
}
inline void Gm0517Start(cGameObj* object)
{
    gm0517::Start(object);
}

} // namespace CourseGimmicks
