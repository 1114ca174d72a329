#pragma once
// A part of a larger enemy: an enemy object carried on one of the body's
// bones (AttachedPart). A hit the part takes hurts the body: it is queued
// to the body and lands as the body's Update starts (the body drains its
// commands with ApplyToBody). The part switches its motions by number from
// a motion set, keeping an end word (raised when the motion ends) and the
// last command the body gave it. Chosen bones of the part are copied back
// into the body's skeleton after the part's motion.
//
// Threads: the part and the body run on their own workers; nothing of one
// is written by the other but through the command queue. The bone copy-back
// is the body's own write: it runs on the body's worker in its PostUpdate,
// reading parts whose bones were finished in the Update phase.

#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <span>

// A bone of the part copied onto a bone of the body (ids).
struct cPartBonePair {
    std::int32_t partBone;
    std::int32_t bodyBone;
};

class cEnemyPart : public cEnemyObj {
public:
    // The command a routed hit is queued as; its value the damage.
    static constexpr std::int32_t kCommandPartHit = 0x7e01;

    // Queues the damage to the body (nothing without one).
    void RouteHitToBody(int damage);
    // The body's side of the queue: a routed hit takes its damage off the
    // body's hit points, never under 0; other commands (and no damage) are
    // left alone.
    static void ApplyToBody(cObj& body, const ObjCommandQueue::cCommand& command, void* context);

    // Plays motion `number` of the set; the end word cleared. 0 when the
    // motion is missing (reported once for the set).
    int SwitchMotion(const MotionNames& names, int number, float blend);
    // The end word raised once the motion has ended.
    void UpdateMotionEnd() { endWord = motion.GetEnded() != 0 ? 1 : 0; }
    void OnCommand(int command) override { lastCommand = command; }

    // Copies the world and local matrices of the copyBack pairs from the
    // part onto `body`'s bones; a pair naming a bone either model lacks is
    // skipped, a part whose body is not `body` (or is gone) copies nothing.
    // The number of bones copied.
    int CopyBonesBack(cGameObj& body);

    AttachedPart link;
    std::span<const cPartBonePair> copyBack;
    std::int32_t endWord = 0;
    std::int32_t lastCommand = -1;
    std::int32_t motionNumber = -1;
};

// The pairs' world and local matrices from the part onto the body; a pair
// naming a bone either model lacks is skipped. The number copied.
int CopyBonePairs(cGameObj& part, std::span<const cPartBonePair> pairs, cGameObj& body);

// The object of the id made and carried on the body's bone: a cEnemyPart by
// its link, any other game object attached to the bone. Null when the id
// makes no game object.
cGameObj* MakePartOnBone(cGameObj& body, std::uint32_t id, int bone);

// The parts a body holds: N slots, fanned out and released in order.
template <std::size_t N>
class cPartSlots {
public:
    cObjRef& operator[](std::size_t i) { return slots_[i]; }
    int CountLive() const
    {
        int n = 0;
        for (const cObjRef& s : slots_)
            if (cObj* o = s.Get(); o != nullptr && !o->IsRetired())
                ++n;
        return n;
    }
    ChildFanOut<N> Fan()
    {
        std::array<cObjRef*, N> slots{};
        for (std::size_t i = 0; i < N; ++i)
            slots[i] = &slots_[i];
        return ChildFanOut<N>(slots);
    }
    void Release() { Fan().Release(); }
    // The body's copy-back over its live parts, in slot order (from the
    // body's PostUpdate); the number of bones copied.
    int CopyBonesBack(cGameObj& body)
    {
        int n = 0;
        for (const cObjRef& s : slots_)
            if (auto* part = ObjLiveAs<cEnemyPart>(s.Get()))
                n += part->CopyBonesBack(body);
        return n;
    }

private:
    cObjRef slots_[N];
};
