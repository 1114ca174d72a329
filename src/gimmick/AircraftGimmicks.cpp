/*
 * Keeps a table of state bits and words per object, and forwards panel, door and light calls to
 * the live class where the object has one. Raise and Words claim a record on first use, while
 * State, Has and Clear only look one up, so asking never fills the table. The door calls try
 * gm0149 first and fall back to the table; StopEffect uses both.
 */
#include "gimmick/AircraftGimmicks.h"

#include "gimmick/gm01/gm0145.h"
#include "gimmick/gm01/gm0149.h"
#include "gimmick/gm02/gm02Small.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cObj.h"
#include "obj/cObjRef.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace AircraftGimmicks {

namespace {

constexpr int kAircraftKept = 64;

struct cAircraftKept {
    cObjRef object;
    std::uint32_t state = 0;
    cWords words;
};
cAircraftKept gAircraftKept[kAircraftKept];

// Searches the whole table for the object's own slot before claiming a free one, so an object
// never gets two records even when an earlier slot has come free. A slot is free when its
// reference reads null.
cAircraftKept* Kept(cObj* object, bool add)
{
    if (object == nullptr)
        return nullptr;
    for (cAircraftKept& k : gAircraftKept)
        if (k.object.Get() == object)
            return &k;
    if (!add)
        return nullptr;
    for (cAircraftKept& k : gAircraftKept)
        if (k.object.Get() == nullptr) {
            k.object.Set(object);
            // The last owner's bits and words may still be here, since Reset only drops the
            // references.
            k.state = 0;
            k.words = cWords{};
            return &k;
        }
    HwDebugPrint("[AircraftGimmicks] no room to keep %05x\n", object->objId);
    return nullptr;
}

void Say(cObj* object, const char* what)
{
    // The mask leaves the gimmick number: 0x5024b prints as gm024b.
    HwDebugPrint("[gm%04x] %s\n", object->objId & 0xffff, what);
}

void Switch(cObj* object, std::uint32_t bits, int on, const char* what)
{
    if (object == nullptr)
        return;
    if (on != 0)
        Raise(object, bits);
    else
        Clear(object, bits);
    Say(object, what);
}

} // namespace

std::uint32_t State(cObj* object)
{
    const cAircraftKept* k = Kept(object, false);
    return k != nullptr ? k->state : 0;
}

int Has(cObj* object, std::uint32_t bits)
{
    return (State(object) & bits) != 0 ? 1 : 0;
}

void Raise(cObj* object, std::uint32_t bits)
{
    if (cAircraftKept* k = Kept(object, true))
        k->state |= bits;
}

void Clear(cObj* object, std::uint32_t bits)
{
    if (cAircraftKept* k = Kept(object, false))
        k->state &= ~bits;
}

// The pointer leads into the shared table, and a retired object's slot can pass to another, so
// fetch it again rather than keep it.
cWords* Words(cObj* object)
{
    cAircraftKept* k = Kept(object, true);
    return k != nullptr ? &k->words : nullptr;
}

void Reset()
{
    for (cAircraftKept& k : gAircraftKept)
        k.object.Set(nullptr);
}

void StartFall(cObj* panel)
{
    if (gm0145* p = ObjLiveAs<gm0145>(panel))
        p->StartMove();
}

void Land(cObj* panel)
{
    // A panel already in the rush is left alone, so a repeated call does not restart it.
    if (gm0145* p = ObjLiveAs<gm0145>(panel); p != nullptr && p->action != gm0145::kRush)
        p->SetAction(cObj::kModeNormal, gm0145::kRush, 0, 0);
}

int HasRoot(cObj* panel)
{
    gm0145* p = ObjLiveAs<gm0145>(panel);
    return p != nullptr ? p->HasBody() : 0;
}

D3DXVECTOR4 GetLandingPoint(cObj* panel, const D3DXVECTOR4& from)
{
    if (gm0145* p = ObjLiveAs<gm0145>(panel))
        return p->GetNearTopEdge(from);
    return panel != nullptr ? panel->centre : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void SetContactFlag(cObj* panel, int on)
{
    if (gm0145* p = ObjLiveAs<gm0145>(panel))
        p->SetWalkable(on != 0 ? 1 : 0);
}

void SetBrightness(cObj* door, float value)
{
    if (gm0149* gate = ObjLiveAs<gm0149>(door)) {
        // Rounded, not cut: 0.756 gives 76.
        gate->SetTint(static_cast<int>(std::lround(value * 100.0f)));
        return;
    }
    if (cWords* w = Words(door))
        w->brightness = value;
}

int IsDoorDone(cObj* door)
{
    if (const gm0149* gate = ObjLiveAs<gm0149>(door))
        return gate->action == cSwingDoorObj::kActionSwing && gate->step == cSwingDoorObj::kStepOpen ? 1 : 0;
    return Has(door, kDone);
}

void SetDoorDone(cObj* door)
{
    if (gm0149* gate = ObjLiveAs<gm0149>(door)) {
        gate->OpenHeld(0);
        SoundStopCueImmediate(gate->GetName(), gm0149::kCueAmbient);
        return;
    }
    Raise(door, kDone);
}

void StopEffect(cObj* light)
{
    if (gm024b* level = ObjLiveAs<gm024b>(light))
        level->StopEffects();
    // The bit lets the log line through once; StopEffects above runs on every call.
    if (light != nullptr && !Has(light, kEffectStopped))
        Switch(light, kEffectStopped, 1, "effect stopped");
}

} // namespace AircraftGimmicks
