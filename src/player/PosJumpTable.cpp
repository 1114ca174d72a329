/*
 * Finds a room's list of jump spots, checks its size once, and then serves spots by index or id or
 * puts the player on one. Set is the gate: after it accepts a member, Read only has to compare the
 * index with the count, and the lookups and warps go through Read. The entries and names are
 * borrowed pointers, so the member's bytes must outlive their use here.
 */
#include "player/PosJumpTable.h"

#include "file/FileRegistry.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

PosJumpTable gPosJumpTable;

namespace {

constexpr int kAreaBits = 0xf00;
constexpr std::size_t kPositionOffset = 4;
constexpr std::size_t kAnglesOffset = 16;
constexpr std::size_t kValueOffset = 28;

float F32(const std::uint8_t* p)
{
    const std::uint32_t bits = ByteLoad::LE32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

D3DXVECTOR4 Vec(const std::uint8_t* p)
{
    return D3DXVECTOR4(F32(p), F32(p + 4), F32(p + 8), 1.0f);
}

bool Finite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// The borrowed pointers are dropped before the pack is replaced, so none is left pointing into it.
void PosJumpTable::ReleasePack()
{
    Clear();
    pack_ = cDatPack();
}

// Room 0x5a3 has a bit of 0xf00 and reads posjump.dat\r5a0.pos; room 0x93 has none and keeps its
// last digit, giving r093.pos.
void PosJumpTable::MemberName(int roomId, char* out, std::size_t outSize)
{
    const int room = (roomId & kAreaBits) != 0 ? roomId & ~0xf : roomId;
    std::snprintf(out, outSize, "%s\\r%03x.pos", kPackName, static_cast<unsigned>(room));
}

void PosJumpTable::Clear()
{
    entries_ = nullptr;
    count_ = 0;
    for (const char*& n : names_)
        n = nullptr;
}

bool PosJumpTable::Set(const void* data, std::size_t size)
{
    Clear();
    if (data == nullptr || size < kHeaderSize) {
        HwDebugPrint("PosJumpTable: member of %zu bytes has no count\n", size);
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::uint32_t count = ByteLoad::LE32(bytes);
    // The sum is made in 64 bits because a large count times 96 could wrap in 32 bits and pass.
    // Two entries need 4 + 2 * 96 = 196 bytes.
    if (std::uint64_t(kHeaderSize) + std::uint64_t(kEntrySize) * count > size) {
        HwDebugPrint("PosJumpTable: %u entries do not fit in %zu bytes\n", count, size);
        return false;
    }
    entries_ = bytes + kHeaderSize;
    count_ = count;
    for (std::uint32_t i = 0; i < count && i < std::uint32_t(kNamePointers); ++i)
        names_[i] = reinterpret_cast<const char*>(entries_ + kEntrySize * i + kNameOffset);
    return true;
}

int PosJumpTable::LoadRoom()
{
    Clear();
    char name[kMemberNameSize];
    MemberName(SceneManager::GetRoomId(), name, sizeof name);
    std::uint32_t size = 0;
    const void* data = FindFile(name, &size);
    if (data == nullptr)
        return 0;
    Set(data, size);
    // 1 means the member was found; if Set refused its contents, the count is still 0.
    return 1;
}

bool PosJumpTable::Read(std::uint32_t index, PosJumpSpot* out) const
{
    if (entries_ == nullptr || index >= count_)
        return false;
    const std::uint8_t* e = entries_ + kEntrySize * index;
    out->id = ByteLoad::LE32(e);
    out->position = Vec(e + kPositionOffset);
    out->angles = Vec(e + kAnglesOffset);
    out->value = ByteLoad::LE32(e + kValueOffset);
    return true;
}

std::string_view PosJumpTable::Name(std::uint32_t index) const
{
    if (index >= count_ || index >= std::uint32_t(kNamePointers) || names_[index] == nullptr)
        return {};
    // A name that fills all 64 bytes has no terminator, so the length search is bounded.
    return std::string_view(names_[index], strnlen(names_[index], kNameSize));
}

void PosJumpTable::GetEntry(std::uint32_t index, D3DXVECTOR4* position, D3DXVECTOR4* angles) const
{
    PosJumpSpot s;
    if (!Read(index, &s))
        return;
    if (position != nullptr)
        *position = s.position;
    if (angles != nullptr)
        *angles = s.angles;
}

// Read fails at the count and so ends the loop. Without a match the outputs stay untouched, and
// null outputs are skipped.
int PosJumpTable::FindEntry(int id, D3DXVECTOR4* position, D3DXVECTOR4* angles, std::uint32_t* value) const
{
    PosJumpSpot s;
    for (std::uint32_t i = 0; Read(i, &s); ++i) {
        if (s.id != static_cast<std::uint32_t>(id))
            continue;
        if (position != nullptr)
            *position = s.position;
        if (angles != nullptr)
            *angles = s.angles;
        if (value != nullptr)
            *value = s.value;
        return 1;
    }
    return 0;
}

// All checks come before the first change, so a refused warp leaves the player where it was.
int PosJumpTable::Warp(const PosJumpSpot& spot, int resetCamera) const
{
    pl0000* player = MainPlayer();
    if (player == nullptr || !Finite(spot.position) || !Finite(spot.angles))
        return 0;
    player->ClearGround();
    player->WarpToIdle(spot.position, spot.angles, resetCamera, 1, 1, 0, 1);
    player->UpdatePlayerMatrices();
    return 1;
}

int PosJumpTable::WarpPlayer(int id, int resetCamera) const
{
    PosJumpSpot s;
    // The first spot with the id decides: if its warp is refused, later spots with the same id are
    // not tried.
    for (std::uint32_t i = 0; Read(i, &s); ++i)
        if (s.id == static_cast<std::uint32_t>(id))
            return Warp(s, resetCamera);
    return 0;
}

void PosJumpTable::WarpToIndex(std::uint32_t index) const
{
    PosJumpSpot s;
    if (Read(index, &s))
        Warp(s, 1);
}
