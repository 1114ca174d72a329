#pragma once
// What a machine the player rides asks of the player, queued for it
// (ObjCommandQueue, command kPlayerMachineRequest) and applied as the
// player's Update starts: the value is the kind in its top four bits and,
// below, the machine's serial where the kind needs it.

#include "obj/Player.h"

#include <cstdint>

class cGameObj;
class cPlayerView;
class cRoomObj;

constexpr std::int32_t kPlayerMachineRequest = 0x7eb8;

namespace PlayerMachineRequest {

enum : int {
    // The machine's collision mesh becomes the player's ground; its ground
    // word cleared.
    kGroundOn = 1,
    kGroundOff = 2,
    // The prompt word 1 / 0.
    kPromptOn = 3,
    kPromptOff = 4,
    // Placed at (1, 0.7, 0) with angles 0 and attached to the machine's
    // bone 2; let go where it is (angles from its matrix, place from its
    // centre).
    kAttach = 5,
    kDetach = 6,
    // Every object of the player kind disabled.
    kDisableKind = 7,
    // The fall: the machine's player motion, action 2 in event mode, one
    // update.
    kFall = 8,
};
constexpr int kAttachBone = 2;
constexpr std::uint32_t kPlayerKind = 0x10000;
constexpr const char* kFallMotion = "gm0140.dat\\pl0010_622.mot";

// The value packed as the boss requests' is.
constexpr std::int32_t Make(int kind, std::uint32_t serial = 0) { return PlayerBossRequest::Make(kind, serial); }
constexpr int KindOf(std::int32_t value) { return PlayerBossRequest::KindOf(value); }
constexpr std::uint32_t SerialOf(std::int32_t value) { return PlayerBossRequest::LowOf(value); }

// Queues the request for the main player (nothing without one).
void Push(int kind, std::uint32_t serial = 0);
// The machine of a serial, live (the object manager's lookup by default).
using FindMachine = cRoomObj* (*)(std::uint32_t serial);
cRoomObj* FindLiveMachine(std::uint32_t serial);
// The request on the player's own worker; false for a machine gone since.
bool Apply(cGameObj& player, cPlayerView& view, std::int32_t value, FindMachine find = &FindLiveMachine);

} // namespace PlayerMachineRequest
