#pragma once
// The commands a creator queues for the paired props it made (the ride
// prop et0062 and the player's prop et0065): the prop's step number k (each
// prop maps it to its step), its steering word, its place and yaw (the
// floats as PlayerCommandFloat's bits). A prop takes them as its Update
// starts (ObjCommandQueue). Their ids are apart from the player's.

#include "obj/ObjCommandQueue.h"
#include "obj/PairedRequest.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cstdint>

namespace PropCommands {

constexpr std::int32_t kSetStep = 0x7d70, kSteer = 0x7d71, kPlaceX = 0x7d72, kPlaceY = 0x7d73, kPlaceZ = 0x7d74,
                       kYaw = 0x7d75;
// The other two angles, and a thrown prop's velocity and its throw (the
// thrower's place and velocity commands come first).
constexpr std::int32_t kPitch = 0x7d76, kRoll = 0x7d77, kVelocityX = 0x7d78, kVelocityY = 0x7d79,
                       kVelocityZ = 0x7d7a, kThrow = 0x7d7b;
// The nine elements of a rotation matrix, row by row (a follower takes
// its leader's turn whole).
constexpr std::int32_t kRotation0 = 0x7d7c, kRotationCount = 9;
// The hold motion's speed factor (the float's bits): a ride prop runs at
// its creature's mash speed.
constexpr std::int32_t kSpeed = 0x7e84;

// The weight of a finisher prop's hold layer (the float's bits): the boss's
// button-mash value as its finale's struggle runs.
constexpr std::int32_t kLayerWeight = 0x7ec7;

// A body block's push (et000e's object flag 2): on for a value of 1, off
// for 0.
constexpr std::int32_t kPushable = 0x7ec6;

// The end request of a hazard a prop made (et0003's releaseRequest 1): it
// fades and ends.
constexpr std::int32_t kReleaseHazard = 0x7e90;

// A link prop's call into the object it holds (a stage object or an enemy):
// the value is the call.
constexpr std::int32_t kLinkCall = 0x7e8d;
enum eLinkCall : std::int32_t {
    kLinkRelease = 1,    // the stage object lets go (its step 4)
    kLinkTurn = 2,       // its action 2: the prop turns it
    kLinkStage2 = 3,     // its second stage call
    kLinkStage3 = 4,     // its third stage call
    kLinkEnd = 5,        // its action 3: the link is over
    kLinkCancel = 6,     // back to idle: hit-chain flags 2, action 0, flag 2 off
    kLinkReaction = 7,   // an enemy's special reaction
};

// The place and angle commands onto the prop; false for any other command.
inline bool ApplyPose(cGameObj& prop, std::int32_t command, std::int32_t value)
{
    switch (command) {
    case kPlaceX: prop.Position().x = CommandFloat(value); return true;
    case kPlaceY: prop.Position().y = CommandFloat(value); return true;
    case kPlaceZ: prop.Position().z = CommandFloat(value); return true;
    case kYaw: prop.Angles().y = CommandFloat(value); return true;
    case kPitch: prop.Angles().x = CommandFloat(value); return true;
    case kRoll: prop.Angles().z = CommandFloat(value); return true;
    default: break;
    }
    if (command >= kRotation0 && command < kRotation0 + kRotationCount) {
        const int n = command - kRotation0;
        D3DXMATRIX m = prop.RotationMatrix();
        m(n / 3, n % 3) = CommandFloat(value);
        prop.SetRotationMatrix(m);
        prop.RebuildInverseRotation();
        return true;
    }
    return false;
}

// A ride prop's commands beyond its step: the hold speed, its creator's
// paired request (frame, attach, detach) and the pose; false for others.
inline bool ApplyRideCommand(cGameObj& prop, float& holdSpeed, std::int32_t command, std::int32_t value)
{
    if (command == kSpeed) {
        holdSpeed = CommandFloat(value);
        return true;
    }
    if (command == kPlayerPairedRequest)
        return PairedRequest::Apply(prop, value) != 0;
    return ApplyPose(prop, command, value);
}

// The leader's place and rotation queued for a follower.
inline void PushPose(cObj* follower, const D3DXVECTOR4& position, const D3DXMATRIX& rotation)
{
    ObjCommandQueue::Push(follower, kPlaceX, PlayerCommandFloat(position.x));
    ObjCommandQueue::Push(follower, kPlaceY, PlayerCommandFloat(position.y));
    ObjCommandQueue::Push(follower, kPlaceZ, PlayerCommandFloat(position.z));
    for (int n = 0; n < kRotationCount; ++n)
        ObjCommandQueue::Push(follower, kRotation0 + n, PlayerCommandFloat(rotation(n / 3, n % 3)));
}

} // namespace PropCommands
