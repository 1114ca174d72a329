#pragma once
// What room r520's gimmicks ask of the room above them: the room installs
// each call as it starts and clears them all at its release; a call not
// installed does nothing. Safe from any worker (the calls post to the
// room's own queue).
//
// A new call: its hook type, a setter and the call here, and its line in
// ClearAll.

#include <cstdint>

namespace R520Hooks {

constexpr int kRoom = 0x520;

// The room's death count (a death in the climb counts a retry).
using CountDeathHook = void (*)();
void SetCountDeath(CountDeathHook hook);
void CountDeath();

// A change of the room's own state a gimmick asks for: posted, applied at
// the room's next Update in the order posted.
enum class eRoomChange : std::uint8_t {
    kCollision,   // SetRoomCollisionParam(value, key, room)
    kDisplay,     // SetRoomObjectDisplayParam(value, key, room)
    kEffect,      // room effect `key` of the room's bank
    kEndEffect,   // room effect `key` ended over `value` frames
    kScriptBit31, // bit 31 of the room's script flags raised
};
struct cRoomChange {
    eRoomChange kind = eRoomChange::kCollision;
    std::int32_t value = 0;
    std::int32_t key = 0;
    std::int32_t room = kRoom;
};
using PostChangeHook = void (*)(const cRoomChange& change);
void SetPostChange(PostChangeHook hook);
void PostChange(const cRoomChange& change);

// The room's script flags word (0 without the room).
using ScriptFlagsHook = std::uint32_t (*)();
void SetScriptFlags(ScriptFlagsHook hook);
std::uint32_t ScriptFlags();

// Every hook cleared (the room's release).
void ClearAll();

} // namespace R520Hooks

// 1 unless the current room is 0x520 with script flag 0x100000 raised; then
// script flag 0x40000 decides. 1 without the room's hook.
int RoomEffectsAllowed();
