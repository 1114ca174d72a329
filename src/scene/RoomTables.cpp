/*
 * Answers which rooms load, start or stand in for a room by walking row tables that end at room
 * -1. The lookups go through one atomic pointer, so Set changes the answers from the next lookup
 * on, and FindRoomLink is the base of the link questions. Rows count by the progress flags at the
 * moment of the call, so the same room can give other lists later. Unused places in the output
 * lists hold -1.
 */
#include "scene/RoomTables.h"

#include "state/ProgressFlags.h"

#include <atomic>
#include <cstdio>

namespace {

// Both are -1 but belong to different columns: kEnd is compared with a row's room, kAlways with
// its flag. A flag of -1 therefore does not end a table.
constexpr std::int32_t kEnd = -1;
constexpr std::int32_t kAlways = -1;

// The link rows known so far; the rest of the game's rows have this form.
constexpr cRoomLinkRow RoomLinkTable[] = {
    {kAlways, 0x100, 0x100, 0x101, 0x102},
    {kAlways, 0x101, 0x100, 0x102, 0x103},
    {kAlways, 0x120, 0x120, 0x12b, -1},
    {kAlways, 0x12b, 0x120, 0x12c, kDummyRoom1},
    {0x1b3, 0x12b, 0x120, 0x123, 0x122},
    {kAlways, 0x12d, 0x120, -1, -1},
    {kAlways, 0x151, 0x150, kDummyRoom1, kDummyRoom2},
    {kAlways, 0xf01, 0xf00, kDummyRoom1, kDummyRoom2},
    {kAlways, kEnd, kEnd, -1, -1},
};
constexpr cRoomRemapRow kRemaps[] = {{kAlways, kEnd, kEnd}};
constexpr cRoomStartRow kStarts[] = {{0x1ad, 0x12a}, {kAlways, kEnd}};

constexpr cRoomTables kBuiltin = {RoomLinkTable, kRemaps, kStarts};
// Only the pointer is swapped; the rows are read in place on each lookup.
std::atomic<const cRoomTables*> gTables{&kBuiltin};

bool Counts(std::int32_t flag)
{
    return flag == kAlways || IsProgressFlagSet(flag) != 0;
}

bool IsDummy(int room)
{
    return room == kDummyRoom1 || room == kDummyRoom2;
}

// Appends room to the list unless it is -1 or already there.
void AddUnique(int divided[3], int* n, int room)
{
    // Skipping -1 keeps the list packed from the front. The dummy rooms are -11 and -12, so they
    // do take a place.
    if (room == -1 || *n >= 3)
        return;
    for (int i = 0; i < *n; ++i)
        if (divided[i] == room)
            return;
    divided[(*n)++] = room;
}

void ClearLists(int* common, int divided[3])
{
    *common = -1;
    divided[0] = divided[1] = divided[2] = -1;
}

} // namespace

namespace RoomTables {
const cRoomTables& Builtin()
{
    return kBuiltin;
}
void Set(const cRoomTables* tables)
{
    gTables.store(tables != nullptr ? tables : &kBuiltin);
}
const cRoomTables& Current()
{
    return *gTables.load();
}
} // namespace RoomTables

const cRoomLinkRow* FindRoomLink(int room)
{
    // The walk goes on after a match so that a later row overrides an earlier one. With flag 0x1b3
    // set, room 0x12b gets neighbours 0x123 and 0x122 in place of 0x12c and kDummyRoom1.
    const cRoomLinkRow* found = nullptr;
    for (const cRoomLinkRow* r = RoomTables::Current().links; r != nullptr && r->room != kEnd; ++r)
        if (r->room == room && Counts(r->flag))
            found = r;
    return found;
}

int IsRoomLinked(int room)
{
    return FindRoomLink(room) != nullptr ? 1 : 0;
}

int GetAreaRoom(int room)
{
    const cRoomLinkRow* r = FindRoomLink(room);
    return r != nullptr ? r->areaRoom : -1;
}

int GetFirstNeighbour(int room)
{
    const cRoomLinkRow* r = FindRoomLink(room);
    return r != nullptr ? r->neighbour1 : -1;
}

int ResolveStartRoom(int room)
{
    const cRoomLinkRow* r = FindRoomLink(room);
    return r != nullptr && r->areaRoom == room ? r->neighbour1 : room;
}

int RemapRoomId(int room)
{
    int out = room;
    // Rows are matched against the room passed in, not against out, so replacements do not chain;
    // the last counting row wins.
    for (const cRoomRemapRow* r = RoomTables::Current().remaps; r != nullptr && r->room != kEnd; ++r)
        if (r->room == room && Counts(r->flag))
            out = r->replacement;
    return out;
}

int IsRoomStartAllowed(int room)
{
    // The flag is tested directly, without the kAlways case of Counts, so a start row needs a real
    // flag number.
    for (const cRoomStartRow* r = RoomTables::Current().starts; r != nullptr && r->room != kEnd; ++r)
        if (r->room == room)
            return IsProgressFlagSet(r->flag) != 0 ? 1 : 0;
    return 1;
}

void GetStartRooms(int* common, int divided[3], int room)
{
    ClearLists(common, divided);
    // With the built-in rows 0x120 becomes 0x12b, which is linked: common is 0x120 and divided
    // stays at -1.
    room = ResolveStartRoom(room);
    if (IsRoomLinked(room))
        *common = GetAreaRoom(room);
    else
        divided[0] = room;
}

void GetWantedRooms(int* common, int divided[3], int room)
{
    // An area room stands for its first neighbour; a table whose rows make
    // a loop of area rooms ends after a few steps with what it has.
    for (int hops = 0;; ++hops) {
        ClearLists(common, divided);
        const cRoomLinkRow* row = FindRoomLink(room);
        if (row == nullptr) {
            divided[0] = room;
            return;
        }
        // Room 0x100 is its own area room, so the search goes on with 0x101 and ends with common
        // 0x100 and divided 0x101, 0x102, 0x103. After eight hops the area row itself is used.
        if (row->room == row->areaRoom && hops < 8) {
            room = row->neighbour1;
            continue;
        }
        // The first neighbour's area stands in when the row has none. A neighbour of -1 finds no
        // row, since the walk stops at room -1.
        const cRoomLinkRow* next = FindRoomLink(row->neighbour1);
        const int nArea = next != nullptr ? next->areaRoom : -1;
        *common = row->areaRoom != -1 ? row->areaRoom : nArea;
        int n = 0;
        AddUnique(divided, &n, row->room);
        AddUnique(divided, &n, row->neighbour1);
        AddUnique(divided, &n, row->neighbour2);
        return;
    }
}

char* RoomFileName(char* out, int size, int room)
{
    if (size <= 0)
        return out;
    // Tested before the masking below, which would turn -11 into stage ff, room f5 and so into a
    // file name.
    if (IsDummy(room)) {
        out[0] = '\0';
        return out;
    }
    const unsigned stage = static_cast<unsigned>(room) >> 8 & 0xff;
    std::snprintf(out, static_cast<std::size_t>(size), "st%x\\r%x%02x.dat", stage, stage,
                  static_cast<unsigned>(room) & 0xff);
    return out;
}

char* RoomLabel(char* out, int size, int room)
{
    if (size <= 0)
        return out;
    if (room == kDummyRoom1)
        std::snprintf(out, static_cast<std::size_t>(size), "DMY1");
    else if (room == kDummyRoom2)
        std::snprintf(out, static_cast<std::size_t>(size), "DMY2");
    else
        std::snprintf(out, static_cast<std::size_t>(size), "R%03x", static_cast<unsigned>(room) & 0xfff);
    return out;
}
