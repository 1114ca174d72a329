/*
 * Holds, for each listed room, the events its code can run, with the progress flags that bound
 * each one and the heaps or room data slots it loads into. A room number leads through one table
 * to that room's entry array, and an event number then picks an entry from the array. Both walks
 * are linear and stop at a -1 sentinel, so every array and the table itself must end in one.
 * Finding an entry does not test its flags; that is a separate question put to the progress state.
 */
#include "event/RoomEventList.h"

#include "hw/memory/HwHeapLayout.h"
#include "state/ProgressFlags.h"

namespace {

using E = RoomEventEntry;

// Definitions in one file are initialised from top to bottom, so these two pointers are already
// filled in when the tables below copy them.
Hw::cHeap* const k160 = Hw::GetGameHeap(Hw::kHeapScroll);
Hw::cHeap* const k180 = Hw::GetGameHeap(Hw::kHeapObject);

// An entry whose conditions and areas come with its room's own code: never
// preloaded, loaded into the default areas.
constexpr E P(std::int32_t event) { return {event, -1, -1, 0, nullptr, 0, 0, nullptr, 0}; }
// The -1 in the event column is what ends a search. An array without this last entry would be read
// past its end.
constexpr E kEnd = {-1, -1, -1, 0, nullptr, 0, 0, nullptr, 0};

// Event 0x8e holds once flag 302 is set and stops holding once 303 is set. Both of its areas are
// the same heap.
const E kRoom110[] = {{0x8e, 302, 303, E::kRequired, k160, 0, 0, k160, 0},
                      P(0x02), P(0xa9), P(0x09), P(0x52), P(0x11), kEnd};
// Event 0xab is the one entry here with its own flag window, 443 to 444, and a slot in place of a
// heap.
const E kRoom120[] = {P(0x10), P(0x07), P(0x62), P(0x12), P(0x13), P(0x14), P(0x15), P(0x68), P(0x08), P(0x42),
                      P(0x43), P(0x6a), P(0x6b), P(0x6c), P(0x6d),
                      {0xab, 443, 444, E::kRequired | E::kSoundLater, nullptr, 299, 0, nullptr, 0},
                      P(0xa1), kEnd};
const E kRoom130[] = {P(0x18), P(0xa2), P(0xeb), kEnd};
// Lets a room be listed with no events: its lookup gives a valid array that ends at once, while an
// unlisted room gives null.
const E kEmpty[] = {kEnd};
const E kRoom150[] = {P(0x19), P(0x57), P(0x1a), P(0x41), kEnd};
const E kRoom1b0[] = {P(0x1c), P(0x85), P(0xc9), P(0xca), P(0x86), P(0x87), P(0x20), P(0x21), P(0xe4), P(0x22), kEnd};
const E kRoom1c0[] = {P(0x1d), P(0xe2), P(0xe3), P(0xe7), P(0x5e), P(0x5f), P(0x1f), kEnd};
const E kRoom1d0[] = {{0x4d, -1, -1, E::kRequired | E::kAlways, nullptr, 0, 0, nullptr, 0},
                      {0x4e, -1, -1, E::kRequired | E::kAlways, nullptr, 0, 0, nullptr, 0},
                      kEnd};
// Room 0x200: {event, from, released at}; "always" is -1 with kAlways only
// when neither flag is named.
constexpr E R200(std::int32_t event, std::int32_t from, std::int32_t until)
{
    // 0x6e, with -1 twice, gets kAlways. 0x24, with -1 and 1410, gets 0, as does 0xed, which
    // starts at 1479 and has no end.
    return {event, from, until, from == -1 && until == -1 ? E::kAlways : 0u, nullptr, 0, 0, nullptr, 0};
}
// Windows may coincide: while 1474 is set and 1477 clear, 0x60, 0x61 and 0x26 all hold, so the
// flags alone don't single out one event.
const E kRoom200[] = {R200(0x24, -1, 1410),  R200(0xa5, -1, 1417),  R200(0x64, 1420, 1423), R200(0x25, 1420, 1423),
                      R200(0xac, 1419, 1425), R200(0xa7, 1431, 1435), R200(0xaa, 1435, 1441), R200(0xa3, 1454, 1463),
                      R200(0x60, 1474, 1477), R200(0x61, 1474, 1477), R200(0x6e, -1, -1),    R200(0x26, 1474, 1477),
                      R200(0x27, 1479, 1480), R200(0xed, 1479, -1),   kEnd};
const E kRoom210[] = {P(0x58), P(0x29), P(0x2a), P(0x2b), P(0x59), P(0xa4), P(0x2d), P(0x2e), P(0x2f), P(0xc1),
                      P(0xc2), kEnd};
const E kRoom300[] = {P(0x30), P(0x31), P(0x03), P(0x69), P(0xad), kEnd};
const E kRoom310[] = {P(0x67), P(0xa8), P(0xa6), kEnd};
// Room data slots by resource number: -11 and -12 the area's two, else a
// room's own.
const E kRoom320[] = {{0x33, -1, 1922, E::kRequired, nullptr, -11, 0, nullptr, 0},
                      {0x88, -1, -1, E::kRequired, k160, 0, 0, nullptr, 0},
                      {0x89, -1, 1922, 0, nullptr, -11, 0, nullptr, 0},
                      {0x8a, -1, -1, 0, nullptr, -11, 0, nullptr, 0},
                      {0x8b, -1, 1922, 0, nullptr, -11, 0, nullptr, 0},
                      {0x8c, -1, -1, 0, nullptr, -11, 0, nullptr, 0},
                      {0x8d, -1, 1922, 0, nullptr, -11, 0, nullptr, 0},
                      {0x35, 1946, 1949, E::kRequired, k180, 0, 0, nullptr, 0},
                      {0x36, 1960, 1962, E::kRequired, nullptr, 0x32a, 0, nullptr, 0},
                      {0xe0, 1960, 1963, E::kRequired, k160, 0, 0, nullptr, 0},
                      {0xe1, 1960, 1964, E::kRequired, k160, 0, 0, nullptr, 0},
                      {0x37, 1964, 1968, E::kRequired, k180, 0, 0, nullptr, 0},
                      {0x38, 1968, -1, 0, k180, 0, 0, nullptr, 0},
                      kEnd};
// Room 0x400: every entry's objects in the 180 MiB heap, 1 to the pack
// request; 0x6f, 0x3c and 0x7f are the opening's own requests.
E R400(std::int32_t event, std::int32_t from, std::int32_t until, std::uint32_t flags, Hw::cHeap* area,
       std::int32_t slot)
{
    // Unlike R200 this cannot be constexpr, because it reads k180, a pointer that is not a
    // compile-time constant.
    return {event, from, until, flags, area, slot, 1, k180, 0};
}
constexpr std::uint32_t kKept400 = E::kRequired | E::kSoundOnKeep;
// With 2051 and 2053 set and 2055 still clear, 0x71 and 0x32 have dropped out while 0x72 and 0x73
// still hold.
const E kRoom400[] = {R400(0x71, -1, 2051, E::kRequired, nullptr, 0x402), R400(0x6f, -1, -1, E::kRequired, k180, 0),
                      R400(0x32, -1, 2053, E::kRequired, k180, 0),        R400(0x3c, -1, -1, E::kRequired, k180, 0),
                      R400(0x72, -1, 2055, kKept400, k180, 0),            R400(0x7f, -1, -1, E::kRequired, k180, 0),
                      R400(0x73, -1, 2057, kKept400, k180, 0),            R400(0x5a, 2060, 2064, 0, k160, 0),
                      R400(0x39, 2069, 2079, 0, nullptr, 0x401),          R400(0x3a, 2078, 2079, 0, nullptr, -11),
                      R400(0x3b, 2078, 2079, 0, nullptr, -11),            R400(0x5b, 2081, 2089, 0, k180, 0),
                      R400(0x74, 2093, 2097, 0, k160, 0),                 R400(0x5c, 2097, 2102, 0, k180, 0),
                      kEnd};
// The windows do not touch: with 2306 set and 2307 clear, neither event holds.
const E kRoom420[] = {{0x3d, -1, 2306, E::kRequired, nullptr, -12, 0, nullptr, 0},
                      {0x3e, 2307, -1, E::kSoundLater, nullptr, 0x421, 0, k160, 0},
                      kEnd};
// Slots 1297 and 1299 are 0x511 and 0x513 in decimal.
const E kRoom510[] = {{0x76, -1, 2562, E::kRequired, nullptr, 1297, 1, nullptr, 1299},
                      P(0xc4), P(0xc5), P(0xc7), P(0xc6), P(0xc8), P(0x77), P(0x78), P(0x79), P(0x83), P(0x84), kEnd};
const E kRoom520[] = {{0x7a, -1, 2690, E::kRequired, nullptr, 0, 0, nullptr, 0}, kEnd};
const E kRoom530[] = {P(0x45), P(0x7b), P(0x7c), P(0x7d),
                      {0x7e, 2819, 2822, E::kSoundLater, k160, 0, 1, nullptr, -11},
                      P(0xe8), P(0xe6), P(0xef), P(0x80), P(0x81), P(0x82), P(0xe5), P(0x16), kEnd};
// Room 0x5a0: its shared load area is the 180 MiB heap.
const E kRoom5a0[] = {{0xee, -1, 2946, E::kRequired, k180, -1, 1, k180, -1},
                      {0x48, 2956, 2960, 0, nullptr, 0x5a2, 1, nullptr, 0x5a2},
                      {0x49, 2960, 2967, 0, nullptr, 0x5a2, 1, k180, -1},
                      {0x4a, 2991, 2979, E::kRequired, k180, -1, 1, k180, -1},
                      {0x44, 2991, 2979, E::kRequired, k180, -1, 1, nullptr, 0x5a6},
                      {0x46, 2991, 2980, E::kRequired, nullptr, 0x5a6, 1, k180, -1},
                      {0xec, 2979, 2981, 0, k180, -1, 1, k180, -1},
                      {0x4b, 2980, -1, 0, k180, -1, 1, k180, -1},
                      kEnd};
const E kRoom5d0[] = {P(0x4c), kEnd};

} // namespace

