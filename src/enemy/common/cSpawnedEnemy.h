#pragma once
// An enemy another object spawns (a rider, a summoned minion): it keeps its
// owner through a self-clearing reference and retires a while after the
// owner is gone; its hard variant plays the "_1" sequences of its motions;
// its death tail runs at full speed, drops its items once and retires
// RetireAfter::kFrames later. It strikes with the attack windows of its
// motion sequence, none once its death tail runs.
//
// A family's header names its classes on it: `using emNNNN = ...` beside
// the class's own constants, so the family shares this one body.

#include "obj/RetireAfter.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cSpawnedEnemy : public cEnemyObj {
public:
    // The owner, and how many frames the enemy stays once it is gone.
    void SetOwner(cGameObj* owner, float goneFrames);
    // The owner while it stands, else null.
    cGameObj* Owner() const;
    // One frame of the owner link: 1 while the owner stands; once it is gone
    // the countdown runs (by the scale) and the enemy retires at its end.
    int UpdateOwnerLink(float scale);

    static constexpr int kWindowAttacks = 4;
    // The frame's window attacks: volume(0..kWindowAttacks-1) reset, then
    // one built from each active window of the motion's sequence by the
    // class's kind table (BuildSeqAttackVolumes); none while the death tail
    // runs. The number of windows taken.
    template <AttackKindTable Kinds, typename Volume>
    int UpdateWindowAttacks(const Kinds& kinds, const cSeqAttackFrame& frame, Volume&& volume)
    {
        cSeqAttackFrame f = frame;
        f.held = f.held || deathLeft >= 0.0f;
        return BuildSeqAttackVolumes(*this, windows, kWindowAttacks, kinds, f, volume);
    }

    // The sequence a motion plays with: "_1" for the hard variant.
    int SequenceIndex() const { return hardVariant != 0 ? 1 : 0; }

    // One frame of the death tail: full speed, the drops once, then the
    // countdown of the world's scale; 1 once retired.
    int StepDeathTail(float worldScale);
    // The drops of the death (once).
    virtual void DropItems() {}

    std::int32_t hardVariant = 0;
    std::int32_t dropped = 0;
    float ownerGoneLeft = 0.0f;
    float deathLeft = -1.0f; // below 0: the tail has not started
    SeqWindow windows[kWindowAttacks] = {};

private:
    cObjRef owner_;
    bool hadOwner_ = false;
};
