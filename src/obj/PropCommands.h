#pragma once
// The commands a creator queues for the paired props it made (the ride
// prop et0062 and the player's prop et0065): the prop's step number k (each
// prop maps it to its step), its steering word, its place and yaw (the
// floats as PlayerCommandFloat's bits). A prop takes them as its Update
// starts (ObjCommandQueue). Their ids are apart from the player's.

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
    default: return false;
    }
}

} // namespace PropCommands
