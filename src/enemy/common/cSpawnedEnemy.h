#pragma once
// An enemy another object spawns (a rider, a summoned minion): it keeps its
// owner through a self-clearing reference and retires a while after the
// owner is gone; its hard variant plays the "_1" sequences of its motions;
// its death tail runs at full speed, drops its items once and retires
// RetireAfter::kFrames later.
//
// A family's header names its classes on it: `using emNNNN = ...` beside
// the class's own constants, so the family shares this one body.

#include "obj/RetireAfter.h"
#include "obj/cEnemyObj.h"
#include "sound/cObjRef.h"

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

private:
    cObjRef owner_;
    bool hadOwner_ = false;
};
