#include "gimmick/StationGimmicks.h"

#include "gimmick/gm01/gm0180/gm0180.h"

#include "gimmick/gm00/gm0090.h"
#include "gimmick/gm01/gm011c.h"
#include "gimmick/gm01/gm0140.h"
#include "gimmick/gm01/gm017d.h"
#include "gimmick/gm01/gm017e.h"
#include "gimmick/gm01/gm0185.h"
#include "gimmick/gm01/gm01b0.h"
#include "gimmick/gm01/gm01b5.h"
#include "gimmick/gm02/gm0228.h"
#include "gimmick/gm01/gm01bc.h"
#include "gimmick/gm01/gm0170.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "obj/cObjRef.h"

namespace StationGimmicks {

namespace {

// Once all 64 slots hold an object, FindOrAdd logs and returns null, and a bit or hit count meant
// for a further object is dropped.
constexpr int kKept = 64;

// One slot of the table. It counts as free when its reference yields null, whatever state and hits
// still hold.
struct cKept {
    cObjRef object;
    std::uint32_t state = 0;
    std::int32_t hits = 0;
};
cKept gKept[kKept];

// The object must not be null: a free slot's reference also yields null, so the search would
// return that slot as if it were a match. The callers test for null first.
cKept* Find(cObj* object)
{
    for (cKept& k : gKept)
        if (k.object.Get() == object)
            return &k;
    return nullptr;
}

cKept* FindOrAdd(cObj* object)
{
    // Searching for the object before looking for a free slot keeps one object from ending up with
    // two slots and split bits.
    if (cKept* k = Find(object))
        return k;
    for (cKept& k : gKept)
        if (k.object.Get() == nullptr) {
            k.object.Set(object);
            // A slot is judged free by its reference alone, so its words are zeroed here;
            // otherwise a new object could inherit the bits of the one before it.
            k.state = 0;
            k.hits = 0;
            return &k;
        }
    HwDebugPrint("[StationGimmicks] no room to keep %05x\n", object->objId);
    return nullptr;
}

void Log(cObj* object, const char* what)
{
    // Only the low 16 bits of the id are printed, so 0x50185 appears as gm0185.
    HwDebugPrint("[gm%04x] %s\n", object->objId & 0xffff, what);
}

// The bits raised (and cleared) with the operation's name logged.
void Op(cObj* object, std::uint32_t on, std::uint32_t off, const char* what)
{
    if (object == nullptr)
        return;
    // Raise returns at once for 0 bits, so an Op with 0 for both masks only logs and does not use
    // up a slot.
    Raise(object, on);
    Clear(object, off);
    Log(object, what);
}

void Act(cObj* object, int action, int parameter)
{
    // Dereferences the object without a test, so each caller has to rule out null beforehand.
    object->SetAction(cObj::kModeNormal, action, 0, parameter);
}

} // namespace

// The bits taken from live objects are worked out anew at each call and never stored. Clear
// therefore cannot remove kHoldEnded while the machine's finished or savedDone is set, nor kKeySet
// while the crank's handle is seated.
std::uint32_t State(cObj* object)
{
    const cKept* k = object != nullptr ? Find(object) : nullptr;
    std::uint32_t state = k != nullptr ? k->state : 0;
    // The machine's own words: its ride is over once it finished (the
    // enemy's work or the lost prompt) or the saved ride ran out; its cue
    // is the end of its stopped motion (the enemy beaten off it).
    if (const gm0140* machine = ObjLiveAs<gm0140>(object)) {
        if (machine->finished != 0 || machine->savedDone != 0)
            state |= kHoldEnded;
        if (machine->motionDone != 0)
            state |= kCue;
    }
    if (const gm012d* crank = ObjLiveAs<gm012d>(object))
        if (crank->handleSeated != 0)
            state |= kKeySet;
    return state;
}

int Has(cObj* object, std::uint32_t bits)
{
    // All requested bits must be present: state 0x4 asked for 0x6 gives 0. The second test makes a
    // request for no bits answer 0, which the mask comparison alone would accept.
    return (State(object) & bits) == bits && bits != 0 ? 1 : 0;
}

void Raise(cObj* object, std::uint32_t bits)
{
    if (object == nullptr || bits == 0)
        return;
    if (cKept* k = FindOrAdd(object))
        k->state |= bits;
}

void Clear(cObj* object, std::uint32_t bits)
{
    // For a live machine the cue comes from motionDone, so that word has to be cleared too;
    // dropping only the kept bit would let State report the cue again on the next call.
    if ((bits & kCue) != 0)
        if (gm0140* machine = ObjLiveAs<gm0140>(object))
            machine->motionDone = 0;
    // Uses Find rather than FindOrAdd, since an object without a slot has nothing to clear and
    // should not take one.
    if (cKept* k = object != nullptr ? Find(object) : nullptr)
        k->state &= ~bits;
}

int HitCount(cObj* object)
{
    // A live gm017d is read from its own counter; the count stored by SetHitCount answers for
    // other objects.
    if (const gm017d* stair = ObjLiveAs<gm017d>(object))
        return stair->countedHits;
    const cKept* k = object != nullptr ? Find(object) : nullptr;
    return k != nullptr ? k->hits : 0;
}

void SetHitCount(cObj* object, int n)
{
    if (cKept* k = object != nullptr ? FindOrAdd(object) : nullptr)
        k->hits = n;
}

void Reset()
{
    for (cKept& k : gKept) {
        k.object.Set(nullptr);
        k.state = 0;
        k.hits = 0;
    }
}

void SetUsed(cObj* gate) { Op(gate, kUsed, 0, "already used"); }
int IsGateUsed(cObj* gate) { return Has(gate, kUsed); }
void SetKeyOption(cObj* holder)
{
    // The chest's own flag is added with an OR, which keeps its other flags, and the kept bit is
    // raised beside it so that Has can report the option.
    if (auto* chest = dynamic_cast<gm0090*>(holder))
        chest->ChestFlags |= gm0090::kChestKeyOption;
    Op(holder, kOptionKey, 0, "option 0x40000000");
}
int IsHolderDone(cObj* holder) { return Has(holder, kHolderDone); }

void SetTakeMode(cObj* holder, int mode)
{
    if (holder != nullptr)
        holder->parameter = mode;
}

int IsKeySet(cObj* pole) { return Has(pole, kKeySet); }

void SetTransformed(cObj* device, int entry)
{
    if (device == nullptr)
        return;
    // Only entry 1 selects the transformed side; 0 and every other value take the return branch.
    // An object that is not the platform gets action 1 with parameter 4 for entry 1, and action 2
    // with parameter 1 otherwise.
    if (gm01b5* platform = ObjLiveAs<gm01b5>(device)) {
        if (entry == 1)
            platform->Reassemble();
        else
            platform->ReturnToStart();
    } else if (entry == 1) {
        Act(device, 1, 4);
    } else {
        Act(device, 2, 1);
    }
    // The bit is raised for both entries, so it tells that the operation ran, not which entry it
    // used.
    Op(device, kTransformed, 0, entry == 1 ? "transformed (entry 1)" : "transformed (entry 0)");
}

int IsDeviceReady(cObj* device)
{
    if (const gm01b5* platform = ObjLiveAs<gm01b5>(device))
        return platform->IsPlayerOnIt();
    return device != nullptr && device->action == 2 ? 1 : 0;
}

void StartTransform(cObj* trigger)
{
    if (trigger == nullptr)
        return;
    if (gm01bc* pillar = ObjLiveAs<gm01bc>(trigger)) {
        pillar->Topple();
        Log(trigger, "transform");
        return;
    }
    // A trigger placed with parameter 1 starts action 4, any other starts action 1; either way the
    // parameter handed to the new action is 0.
    Act(trigger, trigger->parameter == 1 ? 4 : 1, 0);
    Log(trigger, "transform");
}

int IsTriggered(cObj* trigger)
{
    // For other objects the answer is the kStarted bit, which StartTransform does not raise; it
    // has to be set through Raise.
    if (const gm01bc* pillar = ObjLiveAs<gm01bc>(trigger))
        return pillar->IsBroken();
    return Has(trigger, kStarted);
}

int IsTransformFinished(cObj* trigger)
{
    if (const gm01bc* pillar = ObjLiveAs<gm01bc>(trigger))
        return pillar->HasFallen();
    return trigger != nullptr && trigger->action == 2 ? 1 : 0;
}
void OpenGate(cObj* gate)
{
    Op(gate, kOpen, 0, "open");
    // The shattering pair stands usable again.
    if (cShatterPair* pair = AsGateHalf(gate))
        pair->SetIdle();
}
void DoorSetUp(cObj* door)
{
    // Another object gets neither a bit nor a log line from the door operations, and IsDoorClosed
    // reports 0 for it.
    if (gm0170* d = ObjLiveAs<gm0170>(door)) {
        d->SetSideWatch();
        Log(door, "set up");
    }
}
void DoorClose(cObj* door)
{
    if (gm0170* d = ObjLiveAs<gm0170>(door)) {
        d->SetBlocked();
        Log(door, "closed");
    }
}
void DoorLock(cObj* door)
{
    if (gm0170* d = ObjLiveAs<gm0170>(door)) {
        d->SetFrozen();
        Log(door, "locked");
    }
}
int IsDoorClosed(cObj* door)
{
    const gm0170* d = ObjLiveAs<gm0170>(door);
    return d != nullptr ? d->IsBlocked() : 0;
}
int IsFallDone(cObj* trapDoor)
{
    if (auto* door = dynamic_cast<gm01b0*>(trapDoor))
        return door->IsFinished();
    return trapDoor != nullptr && trapDoor->action == 2 ? 1 : 0;
}

// The rising barrier's start pose, its start and its collision mesh.
void SetInPlace(cObj* piece)
{
    if (auto* barrier = dynamic_cast<gm0185*>(piece))
        barrier->ResetToStart();
    // The machine's start pose: motion 000 at frame 0, action 0.
    if (gm0140* machine = ObjLiveAs<gm0140>(piece))
        machine->ResetToStart();
    // kInPlace and kThrown are exchanged as a pair: this call and SetThrown each raise one and
    // clear the other, so the two operations never leave both set.
    Op(piece, kInPlace, kThrown, "in place");
}

void SetThrown(cObj* piece)
{
    if (auto* barrier = dynamic_cast<gm0185*>(piece))
        barrier->StartOperate();
    // The machine's end pose, the slot after its start pose.
    if (gm0140* machine = ObjLiveAs<gm0140>(piece))
        machine->SetToEnd();
    Op(piece, kThrown, kInPlace, "thrown");
}

void SetRope(cObj* bridge, int on)
{
    if (auto* barrier = dynamic_cast<gm0185*>(bridge))
        barrier->SetColMeshEnabled(on != 0 ? 1 : 0);
    // The bit records the rope being off, so an object never passed to this function counts as
    // having its rope on.
    if (on != 0)
        Op(bridge, 0, kRopeOff, "rope on");
    else
        Op(bridge, kRopeOff, 0, "rope off");
}

// The machine gm0140 takes the calls that are its operations; the words
// stay for the room's reports. Intact is its hook: solid, shown, effect 0.
void SetIntact(cObj* bridge)
{
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge))
        machine->Appear();
    Op(bridge, kIntact, 0, "intact");
}

