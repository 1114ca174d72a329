/*
 * Commands for the tower's gimmicks are logged and passed on to the object's class when it has the
 * matching one. Numbered state operations go through StateOperation and its id table, while the
 * named functions each test for the class they serve. For an object of another class most commands
 * end at the log line, and several reports fall back on comparing its action number. Nothing is
 * kept per object here; the only stored state is the single word of ObjHoldRecord at the end.
 */
#include "gimmick/TowerGimmicks.h"

#include "gimmick/gm01/gm0119.h"
#include "gimmick/gm01/gm0141.h"
#include "gimmick/gm01/gm0142.h"
#include "gimmick/gm01/gm017c.h"
#include "gimmick/gm02/gm0200.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cGameObj.h"

#include <cstring>

namespace TowerGimmicks {

namespace {

// Skips null itself, which lets the functions below log first and test the class afterwards.
void LogOperation(const cGameObj* object, const char* what)
{
    if (object != nullptr)
        HwDebugPrint("[%05x] %s\n", object->objId, what);
}

int InAction(const cGameObj* object, std::int32_t action)
{
    return object != nullptr && object->action == action ? 1 : 0;
}

// The numbered state operations of the classes that have them, by class.
void GateOperation(cGameObj* object, int operation)
{
    // The id has already matched in the table, but an object of another class can stand under that
    // id, so the class is tested as well. Operations other than 1 and 2 do nothing.
    if (gm0204* g = ObjLiveAs<gm0204>(object)) {
        if (operation == 1)
            g->SetLowered();
        else if (operation == 2)
            g->SetRaised();
    }
}

void HingeOperation(cGameObj* object, int operation)
{
    if (gm021b* h = ObjLiveAs<gm021b>(object)) {
        if (operation == 1)
            h->SetClosed();
        else if (operation == 2)
            h->SetOpen();
    }
}

void MechanismOperation(cGameObj* object, int operation)
{
    if (gm021c* m = ObjLiveAs<gm021c>(object)) {
        if (operation == 1)
            m->SetIdle();
        else if (operation == 2)
            m->SetDone();
    }
}

void PillarOperation(cGameObj* object, int operation)
{
    // Only operation 1 exists for this class; any other number is logged by StateOperation and
    // then has no effect.
    if (cPathPillar* p = ObjLiveAs<cPathPillar>(object); p != nullptr && operation == 1)
        p->Preset();
}

void FloorOperation(cGameObj* object, int operation)
{
    if (gm0142* f = AsGm0142(object); f != nullptr && operation == 1)
        f->HideAllPieces();
}

void PlatformOperation(cGameObj* object, int operation)
{
    if (cPathPlatform* p = ObjLiveAs<cPathPlatform>(object); p != nullptr && operation == 1)
        p->SetFallen();
}

struct cStateRow {
    std::uint32_t id;
    void (*run)(cGameObj* object, int operation);
};

// Pairs an object id with the function that knows its class. A further class with numbered
// operations needs a function and a row here, and one function may serve several ids, as
// PlatformOperation does. constinit has the table initialised at compile time, so it is ready
// before any dynamic initialisation runs.
constinit const cStateRow kStateRows[] = {
    {gm0204::kId, GateOperation},     {gm021b::kId, HingeOperation},    {gm021c::kId, MechanismOperation},
    {gm0250::kId, PillarOperation},   {gm0251::kId, PlatformOperation}, {gm0252::kId, PlatformOperation},
    {gm0142::kId, FloorOperation},
};

} // namespace

void StateOperation(cGameObj* object, int operation)
{
    if (object == nullptr)
        return;
    HwDebugPrint("[%05x] state operation %d\n", object->objId, operation);
    // The loop does not stop at a match, so two rows with the same id would both run. An id
    // without a row simply passes through.
    for (const cStateRow& row : kStateRows)
        if (row.id == object->objId)
            row.run(object, operation);
    // The door's handle gm011d: 1 burst, 2 reset.
    if (cPodObj* pod = AsPod(object)) {
        if (operation == 1)
            pod->SetBurst();
        else if (operation == 2)
            pod->Reset();
    }
    // The crank gm017c: 1 already turned.
    if (auto* crank = dynamic_cast<gm017c*>(object); crank != nullptr && operation == 1)
        crank->SetTurned();
}

void Gm0141Hide(cGameObj* platform)
{
    // The real platform hides just one set of its parts through HideSetA; any other object is
    // hidden through its general Hide.
    if (gm0141* g = AsGm0141(platform))
        g->HideSetA();
    else if (platform != nullptr)
        platform->Hide();
    LogOperation(platform, "hide");
}

void Gm0141Show(cGameObj* platform)
{
    if (platform != nullptr)
        platform->Show();
    LogOperation(platform, "show");
}

void Gm0141Storm(cGameObj* platform) { LogOperation(platform, "storm state"); }
void Gm0141StartRide(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform)) {
        // Starting the ride also arms the checks, the same call StartBeastRun makes on its own.
        g->StartRun();
        g->ArmChecks();
    }
    LogOperation(platform, "ride started");
}
void Gm0141EndRide(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform))
        g->Abort();
    LogOperation(platform, "ride ended");
}
void Gm0141StartBattleRun(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform))
        g->StartBreakA();
    LogOperation(platform, "battle run");
}
// The collapse: the jump run starts it held, the beast run arms it at the
// slow rate while the room's slow motion runs, the run's end closes the
// window for the full rate.
void Gm0141StartJumpRun(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform))
        g->StartCollapse();
    LogOperation(platform, "jump run");
}
void Gm0141StartBeastRun(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform))
        g->ArmChecks();
    LogOperation(platform, "beast run");
}
void Gm0141EndRun(cGameObj* platform)
{
    if (gm0141* g = AsGm0141(platform))
        g->CloseWindow();
    LogOperation(platform, "run ended");
}

