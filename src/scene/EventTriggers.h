#pragma once
// Event trigger areas of the loaded rooms ("eva" members): a 16-byte
// header {4 bytes, u16 trigger count, 10 bytes} and 96-byte trigger records,
// each naming a trigger volume and a list of 64-byte commands that play
// cut-scene events. Tested once per scene frame; a trigger that fires is
// marked in the room pack's bytes and runs its commands on a scenario task.
// The room entries are those of the room data table (seven rooms, three
// area slots).

#include <cstddef>
#include <cstdint>

class cObj;

namespace EventTriggers {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kRecordSize = 96;
constexpr std::size_t kCommandSize = 64;
constexpr std::uint32_t kDisabled = 0x80000000;
constexpr std::uint32_t kFired = 0x8000;
constexpr std::uint32_t kWaitBattle = 0x80000000;

enum eRecordField : std::size_t { kNumber = 0, kId = 2, kFlags = 4, kVolume = 8, kCommands = 12, kCommandCount = 16,
                                  kKind = 17, kObjectRoom = 64, kObjectId = 68, kObjectEntry = 72, kAnswerKey = 76 };
enum eCommandField : std::size_t { kCommandKind = 0, kEventNumber = 4, kCommandFlags = 8, kControlFlags = 16 };
enum eCommandKind : std::uint32_t { kEvent0 = 0, kEvent1 = 1, kSoftEvent = 2 };

// Rows of the condition table (-1 = none), ended by room -1.
struct cCondition {
    std::int32_t room;
    std::int32_t id;
    std::int32_t required;
    std::int32_t excluded;
    std::int32_t setWhenFired;
};
// Rows of the object answer table, ended by object -1.
using AnswerFn = int (*)(const cObj* object);
struct cAnswer {
    std::int32_t object;
    std::int8_t key;
    AnswerFn answer;
};

void Reset();
// The room's file into the room data table; 1 when it got a set.
int AddRoom(int room, void* file, std::size_t size);
void RemoveRoom(int room);
// Every set in use: the first trigger that fires starts its task.
void Update();

// The record of the number in the room's set (-1: the current area room),
// or null.
std::uint8_t* FindByNumber(int number, int room);
void EnableInRoom(int id, int room);
void DisableInRoom(int id, int room);
int CanFire(int room, const std::uint8_t* record);

const cCondition* FindCondition(int room, int id);
// Tests: other tables (null: the built-in ones).
void SetTables(const cCondition* conditions, const cAnswer* answers);

} // namespace EventTriggers