// Its collision flags 32 and 64 cleared, its answered word and motion flag
// 0x10 raised.
void Settle(cObj* bridge)
{
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge))
        machine->MarkAnswered();
    Op(bridge, kSettled, 0, "settled");
}

void EventPose(cObj* bridge)
{
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge)) {
        machine->Appear();
        machine->ResetToStart();
    }
    Op(bridge, 0, 0, "event pose");
}

void StartSwing(cObj* bridge)
{
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge))
        machine->StartSlowMotion();
    Op(bridge, kSwing, 0, "slow-motion swing");
}

void Drop(cObj* bridge)
{
    if (bridge == nullptr)
        return;
    // StartPrompt does the work for a live machine; anything else is put into action 8 with
    // parameter 2. No state bit records the drop.
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge))
        machine->StartPrompt();
    else
        Act(bridge, 8, 2);
    Log(bridge, "dropped");
}

void AttachBreakable(cObj* bridge, int which)
{
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge)) {
        // Any value other than 1 attaches part A, not just 0.
        if (which == 1)
            machine->AttachPartB();
        else
            machine->AttachPartA();
    }
    Op(bridge, 0, 0, which == 1 ? "bm002a attached at bone 2" : "bm0024 attached");
}

void BreakAttached(cObj* bridge)
{
    // The break of its part with (-1, -1): every part at its last stage.
    if (gm0140* machine = ObjLiveAs<gm0140>(bridge))
        machine->PartCommand();
    // Undoes the kIntact raised by SetIntact, so after a break the bridge reads as intact only
    // once SetIntact has run again.
    Op(bridge, 0, kIntact, "attached breakable broken");
}