// The structure's own flags; another object reports neither.
int Gm0141LandingReached(const cGameObj* platform)
{
    // The const is cast away only to suit AsGm0141's parameter; the result goes into a const
    // pointer, so nothing but const members can be called on it.
    const gm0141* g = AsGm0141(const_cast<cGameObj*>(platform));
    return g != nullptr ? g->HasSucceeded() : 0;
}

int Gm0141RideFailed(const cGameObj* platform)
{
    const gm0141* g = AsGm0141(const_cast<cGameObj*>(platform));
    return g != nullptr ? g->HasFailed() : 0;
}

void Gm017cClearLinks(cGameObj* clock) { LogOperation(clock, "links cleared"); }

int Gm017cStarted(const cGameObj* clock)
{
    if (const auto* crank = dynamic_cast<const gm017c*>(clock))
        return crank->IsStarted();
    return InAction(clock, kClockStarted);
}

void Gm0142StartCollapse(cGameObj* floor)
{
    LogOperation(floor, "collapse");
    if (gm0142* f = AsGm0142(floor))
        f->StartCollapse();
}

int Gm0142Collapsing(const cGameObj* floor)
{
    const gm0142* f = dynamic_cast<const gm0142*>(floor);
    if (f == nullptr)
        return 0;
    // A single started entry is enough: flags 0, 0, 1 report 1. The result says that the collapse
    // has begun somewhere, not how far it has got.
    for (std::uint32_t s : f->started)
        if (s != 0)
            return 1;
    return 0;
}

void Gm0142SetCollapseDone(cGameObj* floor)
{
    LogOperation(floor, "collapse done");
    // The room's write of the armed flag.
    if (gm0142* f = AsGm0142(floor))
        f->armed = 1;
}

int FloorActive(const cGameObj* floor)
{
    // A live platform reports whether it is shaking; for anything else every nonzero action counts
    // as active.
    if (const cPathPlatform* p = ObjLiveAs<cPathPlatform>(floor))
        return p->IsShaking();
    return floor != nullptr && floor->action != 0 ? 1 : 0;
}

void FloorBreak(cGameObj* floor, int a, int b, float c)
{
    if (floor != nullptr)
        HwDebugPrint("[%05x] break (%d, %d, %.1f)\n", floor->objId, a, b, static_cast<double>(c));
    if (cPathPlatform* p = ObjLiveAs<cPathPlatform>(floor))
        p->Arm(static_cast<float>(a), static_cast<float>(b), c);
}

void SwitchArm(cGameObj* object)
{
    LogOperation(object, "armed");
    if (gm0256* slab = ObjLiveAs<gm0256>(object))
        slab->Break();
}

