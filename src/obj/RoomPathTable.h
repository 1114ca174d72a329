#pragma once
// The creature paths of a room: a room pack member of this project's own,
// "path.rpt", since the game's own layout of the table is not known (asked
// of the data's owner). Little-endian:
//
//   offset 0   u32 magic "RPT0"
//          4   u16 table key (the creatures' spawn parameter names it)
//          6   u16 path count (at least 1)
//          8   per path: u32 point count, then that many 16-byte points
//              (f32 x, y, z, w)
//
// Paths are numbered from 1 in file order; number 0 is no path. The member
// is outside input: a table whose counts reach past its end, that holds
// bytes after its last path, or that has no paths binds nothing (the reason
// goes to the debug sink).
//
// RoomPaths holds the tables of the rooms that are loaded (the room start
// attaches, the release detaches) and hands out copies of a path's points
// under its lock, so a creature keeps its points when the room goes.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RoomPathTable {
public:
    static constexpr char kMember[] = "path.rpt";
    static constexpr std::size_t kHeaderSize = 8;
    static constexpr std::size_t kPointSize = 16;

    // 1 when the bytes are a whole table; the points are copied.
    int Bind(const void* data, std::size_t size);
    void Clear();
    bool Bound() const { return !offsets_.empty(); }
    std::uint32_t Key() const { return key_; }
    int PathCount() const { return static_cast<int>(offsets_.size()); }

    // Point count and points of (key, path): 0 and null for another key, path
    // 0 or a path past the table.
    int Find(std::uint32_t key, std::uint32_t path, const D3DXVECTOR4** points) const;

private:
    std::uint32_t key_ = 0;
    // Per path: the first point and the count.
    std::vector<std::size_t> offsets_;
    std::vector<int> counts_;
    std::vector<D3DXVECTOR4> points_;
};

namespace RoomPaths {
constexpr int kRooms = 8;
// Binds the room's member; false for a bad one or with kRooms rooms held.
// A room attached again replaces its table.
bool Attach(int room, const void* data, std::size_t size);
void Detach(int room);
void Reset();
// The points of (key, path) from the first room whose table has the key,
// copied into out; the count (0 and out empty when none has it).
int Load(std::uint32_t key, std::uint32_t path, std::vector<D3DXVECTOR4>* out);
} // namespace RoomPaths