int IsBridgeLost(cObj* bridge)
{
    const gm0140* machine = ObjLiveAs<gm0140>(bridge);
    // Both words are needed: finished with success set gives 0. The kHoldEnded bit from State also
    // appears when the machine finishes, so by itself it does not tell a loss from a success.
    return machine != nullptr && machine->finished != 0 && machine->success == 0 ? 1 : 0;
}

void SetBattleMode(cObj* boss, int on)
{
    if (boss == nullptr)
        return;
    // The class call takes the opposite sense: battle mode on passes 0 for disabled, off passes 1.
    if (gm0180* body = ObjLiveAs<gm0180>(boss))
        body->SetDisabledAll(on != 0 ? 0 : 1);
    const std::uint32_t bit = kBattleMode;
    Op(boss, on != 0 ? bit : 0u, on != 0 ? 0u : bit, on != 0 ? "battle mode on" : "battle mode off");
}

// gm0180's retreat and grab-released words; a stand-in's kept bit (it
// never reports the special state).
int IsBossFinished(cObj* boss)
{
    // A live boss answers from its own word, so a kBossFinished bit raised for it has no effect on
    // this report.
    if (const gm0180* body = ObjLiveAs<gm0180>(boss))
        return body->retreat != 0 ? 1 : 0;
    return Has(boss, kBossFinished);
}
int IsBossSpecial(cObj* boss)
{
    if (const gm0180* body = ObjLiveAs<gm0180>(boss))
        return body->grabReleased != 0 ? 1 : 0;
    return 0;
}
void BossPose(cObj* boss) { Op(boss, 0, 0, "pose"); }

