#pragma once
// The player's words of the shooting course's ride (room 0x500): riding,
// the ride action's fire-ready word, ride speed and height, the ridden
// object, the course movement word, and the per-frame damage, lock and
// arrival words the course reads. Least form until the ride action exists:
// the words are kept here, the room and tests set them.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

#include <cmath>
#include <cstdint>

struct cPlayerCourseRide {
    std::int32_t riding = 0;
    std::int32_t fireReady = 0;
    float rideSpeed = 0.0f;
    float rideHeight = 0.0f;
    // Held so that a retired vehicle reads as null.
    cObjRef ridden;
    // 0 while the course runs, 1 otherwise.
    std::int32_t courseMovement = 1;
    std::int32_t damagedThisFrame = 0;
    std::int32_t interactionLock = 0;
    std::int32_t actionLock = 0;
    // Raised when a WalkTo arrives.
    std::int32_t arrival = 0;
    // Raised once the player is on the ground.
    std::int32_t grounded = 1;
    // What the player stands on: null the background.
    cObjRef groundObject;
    // The playable character (1 takes the gm0041 missiles).
    std::int32_t character = 0;

    // The player's form word (0: no form).
    std::int32_t form = 1;
    D3DXVECTOR4 walkTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t walkFrames = 0;

    // Off the vehicle for good.
    void FinishRide()
    {
        riding = 0;
        fireReady = 0;
        ridden.Set(nullptr);
    }
    // Off the vehicle into the fall action (put back on it after).
    void DropIntoFall() { riding = 0; }
    int HasNoForm() const { return form == 0 ? 1 : 0; }
    // Walks to the point in the frames; arrival is raised on arriving.
    void WalkTo(const D3DXVECTOR4& point, int frames)
    {
        walkTarget = point;
        walkFrames = frames;
        arrival = 0;
    }

    void Reset()
    {
        form = 1;
        walkFrames = 0;
        riding = fireReady = 0;
        rideSpeed = rideHeight = 0.0f;
        ridden.Set(nullptr);
        courseMovement = 1;
        damagedThisFrame = interactionLock = actionLock = arrival = 0;
        grounded = 1;
        groundObject.Set(nullptr);
    }
};

inline cPlayerCourseRide gPlayerCourseRide;

// The mounted player's GetFlyerFacingZ; off a flying mount 1.0, or the
// absolute lateral component of the ridden object's heading.
float GetRideLateralFactor();
