/*
 * Routes the rocket scene's commands to the gimmick class an object really is, and falls back to a
 * record of words for objects of other classes. The records sit in one table keyed by the object's
 * address. Words fetches a record and binds it again on each call, so that a known class's words
 * stand for the object's own fields. Some commands, such as SetHeight, both store a word and drive
 * the object. Reset empties the table.
 */
#include "gimmick/RocketAscentGimmicks.h"

#include "gimmick/gm05/gm0501.h"
#include "gimmick/gm05/gm0502.h"
#include "gimmick/gm05/gm0503.h"
#include "gimmick/gm05/gm0504.h"
#include "gimmick/gm05/gm0508.h"
#include "gimmick/gm05/gm0560.h"
#include "gimmick/gm05/gm056b.h"
#include "gimmick/gm05/gm0605.h"
#include "gimmick/gm05/gm0606.h"
#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"

#include <unordered_map>

namespace RocketAscentGimmicks {

namespace {

std::unordered_map<const cObj*, cRocketGimmickWords>& Table()
{
    static std::unordered_map<const cObj*, cRocketGimmickWords> table;
    return table;
}

void LogOp(const cObj* object, const char* what, int value)
{
    HwDebugPrint("[%05x] %s %d\n", object->objId, what, value);
}

// The record's words on the object's fields (again each call: the record
// of an address another object took since is bound afresh).
cStepBlocksObj* AsStepBlocks(cObj* object)
{
    if (gm0605* b = AsGm0605(object))
        return b;
    return AsGm0606(object);
}

// The class decides which words are bound; the rest stay plain storage in the record. For a gm0503
// only control[0] is tied to a field, so its trigger word, for example, lives in the record alone.
void Bind(cObj* object, cRocketGimmickWords& w)
{
    // None bound first: an object of another class at the address keeps its
    // own words.
    for (cRocketWord<std::int32_t>* word : {&w.control[0], &w.control[1], &w.run, &w.trigger, &w.start, &w.done})
        word->Bind(nullptr);
    w.slowFactor.Bind(nullptr);
    for (cRocketWord<std::uint32_t>* word : {&w.lit, &w.glowing, &w.hit, &w.fallen, &w.success})
        word->Bind(nullptr);
    if (gm0502* r = AsGm0502(object)) {
        w.control[0].Bind(&r->holdSignal);
        w.control[1].Bind(&r->boost);
        w.trigger.Bind(&r->atOrPast600);
        w.run.Bind(&r->freezeMotion);
    } else if (gm0503* r = AsGm0503(object)) {
        w.control[0].Bind(&r->holdMotion);
    } else if (gm0504* r = AsGm0504(object)) {
        w.control[0].Bind(&r->freezeMotion);
        w.control[1].Bind(&r->release);
        w.start.Bind(&r->boost);
        w.done.Bind(&r->boostSignal);
        w.slowFactor.Bind(&r->slowScale);
    } else if (gm0560* p = AsGm0560(object)) {
        w.glowing.Bind(&p->MarkOn);
        w.lit.Bind(&p->MarkUsed);
        w.hit.Bind(&p->HitPlayer);
        w.fallen.Bind(&p->StrikeDone);
        w.success.Bind(&p->NearLead);
    } else if (cStepBlocksObj* b = AsStepBlocks(object)) {
        // Signed views of the blocks' unsigned words.
        w.control[0].Bind(reinterpret_cast<std::int32_t*>(&b->Stopped));
        w.control[1].Bind(reinterpret_cast<std::int32_t*>(&b->Halted));
    }
}

} // namespace

// Null gets one shared scratch record, wiped on each such call, so callers may write to the result
// without a test, but nothing stored there outlasts the next null call.
cRocketGimmickWords& Words(const cObj* object)
{
    static cRocketGimmickWords scratch;
    if (object == nullptr) {
        scratch = cRocketGimmickWords();
        return scratch;
    }
    // The first call for an address creates its record. Later growth of the table does not move
    // it, so a reference stays good until Reset.
    cRocketGimmickWords& w = Table()[object];
    // The const is cast away because the words need writable addresses of the object's fields.
    Bind(const_cast<cObj*>(object), w);
    return w;
}

// References obtained from Words for real objects dangle after this and must be fetched again.
void Reset()
{
    Table().clear();
}

// Known classes take just the numbers they handle and drop the others without a log line: a gm0501
// reacts to 1, a gm0502 to 1 and 3, a gm0503 or gm0504 to 1, 3 and 5. The lastAction word is
// written only for an object of none of these classes.
void Action(cObj* rocket, int n)
{
    if (rocket == nullptr)
        return;
    if (gm0501* tower = AsGm0501(rocket)) {
        if (n == 1)
            tower->Collapse();
        return;
    }
    // The three classes share this base, so actions 1 and 3 are written once. Action 5 goes
    // through the concrete class again, which is why a gm0502 given 5 does nothing.
    cCollapsingStructureObj* structure = AsGm0502(rocket);
    if (structure == nullptr)
        structure = AsGm0503(rocket);
    if (structure == nullptr)
        structure = AsGm0504(rocket);
    if (structure != nullptr) {
        if (n == 1)
            structure->SetAction1();
        else if (n == 3)
            structure->SetAction3();
        else if (gm0503* r3 = AsGm0503(rocket); n == 5 && r3 != nullptr)
            r3->SetAction5();
        else if (gm0504* r4 = AsGm0504(rocket); n == 5 && r4 != nullptr)
            r4->SetAction5();
        return;
    }
    Words(rocket).lastAction = n;
    LogOp(rocket, "action", n);
}

// A gm0504 skips to its end itself, and its finalPose word is not touched; for other objects the
// word is the whole effect.
void FinalPose(cObj* rocket)
{
    if (rocket == nullptr)
        return;
    if (gm0504* r = AsGm0504(rocket)) {
        r->SkipToEnd();
        return;
    }
    Words(rocket).finalPose = 1;
    LogOp(rocket, "final pose", 1);
}

void Settle(cObj* floater)
{
    if (floater == nullptr)
        return;
    Words(floater).settled = 1;
    LogOp(floater, "settle", 1);
}

// The height is stored and logged whatever the class. A gm056b also takes it as its fade value: 30
// calls StartFade(30.0f), while 0 stops the overlay.
void SetHeight(cObj* tower, int height)
{
    if (tower == nullptr)
        return;
    Words(tower).height = height;
    LogOp(tower, "height", height);
    if (gm056b* overlay = AsGm056b(tower)) {
        if (height != 0)
            overlay->StartFade(static_cast<float>(height));
        else
            overlay->Stop();
    }
}

// The start word is set for any class, without a log line; a gm056b has its own followPlayer word
// set as well.
void FollowPlayer(cObj* tower)
{
    if (tower == nullptr)
        return;
    Words(tower).start = 1;
    if (gm056b* overlay = AsGm056b(tower))
        overlay->followPlayer = 1;
}

// Words binds before the read, so for a gm0560 this is its MarkOn field. The null test comes first
// and answers 0 without touching the scratch record.
int IsGlowing(const cObj* planet)
{
    return planet != nullptr && Words(planet).glowing != 0u ? 1 : 0;
}

// On a gm0560 this reads MarkUsed, a different field from the one behind IsGlowing, so the two
// answers can differ.
int IsLit(const cObj* planet)
{
    return planet != nullptr && Words(planet).lit != 0u ? 1 : 0;
}

// A gm0560 is told to start its effect and no word is written here. On any other object both words
// are set, so IsLit and IsGlowing answer 1 straight away.
void Light(cObj* planet)
{
    if (planet == nullptr)
        return;
    if (gm0560* p = AsGm0560(planet)) {
        p->StartMarkEffect();
        return;
    }
    cRocketGimmickWords& w = Words(planet);
    w.lit = 1u;
    w.glowing = 1u;
    LogOp(planet, "light", 1);
}

void Fall(cObj* planet)
{
    if (planet == nullptr)
        return;
    if (gm0560* p = AsGm0560(planet)) {
        p->StartStrike();
        return;
    }
    Words(planet).fallen = 1u;
    LogOp(planet, "fall", 1);
}

// For an object that is not a gm0560 the five planet words drop together, undoing both Light and
// Fall.
void ResetPlanet(cObj* planet)
{
    if (planet == nullptr)
        return;
    if (gm0560* p = AsGm0560(planet)) {
        p->Stop();
        return;
    }
    cRocketGimmickWords& w = Words(planet);
    w.lit = w.glowing = w.hit = w.fallen = w.success = 0u;
    LogOp(planet, "reset", 0);
}

void ScriptHook(cObj* planet, int n)
{
    if (planet == nullptr)
        return;
    if (gm0560* p = AsGm0560(planet)) {
        p->OnEventCommand(n);
        return;
    }
    Words(planet).hook = n;
    LogOp(planet, "script hook", n);
}

// A gm0508 receives x and z directly, and its record keeps its old launched and target words.
// Other objects only have the target noted.
void Launch(cObj* meteor, float x, float z)
{
    if (meteor == nullptr)
        return;
    if (gm0508* m = AsGm0508(meteor)) {
        m->Launch(x, z);
        return;
    }
    cRocketGimmickWords& w = Words(meteor);
    w.launched = 1;
    w.targetX = x;
    w.targetZ = z;
    LogOp(meteor, "launch", 1);
}

} // namespace RocketAscentGimmicks