void BossFace(cObj* boss, cObj* target)
{
    // The flag test must come before the static_cast below, which checks nothing at run time: a
    // target that is not a cGameObj would give an invalid pointer.
    if (boss == nullptr || target == nullptr || (target->flags.load() & cObj::kFlagGameObj) == 0)
        return;
    if (gm0180* body = ObjLiveAs<gm0180>(boss)) {
        body->StartGrab(static_cast<cGameObj*>(target));
        return;
    }
    Act(boss, 7, 0);
    Log(boss, "faces its partner");
}

// The breaking row gm017e takes its own calls; the stair gm017d keeps the
// recorded words.
void StairReady(cObj* stair)
{
    // A live row keeps no bits and logs nothing here, so Has(kReady) does not follow its state;
    // the same goes for kFinished in StairFinished.
    if (gm017e* row = ObjLiveAs<gm017e>(stair))
        row->Reset();
    else
        Op(stair, kReady, kFinished, "ready");
}
void StairFinished(cObj* stair)
{
    if (gm017e* row = ObjLiveAs<gm017e>(stair))
        row->BreakAll();
    else
        Op(stair, kFinished, kReady, "finished");
}
void StairStart(cObj* stair)
{
    // The classes are tried in turn and only an object that is neither gets the kStarted bit.
    if (gm017e* row = ObjLiveAs<gm017e>(stair))
        row->StartMotion();
    else if (gm017d* s = ObjLiveAs<gm017d>(stair))
        s->ResetHinges();
    else
        Op(stair, kStarted, 0, "started");
}
int IsStairOpen(cObj* stair)
{
    // For another object the answer is kOpen; the kCollapsed bit that StairCollapse raises does
    // not count.
    if (gm017d* s = ObjLiveAs<gm017d>(stair))
        return s->IsCollapsed();
    return Has(stair, kOpen);
}
void StairCollapse(cObj* stair)
{
    if (gm017d* s = ObjLiveAs<gm017d>(stair))
        s->Collapse();
    else
        Op(stair, kCollapsed, 0, "collapse");
}

} // namespace StationGimmicks
