#pragma once
// The per-event option bits and hooks: numbered events by number in the
// global lists (a later list wins), soft events by room and number in the
// room lists. The tables carry the options and which hooks each event
// has; the hooks themselves stay null until the room code registers them.

#include <cstdint>

class Module;

// What a hook is told: the Module playing the event.
struct EventHookContext {
    Module* module;
};
using EventHook = void (*)(EventHookContext context);
using EventParamHook = void (*)(int cut, float frame, int value);

struct EventHookEntry {
    // Which hooks the event has.
    static constexpr std::uint8_t kStart = 0x1, kFrame = 0x2, kParam = 0x4, kEnd = 0x8;

    std::int32_t event; // -1 ends a list
    std::uint32_t options;
    std::uint8_t hooks;
    EventHook start = nullptr;
    EventHook frame = nullptr;
    EventParamHook param = nullptr;
    EventHook end = nullptr;
};

struct RoomEventHookList {
    std::int32_t room; // -1 ends the table
    EventHookEntry* list;
};

// Null-terminated; and ended by room -1.
extern EventHookEntry* const GlobalEventHookTable[];
extern const RoomEventHookList RoomEventHookTable[];

// Tests: other tables (null: the built-in ones).
void SetEventHookTables(EventHookEntry* const* global, const RoomEventHookList* room);
EventHookEntry* const* CurrentGlobalEventHookTable();
const RoomEventHookList* CurrentRoomEventHookTable();
// The first entry of the number in the list, or null.
EventHookEntry* FindEventHookEntry(EventHookEntry* list, int number);

// The hooks of every entry of (kind, number) that lists them: kind 0 in the
// global lists, kind 1 in the lists of the room (-1: every room). A hook an
// entry does not list is left (and named in the debug print); null hooks
// change nothing. The number of entries given a hook.
struct EventHooks {
    EventHook start = nullptr;
    EventHook frame = nullptr;
    EventParamHook param = nullptr;
    EventHook end = nullptr;
};
int RegisterEventHooks(int kind, int room, int number, const EventHooks& hooks);
// Every hook equal to one given is set back to null.
void UnregisterEventHooks(const EventHooks& hooks);