// Row order carries no meaning, but a room listed twice would only ever give its first row.
const RoomEventListRow RoomEventLists[] = {
    {0x110, kRoom110}, {0x120, kRoom120}, {0x130, kRoom130}, {0x140, kEmpty},   {0x150, kRoom150},
    {0x1b0, kRoom1b0}, {0x1c0, kRoom1c0}, {0x1d0, kRoom1d0}, {0x200, kRoom200}, {0x210, kRoom210},
    {0x300, kRoom300}, {0x310, kRoom310}, {0x320, kRoom320}, {0x400, kRoom400}, {0x420, kRoom420},
    {0x500, kEmpty},   {0x510, kRoom510}, {0x520, kRoom520}, {0x530, kRoom530}, {0x5a0, kRoom5a0},
    {0x5d0, kRoom5d0}, {-1, nullptr},
};

const RoomEventEntry* FindRoomEventList(int room)
{
    for (const RoomEventListRow* r = RoomEventLists; r->room != -1; ++r)
        if (r->room == room)
            return r->entries;
    return nullptr;
}

// Returns null both for an unlisted room and for an event the room lacks. An entry comes back even
// when its flags do not hold.
const RoomEventEntry* FindRoomEventEntry(int room, int number)
{
    const RoomEventEntry* e = FindRoomEventList(room);
    // The null test must come first, since the list is null for an unlisted room.
    for (; e != nullptr && e->event != -1; ++e)
        if (e->event == number)
            return e;
    return nullptr;
}

// The flag numbers are only looked up, never compared with each other: 0x4a, with 2991 and 2979,
// holds while 2991 is set and 2979 is clear. The entry's kAlways bit is not read, so an entry with
// -1 twice answers 1 with or without it.
int RoomEventFlagsHold(const RoomEventEntry& entry)
{
    // Testing for -1 first keeps that value from ever reaching the flag lookup.
    const bool set = entry.flagSet == -1 || IsProgressFlagSet(entry.flagSet);
    const bool clear = entry.flagClear == -1 || !IsProgressFlagSet(entry.flagClear);
    return set && clear ? 1 : 0;
}
