/*
 * Gives room 0x310 its commands and reports on gimmicks, taking the live class where the object
 * matches one and otherwise the object's action word or a record of words kept beside it. Commands
 * reach the record through Words, which claims a slot on first use; reports go through WordsIf,
 * which claims none and reads a missing record as 0. The records share one fixed table until
 * ClearWords empties it at a scene reset.
 */
#include "gimmick/Chapter9Gimmicks.h"

#include "gimmick/base/cFloatPlatformObj.h"
#include "gimmick/gm00/gm0090.h"
#include "gimmick/gm01/gm01bc.h"
#include "gimmick/gm03/gm030b.h"
#include "gimmick/gm03/gm0333.h"
#include "gimmick/gm03/gm0337.h"
#include "gimmick/gm03/gm0338.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjLiveAs.h"
#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

namespace Chapter9Gimmicks {

namespace {

struct cChapter9Slot {
    cObjRef ref;
    cChapter9Words words;
};

constexpr int kChapter9Slots = 64;

cChapter9Slot* Chapter9Slots()
{
    static cChapter9Slot slots[kChapter9Slots];
    return slots;
}

// Called with null it finds the first free slot, because an empty reference reads null; Words
// relies on this. Callers looking for an object's record must rule out null first, or they would
// get a free slot as if it were the object's.
cChapter9Slot* FindChapter9Slot(const cGameObj* object)
{
    cChapter9Slot* slots = Chapter9Slots();
    for (int i = 0; i < kChapter9Slots; ++i)
        if (slots[i].ref.Get() == object)
            return &slots[i];
    return nullptr;
}

} // namespace

cChapter9Words* Words(cGameObj* object)
{
    if (object == nullptr)
        return nullptr;
    if (cChapter9Slot* slot = FindChapter9Slot(object))
        return &slot->words;
    cChapter9Slot* free = FindChapter9Slot(nullptr);
    if (free == nullptr) {
        HwDebugPrint("[Chapter9Gimmicks] no room for the words of %05x\n", object->objId);
        return nullptr;
    }
    free->ref.Set(object);
    // A slot freed by a retired object still holds that object's words, so they go back to their
    // defaults before the new owner sees them.
    free->words = cChapter9Words{};
    return &free->words;
}

const cChapter9Words* WordsIf(const cGameObj* object)
{
    cChapter9Slot* slot = object != nullptr ? FindChapter9Slot(object) : nullptr;
    return slot != nullptr ? &slot->words : nullptr;
}

void ClearWords()
{
    cChapter9Slot* slots = Chapter9Slots();
    for (int i = 0; i < kChapter9Slots; ++i) {
        slots[i].ref.Clear();
        slots[i].words = cChapter9Words{};
    }
}

int IsOpened(const cGameObj* box)
{
    // A gm0090 answers for itself, so its action word is not looked at here.
    if (const auto* chest = dynamic_cast<const gm0090*>(box))
        return chest->IsOpened();
    return box != nullptr && box->action == kOpenedAction ? 1 : 0;
}

int GiveReward(cGameObj* box)
{
    if (box == nullptr)
        return 0;
    if (auto* chest = dynamic_cast<gm0090*>(box))
        chest->SpawnDrop();
    HwDebugPrint("[gm0091] reward\n");
    // 1 means a box was given, not that something dropped: an object that is no gm0090 also
    // returns 1.
    return 1;
}

void SetOn(cGameObj* object, int on)
{
    if (auto* platform = dynamic_cast<cFloatPlatformObj*>(object)) {
        platform->SetShown(on);
        return;
    }
    if (object != nullptr)
        HwDebugPrint("[%05x] switch %d\n", object->objId, on);
}

void Trigger(cGameObj* object, int value)
{
    if (auto* platform = dynamic_cast<cFloatPlatformObj*>(object)) {
        platform->FadeShown(value);
        return;
    }
    if (object != nullptr)
        HwDebugPrint("[%05x] trigger %d\n", object->objId, value);
}

void SetBroken(cGameObj* object)
{
    if (object == nullptr)
        return;
    // A gm0338 opens through its class and returns before the action write, so kBroken never lands
    // in its action word from here.
    if (auto* target = ObjCastAs<gm0338>(object)) {
        target->SetOpen(1);
        return;
    }
    object->action = kBroken;
    HwDebugPrint("[%05x] broken\n", object->objId);
}

void StairsFootholdBreak(cGameObj* object)
{
    // The id decides, not the class, so a script can pass any object without breaking others.
    if (object != nullptr && (object->objId == kGm0338 || object->objId == kGm0354 || object->objId == kGm0355))
        SetBroken(object);
}

int IsKillSet(const cGameObj* gate)
{
    const cChapter9Words* w = WordsIf(gate);
    return w != nullptr && w->killWord != 0 ? 1 : 0;
}

int IsOpenSet(const cGameObj* gate)
{
    const cChapter9Words* w = WordsIf(gate);
    return w != nullptr && w->openWord != 0 ? 1 : 0;
}

namespace {

// Raises one word of the gimmick's and logs what it did.
void RaiseChapter9Word(cGameObj* object, std::int32_t cChapter9Words::*word, const char* what)
{
    // With a null object or a full table there is no record, and then nothing is logged either.
    if (cChapter9Words* w = Words(object)) {
        w->*word = 1;
        HwDebugPrint("[%05x] %s\n", object->objId, what);
    }
}

} // namespace

void SetOpened(cGameObj* gate)
{
    RaiseChapter9Word(gate, &cChapter9Words::opened, "opened");
}

void Start(cGameObj* ball)
{
    RaiseChapter9Word(ball, &cChapter9Words::startWord, "start");
}

void Finish(cGameObj* ball)
{
    RaiseChapter9Word(ball, &cChapter9Words::finished, "finish");
}

void EnterBazaarState(cGameObj* ball)
{
    RaiseChapter9Word(ball, &cChapter9Words::bazaarState, "bazaar state");
}

void SetPositions(cGameObj* ball, int count)
{
    if (auto* live = ObjCastAs<gm030b>(ball)) {
        live->SetPhase(count);
        return;
    }
    cChapter9Words* w = Words(ball);
    if (w == nullptr)
        return;
    w->positionCount = w->highestPosition = count;
    // A count of -1 waits in action 15 with an empty mask; 0 already counts as placed, in action
    // 17.
    ball->action = count < 0 ? kBallWaiting : kBallPlaced;
    w->reachedMask = 0;
    // A count of 3 sets bits 0 to 2, mask 7. The second test stops at bit 31, as shifting a 32-bit
    // word by 32 is undefined.
    for (int i = 0; i < count && i <= kMaxPositions; ++i)
        w->reachedMask |= 1u << i;
    HwDebugPrint("[%05x] positions %d\n", ball->objId, count);
}

void MoveToPosition(cGameObj* ball, int n)
{
    if (auto* live = ObjCastAs<gm030b>(ball)) {
        live->RaiseMaxPhase(n);
        return;
    }
    cChapter9Words* w = Words(ball);
    if (w == nullptr)
        return;
    // Only a waiting ball starts to move; a placed one keeps its action and only has its highest
    // position raised.
    if (ball->action == kBallWaiting)
        ball->action = kBallMoving;
    // The highest position never goes down here, so a late call with a smaller n changes nothing.
    if (n > w->highestPosition)
        w->highestPosition = n;
    HwDebugPrint("[%05x] move to position %d\n", ball->objId, n);
}

int IsAtPosition(const cGameObj* ball, int n)
{
    if (const auto* live = ObjCastAs<gm030b>(const_cast<cGameObj*>(ball)))
        return live->IsPhaseReached(n);
    const cChapter9Words* w = WordsIf(ball);
    if (w == nullptr || n < 0)
        return 0;
    if (w->positionCount > n)
        return 1;
    // After SetPositions(3), position 2 is reached because 3 > 2, but position 3 is not: the count
    // equals it and bit 3 is still clear. The range test comes before the shift to keep it within
    // 31.
    return w->positionCount == n && n <= kMaxPositions && (w->reachedMask & (1u << n)) != 0 ? 1 : 0;
}

int IsBrokenSet(const cGameObj* gear)
{
    if (const gm01bc* pillar = ObjLiveAs<gm01bc>(gear))
        return pillar->IsBroken();
    const cChapter9Words* w = WordsIf(gear);
    return w != nullptr && w->brokenWord != 0 ? 1 : 0;
}

int IsLinkedSet(const cGameObj* gear)
{
    const cChapter9Words* w = WordsIf(gear);
    return w != nullptr && w->linkedWord != 0 ? 1 : 0;
}

void TakePartner(cGameObj* gear, cGameObj* partner)
{
    // The pillar is told on every call, null partner included; the record below takes a partner
    // once and ignores later ones.
    if (gm01bc* pillar = ObjLiveAs<gm01bc>(gear))
        pillar->FollowPartner(partner);
    // Without a partner Words is not called, so no slot is used up.
    cChapter9Words* w = partner != nullptr ? Words(gear) : nullptr;
    if (w == nullptr || w->partnered != 0)
        return;
    w->partnered = 1;
    HwDebugPrint("[%05x] partner %05x\n", gear->objId, partner->objId);
}

void Lock(cGameObj* gear)
{
    RaiseChapter9Word(gear, &cChapter9Words::locked, "locked");
}

void SetLockState(cGameObj* lock, int n)
{
    if (n != 0 && n != 1)
        return;
    // The bridge itself: its route.
    if (gm0333* bridge = ObjLiveAs<gm0333>(lock))
        bridge->SetRoute(n);
    // The state is recorded for the bridge as well as for other objects, beside the route set
    // above.
    if (cChapter9Words* w = Words(lock)) {
        w->lockState = n;
        HwDebugPrint("[%05x] lock state %d\n", lock->objId, n);
    }
}

void SetSwitch(cGameObj* object, int flag)
{
    if (auto* pillar = ObjCastAs<gm0337>(object)) {
        // Only 1 and 0 switch it; other script values do nothing.
        if (flag == 0 || flag == 1)
            pillar->FadeShown(flag);
        return;
    }
    cChapter9Words* w = Words(object);
    if (w == nullptr)
        return;
    // Acts only on a change: a second 1 falls through to the return, so action 3 is not written
    // again over whatever the object has moved on to.
    if (flag == 1 && w->onWord == 0) {
        w->onWord = 1;
        object->action = 3;
    } else if (flag == 0 && w->onWord != 0) {
        w->onWord = 0;
        object->action = 1;
    } else {
        return;
    }
    HwDebugPrint("[%05x] switch word %d\n", object->objId, flag);
}

} // namespace Chapter9Gimmicks
