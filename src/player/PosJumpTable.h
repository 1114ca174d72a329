#pragma once
// The position-jump spots of the current room: a member of "posjump.dat"
// per area room ("posjump.dat\r%03x.pos"), a count and 96-byte entries of
// spot id, position, angles, value and a 64-byte name. The table points
// into the loaded member and owns nothing; every field is read with
// byte-safe loads, and a member whose entries do not fit leaves the table
// empty (with a message to the debug sink).

#include "file/cDatPack.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct PosJumpSpot {
    std::uint32_t id;
    D3DXVECTOR4 position;  // w = 1
    D3DXVECTOR4 angles;    // y is the yaw; w = 1
    std::uint32_t value;
};

class PosJumpTable {
public:
    static constexpr char kPackName[] = "posjump.dat";
    static constexpr std::size_t kHeaderSize = 4;
    static constexpr std::size_t kEntrySize = 96;
    static constexpr std::size_t kNameOffset = 32;
    static constexpr std::size_t kNameSize = 64;
    static constexpr int kNamePointers = 64;
    static constexpr std::size_t kMemberNameSize = 256;

    // The pack the game task loaded (kept for its lifetime), and its end.
    void SetPack(const void* data, std::uint32_t size) { pack_.Set(data, size); }
    void ReleasePack();

    // The member of a room id: ids with a bit of 0xf00 share their area
    // room's file (lowest hex digit cleared).
    static void MemberName(int roomId, char* out, std::size_t outSize);
    // The spots of the member bytes; false (empty) when they do not fit.
    bool Set(const void* data, std::size_t size);
    void Clear();
    // The current room's member (SceneManager::GetRoomId); 1 when found.
    int LoadRoom();

    std::uint32_t Count() const { return count_; }
    // Spot index; false when out of range or nothing is loaded.
    bool Read(std::uint32_t index, PosJumpSpot* out) const;
    // The spot's name, bounded by its 64 bytes; the first 64 spots only.
    std::string_view Name(std::uint32_t index) const;
    void GetEntry(std::uint32_t index, D3DXVECTOR4* position, D3DXVECTOR4* angles) const;
    // The first spot with the id: 1 with its position, angles and value.
    int FindEntry(int id, D3DXVECTOR4* position, D3DXVECTOR4* angles, std::uint32_t* value) const;
    // The same without the value.
    int FindEntryPos(int id, D3DXVECTOR4* position, D3DXVECTOR4* angles) const
    {
        return FindEntry(id, position, angles, nullptr);
    }
    int GetPose(int id, D3DXVECTOR4* position, D3DXVECTOR4* angles) const { return FindEntryPos(id, position, angles); }

    // The player on the first spot with the id (or at the index) in idle;
    // 0 without such a spot, a file, a player, or with a non-finite spot.
    int WarpPlayer(int id, int resetCamera) const;
    void WarpToIndex(std::uint32_t index) const;
    void WarpPlayerByIndex(std::uint32_t index) const { WarpToIndex(index); }

private:
    int Warp(const PosJumpSpot& spot, int resetCamera) const;

    const std::uint8_t* entries_ = nullptr;
    std::uint32_t count_ = 0;
    const char* names_[kNamePointers] = {};
    cDatPack pack_;
};

extern PosJumpTable gPosJumpTable;
