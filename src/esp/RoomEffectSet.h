#pragma once
// Room effect switches: the ambient effects of the rooms. A room's EF2 block
// lists them in its switch table, each with a 64-bit mask of the room's
// switches that start it. A switch is on while the camera's eye (or, for
// triggers marked so, the player) is inside one of the room's trigger
// volumes from its "ssd" file; room scripts can also force switches on,
// block them, or replace the evaluation by two preset masks (normal play
// and slow motion). Every frame the masks are evaluated again: switch s
// coming on starts effect 256 + j of the room's bank for every switch entry
// j whose mask names s, through the switch's handle; going off ends them
// over 30 frames (or kills them while the game says so).
//
// Seven room slots and seven trigger entries, each keyed by room id, with
// three room groups (the id with its low 4 bits cleared) each. Switch s is
// bit 0x80000000 >> (s mod 32) of mask word s / 32. Switch numbers outside
// 0-63, from scripts or data, are skipped.
//
// Threads: the operations take the manager lock; the evaluation runs on the
// thread of the effect update, room start and release outside it.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class EspHandle;

class RoomEffectSet {
public:
    static constexpr int kSlots = 7;
    static constexpr int kSwitches = 64;
    static constexpr float kEndFrames = 30.0f;
    static constexpr int kModeTriggers = 0;
    static constexpr int kModePresets = 1;

    // The manager's start: every slot free, every switch handle valid, not
    // started and enabled, masks and modes cleared, the tables empty.
    static void Init();
    // The manager's end: the trigger table freed, every slot freed and its
    // switch handles destroyed; masks and flags stay.
    static void Reset();

    // A room's EF2 block (checked with its switch table); nothing when the
    // block does not hold together, three other groups are in use or no
    // slot is free.
    static void Register(int room, const void* block, std::size_t size);
    // The first slot of the room: freed, its switch handles destroyed (their
    // effects killed, persistent ones too). Its masks, mode and switch flags
    // stay for a later registration in the slot.
    static void Release(int room);
    // A room's "ssd" trigger data (checked); the entry of the room dropped.
    static void RegisterTriggers(int room, const void* data, std::size_t size);
    static void ReleaseTriggers(int room);

    // Every slot of the room: the switch set (on) or cleared in onRequests.
    static void SetRequest(int room, int switchNo, int on);
    // Allowed 1 clears the switch in the block mask, 0 sets it.
    static void SetAllowedA(int room, int switchNo, int allowed);
    static void SetAllowedB(int room, int switchNo, int allowed);
    static void AllowAllB();
    static void SetPresetA(int room, int switchNo, int on);
    static void SetPresetB(int room, int switchNo, int on);
    // Leaving mode 0 clears both presets first.
    static void SetMode(int room, int mode);
    // The started flag of every switch cleared: their effects start again.
    static void Restart();

    // The frame's evaluation with the camera's eye and the player's position.
    static void Evaluate(const D3DXVECTOR3& eye, const D3DXVECTOR3& player);

    // Reads for tests and the debug display: the slot holding the room (-1
    // when none) and its state.
    static int SlotOf(int room);
    static bool IsActive(int slot, int switchNo);
    static bool IsStarted(int slot, int switchNo);
    static EspHandle& SwitchHandle(int slot, int switchNo);
    static int Mode(int slot);
    static bool IsPreset(int slot, int switchNo, bool slowMotion);
    static bool HasTriggers(int room);
};

namespace EspManager {
// The manager's forms of the room switch operations.
inline void RoomEffectRestart()
{
    RoomEffectSet::Restart();
}
inline void RoomEffectRegister(int room, const void* block, std::size_t size)
{
    RoomEffectSet::Register(room, block, size);
}
inline void RoomEffectRelease(int room)
{
    RoomEffectSet::Release(room);
}
inline void RoomEffectSetAllowedA(int room, int switchNo, int allowed)
{
    RoomEffectSet::SetAllowedA(room, switchNo, allowed);
}
inline void RoomEffectSetAllowedB(int room, int switchNo, int allowed)
{
    RoomEffectSet::SetAllowedB(room, switchNo, allowed);
}
inline void RoomEffectAllowAllB()
{
    RoomEffectSet::AllowAllB();
}
inline void RoomEffectSetRequest(int room, int switchNo, int on)
{
    RoomEffectSet::SetRequest(room, switchNo, on);
}
inline void RoomEffectSetMode(int room, int mode)
{
    RoomEffectSet::SetMode(room, mode);
}
inline void RoomEffectSetPresetA(int room, int switchNo, int on)
{
    RoomEffectSet::SetPresetA(room, switchNo, on);
}
inline void RoomEffectSetPresetB(int room, int switchNo, int on)
{
    RoomEffectSet::SetPresetB(room, switchNo, on);
}
} // namespace EspManager
