/*
 * Holds the lists of events that can carry hooks and sets or clears the hook pointers in them.
 * Each entry's mask fixes which of the four hooks (start, frame, parameter, end) it accepts;
 * registration fills only those slots and adds no entry. RegisterEventHooks picks the lists by
 * kind and room and Register fills the matching entry in each, while UnregisterEventHooks goes
 * over both tables and clears by function pointer. Both work through gGlobal and gRoom, which
 * SetEventHookTables can point at other tables.
 */
#include "event/EventHookTables.h"

#include "hw/debug/HwDebug.h"

namespace {

// Short names for the mask bits, to keep the lists readable. kE is the end hook's bit; kEnd below
// is the entry that closes a list.
constexpr std::uint8_t kS = EventHookEntry::kStart, kF = EventHookEntry::kFrame, kP = EventHookEntry::kParam,
                       kE = EventHookEntry::kEnd;
// Closes every list. The walks stop at event -1 and not at 0, because 0 is a real event number in
// several room lists, such as kRoom1a0.
constexpr EventHookEntry kEnd{-1, 0, 0};

// Numbered events: 22 lists, in order.
EventHookEntry kGlobal01[] = {{0x23, 0x0, kF|kE}, {0x2, 0x1, 0}, {0xa9, 0x5, 0}, {0x5, 0x1, 0}, {0x6, 0x1, 0},
    {0x9, 0x1, kF|kE}, {0x52, 0x1, kF}, kEnd};
// Read an entry as event number, a second value this code does not use, and the hook mask: 0x10
// here takes a parameter and an end hook, and a start or frame hook for it is turned down with a
// message.
EventHookEntry kGlobal02[] = {{0x10, 0x0, kP|kE}, {0x7, 0x0, kS|kE}, {0x62, 0x0, kS|kF|kE}, {0x12, 0x0, kP},
    {0x13, 0x0, kF|kE}, {0x15, 0x0, kS|kF|kE}, {0x6b, 0x0, kP|kE}, {0x6c, 0x0, kS}, {0x42, 0x0, kS}, {0x43, 0x0, kS},
    {0xa1, 0x0, kS|kE}, {0xb0, 0x0, kS|kE}, {0xb1, 0x0, kS|kE}, {0xb3, 0x0, kS|kE}, {0xb4, 0x0, kS|kE},
    {0xb6, 0x0, kS|kE}, {0xbc, 0x0, kS|kE}, kEnd};
EventHookEntry kGlobal03[] = {{0x18, 0x0, kF|kP}, {0xeb, 0x0, kF}, kEnd};
// An empty list still needs its closing entry. It keeps its place in GlobalEventHookTable, where a
// null pointer would end the whole table.
EventHookEntry kGlobal04[] = {kEnd};
EventHookEntry kGlobal05[] = {{0x19, 0x0, kF}, {0x57, 0x0, kS|kE}, {0x1a, 0x0, kS}, kEnd};
EventHookEntry kGlobal06[] = {{0x56, 0x0, kE}, kEnd};
EventHookEntry kGlobal07[] = {{0x85, 0x0, kS|kF|kE}, {0xc9, 0x0, kS}, {0xca, 0x0, kS}, {0x86, 0x0, kS},
    {0x87, 0x0, kS|kF}, {0x20, 0x0, kS}, {0x21, 0x0, kS}, {0xe4, 0x0, kS}, {0x22, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kGlobal08[] = {{0x4d, 0x1, kS|kE}, {0x4e, 0x1, kS|kF}, {0x4f, 0x1, kS|kE}, {0x50, 0x1, kS|kF|kE},
    {0x51, 0x1, kS|kE}, {0x53, 0x1, kS|kF}, {0x54, 0x1, kS}, kEnd};
EventHookEntry kGlobal09[] = {{0xe3, 0x0, kS}, {0xe7, 0x0, kS|kF|kE}, {0x5e, 0x0, kP}, {0x5f, 0x0, kS|kF|kE},
    {0x1f, 0x0, kS}, kEnd};
EventHookEntry kGlobal10[] = {{0xa3, 0x1, 0}, {0x25, 0x1, kP}, {0x26, 0x0, kS|kP|kE}, {0x60, 0x0, kS|kP|kE},
    {0x61, 0x0, kS|kE}, kEnd};
EventHookEntry kGlobal11[] = {{0x58, 0x0, 0}, {0x2b, 0x0, 0}, {0x59, 0x0, 0}, {0xa4, 0x0, kF|kE}, {0x29, 0x0, kS|kF},
    {0x2e, 0x0, kS|kF}, {0x2f, 0x0, kS}, kEnd};
EventHookEntry kGlobal12[] = {{0x30, 0x0, kF}, {0x31, 0x0, kS|kP}, {0x3, 0x0, kS|kF|kP|kE}, {0x69, 0x0, kS|kF},
    {0xad, 0x0, kS|kP}, kEnd};
EventHookEntry kGlobal13[] = {{0x67, 0x0, kF}, kEnd};
EventHookEntry kGlobal14[] = {{0x8d, 0x0, kF}, {0x37, 0x0, kS|kF}, {0x38, 0x0, kS}, kEnd};
EventHookEntry kGlobal15[] = {{0x5a, 0x1, kS}, {0x5b, 0x0, kS|kF|kE}, {0x5c, 0x0, kS|kF|kE}, {0x39, 0x0, kS|kF|kE},
    {0x3a, 0x0, kS|kE}, {0x3b, 0x0, kS|kF|kE}, {0x74, 0x0, kS|kE}, kEnd};
EventHookEntry kGlobal16[] = {{0x3d, 0x0, kS|kF|kE}, {0x3e, 0x0, kS|kF|kE}, kEnd};
EventHookEntry kGlobal17[] = {{0x3f, 0x0, kP}, {0x75, 0x0, kP}, kEnd};
EventHookEntry kGlobal18[] = {{0x76, 0x0, kS}, {0x77, 0x0, kS|kF}, {0x78, 0x0, kS|kF}, {0x79, 0x0, kS|kF},
    {0x84, 0x0, kS|kF}, kEnd};
EventHookEntry kGlobal19[] = {kEnd};
EventHookEntry kGlobal20[] = {{0x45, 0x0, kS}, {0x7b, 0x0, kS}, {0x7c, 0x0, kS}, {0x7d, 0x0, kS}, {0x7e, 0x0, kS|kF},
    {0xe8, 0x0, kS}, {0x4b, 0x0, kS}, {0xe6, 0x0, kS|kE}, {0xef, 0x0, 0}, {0x80, 0x0, kS}, {0x81, 0x0, kS},
    {0x82, 0x0, kS}, {0xe5, 0x0, kS}, {0x16, 0x0, kS}, kEnd};
EventHookEntry kGlobal21[] = {{0x4a, 0x0, kS|kF|kP}, {0x44, 0x0, kF}, {0x46, 0x0, kF}, {0x49, 0x0, kF}, {0xec, 0x0, kF},
    kEnd};
EventHookEntry kGlobal22[] = {{0x4c, 0x0, kF}, kEnd};

// Soft events, by room.
EventHookEntry kRoom003[] = {{0x1e, 0x0, kS|kF|kE}, kEnd};
// Event numbers are unique only within a room: 0x90 stands here and in six other room lists, so a
// soft event is found by room and number together.
EventHookEntry kRoom110[] = {{0x37, 0x0, kP|kE}, {0x41, 0x0, kP}, {0x38, 0x0, kP}, {0x39, 0x0, 0}, {0xc0, 0x0, kP},
    {0x2a, 0x1, kS|kP|kE}, {0xb0, 0x0, kS|kF|kP|kE}, {0xa1, 0x0, kS|kF|kE}, {0x90, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom120[] = {{0x20, 0x0, kP}, {0x90, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom130[] = {{0x5, 0x0, kS|kP}, {0x30, 0x0, kS|kF|kP}, {0x31, 0x0, kS|kF|kP}, {0x32, 0x200, kS|kE},
    {0x34, 0x0, kS}, {0x40, 0x0, kF|kP}, kEnd};
EventHookEntry kRoom140[] = {{0x15, 0x0, kP}, {0x24, 0x0, kP}, {0x22, 0x0, kF|kP}, {0x30, 0x0, kF|kP}, {0x14, 0x0, 0},
    {0x90, 0x0, kS|kF|kP}, {0x91, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom1a0[] = {{0x0, 0x0, kF|kP|kE}, {0x2, 0x1, kF|kP|kE}, {0x4, 0x0, kS|kF|kP|kE},
    {0x6, 0x0, kS|kF|kP|kE}, {0x1, 0x0, kF}, {0x3, 0x0, kF}, {0x5, 0x0, kF}, kEnd};
EventHookEntry kRoom1b0[] = {{0x1, 0x0, kF}, {0x10, 0x0, kF}, kEnd};
EventHookEntry kRoom1c0[] = {{0xa0, 0x0, kP}, {0xa1, 0x0, kP}, {0xa2, 0x0, kP}, {0xaa, 0x0, kP}, kEnd};
EventHookEntry kRoom200[] = {{0xd, 0x0, kF}, {0x25, 0x0, kS|kP}, {0x26, 0x0, kS|kP}, {0x90, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom210[] = {{0x9, 0x0, kP}, {0x19, 0x0, kF|kP}, {0x12, 0x0, kP}, {0xa, 0x0, kS|kF|kE},
    {0xe, 0x0, kF|kP}, {0xf, 0x0, kS}, {0x1a, 0x0, kS|kF|kE}, {0x6, 0x0, kP}, {0x30, 0x0, kF|kP}, {0x35, 0x0, kP},
    kEnd};
EventHookEntry kRoom300[] = {{0x0, 0x0, kS}, {0x4, 0x0, kS|kF|kP|kE}, {0x10, 0x0, kP}, {0x5, 0x0, kP|kE},
    {0x20, 0x0, kS}, {0x21, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom310[] = {{0x36, 0x0, kP}, kEnd};
EventHookEntry kRoom320[] = {{0x30, 0x0, kP}, {0x31, 0x0, kS|kF|kP}, {0x39, 0x0, kF|kP}, {0x32, 0x0, kF},
    {0x40, 0x0, kS}, {0x50, 0x0, kF}, kEnd};
EventHookEntry kRoom400[] = {{0x10, 0x0, kP}, {0x15, 0x0, kF}, {0x25, 0x0, kS|kF|kE}, {0x33, 0x0, kF}, {0x60, 0x0, kF},
    {0x90, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom420[] = {{0x1, 0x0, kF|kP}, kEnd};
EventHookEntry kRoom510[] = {{0x1, 0x0, kF|kE}, {0x2, 0x0, kF|kP|kE}, {0x3, 0x0, kF|kP|kE}, {0x8, 0x0, kS|kF|kP|kE},
    {0x4, 0x0, kF|kP|kE}, {0x5, 0x0, kF|kP|kE}, {0x6, 0x0, kF|kP|kE}, {0x7, 0x0, kF|kP|kE}, {0x10, 0x0, kS|kF|kP|kE},
    {0x90, 0x0, kS|kF|kP}, kEnd};
EventHookEntry kRoom520[] = {{0xa, 0x0, kF}, {0xb, 0x0, kS|kF|kP}, {0x5, 0x0, kS|kF}, {0x9, 0x0, kF|kE},
    {0x6, 0x0, kS|kF}, {0x3, 0x0, kP}, {0x7, 0x0, kF|kP}, kEnd};
EventHookEntry kRoom5a0[] = {{0x5, 0x0, kS|kF}, {0x30, 0x0, kS|kF}, {0x6, 0x0, kS}, kEnd};
EventHookEntry kRooma00[] = {{0x0, 0x200, kS|kF|kP|kE}, {0x1, 0x200, kS|kF|kP|kE}, {0x2, 0x200, kS|kF|kP|kE},
    {0x3, 0x200, kS|kF|kP|kE}, {0x4, 0x200, kS|kF|kP|kE}, {0x5, 0x200, kS|kF|kP|kE}, {0x6, 0x200, kS|kF|kP|kE},
    {0x7, 0x200, kS|kF|kP|kE}, {0x8, 0x200, kS|kF|kP|kE}, {0x9, 0x200, kS|kF|kP|kE}, {0xa, 0x200, kS|kF|kP|kE},
    {0xb, 0x200, kS|kF|kP|kE}, {0xc, 0x200, kS|kF|kP|kE}, {0xd, 0x200, kS|kF|kP|kE}, {0xe, 0x200, kS|kF|kP|kE},
    {0xf, 0x200, kS|kF|kP|kE}, {0x10, 0x200, kS|kF|kP|kE}, {0x11, 0x200, kS|kF|kP|kE}, {0x12, 0x200, kS|kF|kP|kE},
    kEnd};
EventHookEntry kRooma30[] = {{0x10, 0x0, kP}, kEnd};
EventHookEntry kRoomb00[] = {{0x0, 0x0, kF|kP}, {0x1, 0x0, kP}, {0x10, 0x0, kS|kP}, kEnd};
EventHookEntry kRoomc00[] = {{0x0, 0x0, kP}, kEnd};
EventHookEntry kRoomf00[] = {{0x0, 0x0, kS}, {0x1, 0x0, kS}, {0xa, 0x0, kS|kE}, {0x2, 0x0, kS}, {0x5, 0x0, kS},
    {0x3, 0x0, kS}, {0x6, 0x0, kS}, {0x4, 0x0, kS}, {0x7, 0x0, kS}, {0x9, 0x0, kS|kF|kP|kE}, {0x60, 0x0, kS|kF|kP|kE},
    {0x61, 0x0, kS|kF|kP|kE}, {0x62, 0x0, kS|kF|kP|kE}, {0x63, 0x0, kS|kF|kP|kE}, {0x64, 0x0, kS|kF|kP|kE},
    {0x65, 0x0, kS|kF|kP|kE}, {0x70, 0x0, kS|kF|kP|kE}, {0xa0, 0x0, kS|kP}, {0xc0, 0x0, kS|kF}, {0xa1, 0x0, kS|kP|kE},
    {0x10, 0x0, kS}, {0x11, 0x0, kS}, {0x14, 0x0, kS}, {0x12, 0x0, kS}, {0x20, 0x0, kS}, kEnd};
EventHookEntry kRoom0f0[] = {{0x90, 0x0, kS|kF}, {0x91, 0x0, kS|kF}, {0x92, 0x0, kS|kF}, kEnd};

// The tables in use. They start at the built-in ones, so hooks can be registered without a call to
// SetEventHookTables.
EventHookEntry* const* gGlobal = GlobalEventHookTable;
const RoomEventHookList* gRoom = RoomEventHookTable;

// Fills one list's entry for the number and returns 1 when at least one given hook was accepted,
// else 0. For example, a frame and an end hook for 0x56 in kGlobal06 (kE only) print a message for
// the frame hook, set the end hook and return 1.
int Register(EventHookEntry* list, int number, const EventHooks& hooks)
{
    // Not an error: the caller tries many lists, and most of them lack the number, so nothing is
    // printed.
    EventHookEntry* e = FindEventHookEntry(list, number);
    if (e == nullptr)
        return 0;
    struct cSlot {
        bool given;
        std::uint8_t bit;
        const char* name;
    };
    // The loop needs only whether a hook is given, its bit and its word for the message; the
    // pointers themselves are stored further down.
    const cSlot slots[] = {{hooks.start != nullptr, EventHookEntry::kStart, "start"},
                           {hooks.frame != nullptr, EventHookEntry::kFrame, "frame"},
                           {hooks.param != nullptr, EventHookEntry::kParam, "parameter"},
                           {hooks.end != nullptr, EventHookEntry::kEnd, "end"}};
    int set = 0;
    for (const cSlot& s : slots) {
        if (!s.given)
            continue;
        if ((e->hooks & s.bit) == 0) {
            // The message names the event but not the list, so a registration for all rooms can
            // print the same line several times.
            HwDebugPrint("[EventHookTables] event %02x has no %s hook", number, s.name);
            continue;
        }
        set = 1;
    }
    // The mask is tested again because the loop above only reports and counts. A null member
    // leaves the entry's present hook in place, so hooks can be registered in separate calls; a
    // given one replaces it.
    if ((e->hooks & EventHookEntry::kStart) != 0 && hooks.start != nullptr)
        e->start = hooks.start;
    if ((e->hooks & EventHookEntry::kFrame) != 0 && hooks.frame != nullptr)
        e->frame = hooks.frame;
    if ((e->hooks & EventHookEntry::kParam) != 0 && hooks.param != nullptr)
        e->param = hooks.param;
    if ((e->hooks & EventHookEntry::kEnd) != 0 && hooks.end != nullptr)
        e->end = hooks.end;
    return set;
}

// Clears by comparing pointers, whatever the event number: a function registered for several
// events goes from all of them at once. If a later registration has replaced it, the newer hook
// does not match and stays.
void Unregister(EventHookEntry* list, const EventHooks& hooks)
{
    for (EventHookEntry* e = list; e != nullptr && e->event != -1; ++e) {
        if (hooks.start != nullptr && e->start == hooks.start)
            e->start = nullptr;
        if (hooks.frame != nullptr && e->frame == hooks.frame)
            e->frame = nullptr;
        if (hooks.param != nullptr && e->param == hooks.param)
            e->param = nullptr;
        if (hooks.end != nullptr && e->end == hooks.end)
            e->end = nullptr;
    }
}

} // namespace

// The walks have no count and stop at the closing null, so a new list goes in before it.
EventHookEntry* const GlobalEventHookTable[] = {
    kGlobal01, kGlobal02, kGlobal03, kGlobal04, kGlobal05, kGlobal06, kGlobal07, kGlobal08,
    kGlobal09, kGlobal10, kGlobal11, kGlobal12, kGlobal13, kGlobal14, kGlobal15, kGlobal16,
    kGlobal17, kGlobal18, kGlobal19, kGlobal20, kGlobal21, kGlobal22, nullptr,
};

// The walks go through the whole table, so the order of rooms does not matter. Room -1 closes it,
// which leaves -1 free to mean every room in RegisterEventHooks.
const RoomEventHookList RoomEventHookTable[] = {
    {0x3, kRoom003},   {0x110, kRoom110}, {0x120, kRoom120}, {0x130, kRoom130}, {0x140, kRoom140},
    {0x1a0, kRoom1a0}, {0x1b0, kRoom1b0}, {0x1c0, kRoom1c0}, {0x200, kRoom200}, {0x210, kRoom210},
    {0x300, kRoom300}, {0x310, kRoom310}, {0x320, kRoom320}, {0x400, kRoom400}, {0x420, kRoom420},
    {0x510, kRoom510}, {0x520, kRoom520}, {0x5a0, kRoom5a0}, {0xa00, kRooma00}, {0xa30, kRooma30},
    {0xb00, kRoomb00}, {0xc00, kRoomc00}, {0xf00, kRoomf00}, {0xf0, kRoom0f0},  {-1, nullptr},
};

// Only the pointers are kept, so the tables given must outlive their use and be closed like the
// built-in ones: null after the last global list, room -1 after the last room, event -1 in each
// list. Hooks already registered stay in the tables they were written to.
void SetEventHookTables(EventHookEntry* const* global, const RoomEventHookList* room)
{
    // Null for either argument brings that built-in table back, independently of the other.
    gGlobal = global != nullptr ? global : GlobalEventHookTable;
    gRoom = room != nullptr ? room : RoomEventHookTable;
}

EventHookEntry* const* CurrentGlobalEventHookTable() { return gGlobal; }
const RoomEventHookList* CurrentRoomEventHookTable() { return gRoom; }

// Returns the first entry with the number, open to writing, or null for a null list or an unknown
// number. Looking for -1 also gives null, as the loop ends before it compares the closing entry.
EventHookEntry* FindEventHookEntry(EventHookEntry* list, int number)
{
    for (EventHookEntry* e = list; e != nullptr && e->event != -1; ++e)
        if (e->event == number)
            return e;
    return nullptr;
}

// Returns the number of lists in which something was set, not the number of hooks; 0 means nothing
// was registered. For example, a lone parameter hook for soft event 0x90 with room -1 returns 6:
// seven lists hold the event, but room 0xf0 has no parameter hook for it. Any kind but 0 and 1
// returns 0.
int RegisterEventHooks(int kind, int room, int number, const EventHooks& hooks)
{
    int set = 0;
    if (kind == 0) {
        // Numbered events have no room, so the room argument is not looked at and every global
        // list is tried.
        for (EventHookEntry* const* list = gGlobal; *list != nullptr; ++list)
            set += Register(*list, number, hooks);
    } else if (kind == 1) {
        for (const RoomEventHookList* r = gRoom; r->room != -1; ++r)
            if (room == -1 || r->room == room)
                set += Register(r->list, number, hooks);
    }
    return set;
}

// Takes the hooks out of both current tables, whatever kind or room they were registered for. Null
// members are skipped, and hooks that were never registered change nothing.
void UnregisterEventHooks(const EventHooks& hooks)
{
    for (EventHookEntry* const* list = gGlobal; *list != nullptr; ++list)
        Unregister(*list, hooks);
    for (const RoomEventHookList* r = gRoom; r->room != -1; ++r)
        Unregister(r->list, hooks);
}