void SwitchWords(cGameObj* object, int a, int b)
{
    if (object != nullptr)
        HwDebugPrint("[%05x] words A %d B %d\n", object->objId, a, b);
    // The first number goes to the start word and the second to the continue word; swapping them
    // would still compile, as both are ints.
    if (cPathDrop* d = ObjLiveAs<cPathDrop>(object)) {
        d->SetStart(a);
        d->SetContinue(b);
    }
}

void SwitchReset(cGameObj* object)
{
    LogOperation(object, "reset");
    // The slab and the drop are separate classes reached through the same call; at most one of
    // them is reset.
    if (gm0256* slab = ObjLiveAs<gm0256>(object))
        slab->Reset();
    else if (cPathDrop* d = ObjLiveAs<cPathDrop>(object))
        d->Reset();
}

void DoorClose(cGameObj* door)
{
    LogOperation(door, "close");
    if (gm0204* gate = ObjLiveAs<gm0204>(door))
        gate->Lower();
}

void DoorOpenState(cGameObj* door, int value)
{
    if (door != nullptr)
        HwDebugPrint("[%05x] open state %d\n", door->objId, value);
    // The ratio arrives as an int, so only whole values can be set: 1 becomes 1.0f, and a
    // half-raised gate cannot be asked for here.
    if (gm0204* gate = ObjLiveAs<gm0204>(door))
        gate->SetRaiseRatio(static_cast<float>(value));
}

int HandlePulled(const cGameObj* handle)
{
    // The handle gm011d is pulled once struck.
    if (const auto* pod = dynamic_cast<const cPodObj*>(handle))
        return (pod->podFlags & cPodObj::kStruckHeld) != 0 ? 1 : 0;
    return InAction(handle, kSwitchOn);
}

void HandleStore(cGameObj* handle, float a, float b)
{
    if (handle != nullptr)
        HwDebugPrint("[%05x] words %.2f %.2f\n", handle->objId, static_cast<double>(a), static_cast<double>(b));
}

int SwitchWordSet(const cGameObj* chest)
{
    return InAction(chest, kSwitchOn);
}

void ClearSwitchWord(cGameObj* chest)
{
    // Writes the field directly, without starting an action; it is the same field SwitchWordSet
    // compares with kSwitchOn.
    if (chest != nullptr)
        chest->action = 0;
}

void Unlock(cGameObj* chest) { LogOperation(chest, "unlock"); }

void StatueSecond(cGameObj* statue, int value)
{
    if (statue != nullptr)
        HwDebugPrint("[%05x] second operation %d\n", statue->objId, value);
}

void PlatformRun(cGameObj* platform, const char* run)
{
    if (platform == nullptr)
        return;
    // A null name is printed as an empty string, since passing null to %s is undefined.
    HwDebugPrint("[%05x] %s\n", platform->objId, run != nullptr ? run : "");
    // gm0200's battle run is its action 1, gm0215's second run its collapse;
    // gm0201 runs action 0 in the battle and action 5 in the jump.
    if (auto* s = dynamic_cast<gm0200*>(platform)) {
        // For this class the run's name plays no part: the object's own IsTower decides between
        // the collapse and run 1.
        if (s->IsTower())
            s->StartCollapse();
        else
            s->Run(1);
    } else if (auto* t = dynamic_cast<gm0201*>(platform)) {
        // The whole text must match: "jump run" gives 5, while any other name, or null, gives 0.
        // The null test has to stand before strcmp, which may not be given a null pointer.
        t->Run(run != nullptr && std::strcmp(run, "jump run") == 0 ? 5 : 0);
    }
}

void Gm0215Carried(cGameObj* platform, int on)
{
    if (platform == nullptr)
        return;
    HwDebugPrint("[%05x] carried %d\n", platform->objId, on);
    if (auto* s = dynamic_cast<gm0200*>(platform))
        s->SetDormant(on);
}

} // namespace TowerGimmicks

namespace ObjHoldRecord {

namespace {
// One word for the whole program, 0 at start. SetWord9 raises it, and it stays 1 until ClearFlags
// is called, however often it is read.
int gWord9 = 0;
}

void SetWord9()
{
    gWord9 = 1;
}

void ClearFlags()
{
    gWord9 = 0;
}

int Word9()
{
    return gWord9;
}

} // namespace ObjHoldRecord
