/*
 * Answers room queries and commands on city gimmicks from the live class where the object is one,
 * and otherwise from StationGimmicks' bits. The catch size is the exception: a single value here
 * serves the catchers that are no live gm0162.
 */
#include "gimmick/CityGimmicks.h"

#include "gimmick/StationGimmicks.h"
#include "gimmick/gm00/gm0025.h"
#include "gimmick/gm01/gm0162.h"
#include "gimmick/gm01/gm018f.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cObj.h"

namespace CityGimmicks {

namespace {

// Not kept per object: the last size set on a catcher without the class is what the others read
// too.
float gCatchSize = 0.0f;

} // namespace

void Raise(cObj* object, std::uint32_t bits)
{
    StationGimmicks::Raise(object, bits);
}

int Has(cObj* object, std::uint32_t bits)
{
    return StationGimmicks::Has(object, bits);
}

int IsDropped(cObj* catcher)
{
    if (const gm0162* press = ObjLiveAs<gm0162>(catcher))
        return press->done != 0 ? 1 : 0;
    return Has(catcher, kDropped);
}

int IsOpen(cObj* gate)
{
    // The hit switch answers by its own hit report.
    if (gate != nullptr && gate->objId == gm0025::kId)
        if (const auto* g = dynamic_cast<const gm0025*>(gate))
            return g->IsHitByPlayer();
    return Has(gate, kOpen);
}

int IsBroken(cObj* breakable)
{
    return Has(breakable, kBroken);
}

void HideTowerTop(cObj* tower)
{
    if (tower == nullptr)
        return;
    // The bit is kept for whatever tower is passed; only a gm018f also hides its meshes.
    Raise(tower, kTopHidden);
    if (tower->objId == gm018f::kId)
        if (auto* g = dynamic_cast<gm018f*>(tower))
            g->HideB001();
    HwDebugPrint("[gm018f] meshes B001 hidden\n");
}

void SetSurfReady(cObj* enemy)
{
    if (enemy != nullptr)
        Raise(enemy, kSurfReady);
}

void SetCatchSize(cObj* catcher, float size)
{
    if (catcher == nullptr)
        return;
    if (gm0162* press = ObjLiveAs<gm0162>(catcher))
        press->SetStartSpeedTo(size);
    else
        gCatchSize = size;
    HwDebugPrint("[gm0162] catch size %.3f\n", size);
}

float CatchSize(cObj* catcher)
{
    if (const gm0162* press = ObjLiveAs<gm0162>(catcher))
        return press->fastStartSpeed;
    return gCatchSize;
}

void ResetCatchSize()
{
    // A live press keeps its own speed; only the shared value goes back to 0.
    gCatchSize = 0.0f;
}

} // namespace CityGimmicks
