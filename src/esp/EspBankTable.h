#pragma once
// The effect manager's table of banks by owner id: 15 fixed slots for the
// owner ids 0-14 (1 is the core bank) and 256 searched slots for every
// other owner, registration and release with use counts, the core and room
// banks, and the owners' display names.
//
// Owner ids: an object's id (kind << 16 | number), 1 the core bank, 0xF000 +
// room id a room's bank, 13 and 14 the dummy rooms -11 and -12. 0x80000000
// is no owner: every operation treats it as nothing to do. Ids from
// 0x7FFFFFFF up are never registered nor found.

#include "esp/EspBank.h"
#include "esp/EspBankReads.h"
#include "esp/EspManager.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class cDatPack;
class cTextureBank;
namespace Hw {
class cHeap;
}

namespace EspManager {

constexpr std::uint32_t kNoOwner = 0x80000000u;
constexpr std::uint32_t kFirstRefusedOwner = 0x7FFFFFFFu;
constexpr std::uint32_t kCoreOwner = 1;
constexpr std::uint32_t kDebugOwner = 11;
constexpr std::uint32_t kRoomOwnerBase = 0xF000;
constexpr int kRoomIds = 0x1000;
constexpr std::uint32_t kFixedSlots = 15;
constexpr std::uint32_t kSearchedSlots = 256;
constexpr std::size_t kOwnerNameSize = 64;

// The table's part of the manager's start and end (EspManager.h): every
// slot emptied, the texture and model indexes too.
void ResetBankTable();
// Every bank in use, fixed slots first, under the manager lock.
void ForEachBank(const std::function<void(EspBank&)>& visit);
// Kills the effects of every bank whose block lies in [data, data + size)
// and releases the bank whatever its use count; the number released.
int ReleaseBanksIn(const void* data, std::size_t size);

// The in-use bank of an owner, or null: a read of the table by an index of
// the owners (EspBankReads.h). The bank stays as found for the length of a
// read the caller holds around the look-up and its use.
EspBank* FindBank(std::uint32_t owner);
// The slot a registration would use: the fixed slot of ids 0-14; else the
// owner's in-use slot, else the first free one; null when all 256 are used.
EspBank* GetBankSlot(std::uint32_t owner);
// 1 for no owner; else whether the owner has a bank.
int HasBank(std::uint32_t owner);

// The changes below wait for the reads under way (EspBankReads.h).
// Registers the EF2 block of `size` bytes under an owner (refused for no
// owner, ids from 0x7FFFFFFF up, a null name or data, or a block that does
// not hold together). The same block again counts one more use; other data
// under a used owner keeps the old data.
void RegisterBank(std::uint32_t owner, const char* name, const void* data, std::size_t size);
// The same refusals; takes owner, name and block without a use, textures or
// models.
void BindBank(std::uint32_t owner, const char* name, const void* data, std::size_t size);
// 1 for no owner, 0 for refused ids. No bank: 0, with a line to the debug
// sink unless quiet. Else the last use kills the bank's effects first.
int ReleaseBank(std::uint32_t owner, int quiet);
// Kills every live effect instance that uses the owner's bank.
void KillByBank(std::uint32_t owner);

// The game task's hand-over of the resident core pack (an empty view when
// it is released), with its preset texture bank.
void SetCorePack(const cDatPack& pack);
constexpr const char* kPreTextureName = "pre_texture.wtb";
// The core pack's preset bank (texture 9: the normal noise of the bump
// and noise kinds); null while none is bound.
const cTextureBank* PresetTextures();
// The core pack's first "eff" file as bank 1, "CORE".
void RegisterCoreBank();

// The id when it is above 15 and of an object family with effect banks (pl,
// em, wp, bg, gm, et, bm); else -1, with a line to the debug sink.
int ValidateObjectOwnerId(std::uint32_t owner);
// The same test, 0 for the others.
std::uint32_t BankIdOfObject(std::uint32_t owner);

// Room 0-0xFFF: 0xF000 + room; -11: 13; -12: 14; each returns 1. Any other
// room returns 0 and leaves the debug owner 11 in *out.
int RoomOwnerId(int room, std::uint32_t* out);
inline int BankIdOfRoom(int room, std::uint32_t* out)
{
    return RoomOwnerId(room, out);
}
// Room 0-0xFFF: 0xF000 + room; any other: 0.
std::uint32_t RoomOwnerId(int room);

// The owner's display name ("CORE", "EM0030", "R012", ...), at most 63
// bytes and a terminator.
void GetOwnerName(std::uint32_t owner, char* out, std::size_t outSize);

// A room's bank under its owner id, named "R%03x" of the room id.
void RegisterRoomBank(int room, const void* data, std::size_t size);
void ReleaseRoomBank(int room);
// Room start: the room pack's first "eff" file becomes the room's bank and
// its effect switches, its first "ssd" file the room's switch triggers.
void OnRoomStart(int room, const cDatPack& roomPack);
// Room release: the triggers and switches dropped (the switches' effects
// killed), then the room's bank released quietly.
void OnRoomRelease(int room);

// A particle's texture or model: the owner's own bank first (not for the
// core bank's particles), then the record that registered the number first.
const EspTextureRec* FindTexture(std::uint32_t owner, std::uint32_t number);
const EspModelRec* FindModel(std::uint32_t owner, std::uint32_t number);

} // namespace EspManager
