/*
 * Starts scripted events when the player stands inside one of a room's trigger volumes. AddRoom
 * stores a room's trigger file, and each Update checks that file, walks its records and starts at
 * most one task per room slot; the task marks its record as fired and runs the commands in order.
 * The fired and disabled bits are written into the loaded file itself, so they last only as long
 * as those bytes. Script control ties the parts together: while it is held, CanFire turns down
 * every record in every room.
 */
#include "scene/EventTriggers.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSet.h"
#include "obj/RoomDataTable.h"
#include "obj/cObj.h"
#include "state/GameProgress.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/ScenarioManager.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneManager.h"

namespace EventTriggers {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;

constexpr std::uint32_t kScriptControl = 0x80000000;
constexpr std::uint32_t kEventOtherPlaying = 0x400000;
constexpr std::uint32_t kEventZeroPlaying = 0x40000000;

// FindCondition stops at the row whose room is -1, so that row must stay last. A trigger without a
// row here has no progress condition.
constexpr cCondition kConditions[] = {
    {0x3, 0, -1, -1, -1},
    {0x1c0, 0, -1, -1, -1},
    {0x110, 6, 0x125, 0x127, 0x127},
    {-1, 0, -1, -1, -1},
};

// bm0022 answers while it stands in action (0, 0, 3).
int Bm0022Answer(const cObj* o) { return o->mode == 0 && o->action == 0 && o->step == 3 ? 1 : 0; }
constexpr cAnswer kAnswers[] = {{0xc0022, 0, Bm0022Answer}, {-1, 0, nullptr}};

const cCondition* gConditions = kConditions;
const cAnswer* gAnswers = kAnswers;

bool ScriptControl() { return GameFlags::Test(2, kScriptControl); }
int RoomOf(int room) { return room == -1 ? SceneManager::GetRoomId() : room; }

// A room's records, every one (and its volume offset) inside the file.
struct cView {
    std::uint8_t* file = nullptr;
    std::size_t size = 0;
    int count = 0;
    std::uint8_t* Record(int i) const { return file + kHeaderSize + std::size_t(i) * kRecordSize; }
};

cView Check(void* file, std::size_t size)
{
    if (file == nullptr || size < kHeaderSize)
        return {};
    auto* p = static_cast<std::uint8_t*>(file);
    const std::size_t count = LE16(p + 4);
    // Dividing the space after the header keeps a large count from overflowing a product. A count
    // that does not fit gives an empty view, so the room then has no triggers at all instead of a
    // shortened list.
    if ((size - kHeaderSize) / kRecordSize < count)
        return {};
    return cView{p, size, static_cast<int>(count)};
}

cView ViewOf(int room)
{
    const RoomDataTable::cRoom r = EvaTable().FindRoom(RoomOf(room));
    // An unknown room gives a view with count 0, so the callers' loops simply do not run.
    return r.room != RoomDataTable::kNone ? Check(r.file, r.size) : cView{};
}

void StoreFlags(std::uint8_t* record, std::uint32_t f)
{
    // Low byte first, to match LE32, and bytewise so that the record needs no alignment.
    for (int b = 0; b < 4; ++b)
        record[kFlags + b] = static_cast<std::uint8_t>(f >> (8 * b));
}

// The commands of a record, or null when they do not lie in the file.
const std::uint8_t* Commands(const cView& v, const std::uint8_t* record)
{
    const std::size_t at = LE32(record + kCommands), n = record[kCommandCount];
    return ByteLoad::InRange(at, n * kCommandSize, v.size) ? v.file + at : nullptr;
}

// The set's current trigger, for its task.
struct cRunning {
    int room = -1;
    std::uint8_t* record = nullptr;
    const std::uint8_t* commands = nullptr;
    int count = 0;
};
// One entry per room slot. The pointers lead into the room's file, so its bytes must stay in place
// while the slot's task runs.
cRunning gRunning[RoomDataTable::kRooms];

void RunCommand(const std::uint8_t* c)
{
    const std::uint32_t kind = LE32(c + kCommandKind);
    const int number = static_cast<std::int32_t>(LE32(c + kEventNumber));
    const std::uint32_t control = LE32(c + kControlFlags);
    if ((LE32(c + kCommandFlags) & kWaitBattle) != 0)
        ScenarioManager::WaitBattleEnd();
    // StartTrigger may already have taken control for the first command. Control is given back
    // after each event, so a second event in the same trigger may have to ask for it again.
    if ((kind == kEvent0 || kind == kEvent1) && !ScriptControl())
        ScenarioManager::BeginScriptControlWhenReady(control);
    if (kind == kEvent1)
        ScenarioManager::StartEvent(1, number);
    else if (kind == kEvent0)
        ScenarioManager::StartEvent(0, number);
    else if (kind == kSoftEvent)
        ScenarioManager::StartSoftEvent(1, number);
    // Soft events are not waited for; the next command follows at once.
    if (kind != kEvent0 && kind != kEvent1)
        return;
    const std::uint32_t playing = kind == kEvent1 ? kEventOtherPlaying : kEventZeroPlaying;
    while (GameFlags::Test(2, playing))
        ScenarioManager::Wait(1);
    ScenarioManager::EndScriptControl(static_cast<int>(control));
}

void RunTrigger(void* argument)
{
    // Copied because StartTrigger reuses the slot's entry for the room's next trigger, which can
    // start while this task still waits.
    const cRunning run = *static_cast<const cRunning*>(argument);
    // Marked before the first command, since commands may wait for many frames and CanFire must
    // refuse the record meanwhile.
    StoreFlags(run.record, LE32(run.record + kFlags) | kFired);
    const cCondition* c = FindCondition(run.room, LE16(run.record + kId));
    if (c != nullptr && c->setWhenFired != -1)
        SetProgressFlag(c->setWhenFired);
    for (int i = 0; i < run.count && run.commands != nullptr; ++i)
        RunCommand(run.commands + std::size_t(i) * kCommandSize);
    ScenarioManager::ExitTask();
}

bool PlayerInside(const cView& v, const std::uint8_t* record)
{
    if (RoomPlayer().canTrigger() == 0)
        return false;
    // The volume test gets only the bytes left in the file: with size 0x400, offset 0x3c0 leaves
    // 0x40, and offset 0x400 gives a null volume of size 0.
    const std::uint32_t at = LE32(record + kVolume);
    const void* volume = at < v.size ? v.file + at : nullptr;
    const std::size_t size = volume != nullptr ? v.size - at : 0;
    D3DXVECTOR3 points[2];
    RoomPlayer().triggerPoints(points);
    return TriggerVolume::ContainsPoint(volume, size, points[0]) != 0 ||
           TriggerVolume::ContainsPoint(volume, size, points[1]) != 0;
}

bool ObjectAnswers(const std::uint8_t* record)
{
    const std::int32_t id = static_cast<std::int32_t>(LE32(record + kObjectId));
    const cObj* o = ObjSetFindObj(static_cast<std::uint32_t>(id), static_cast<std::int32_t>(LE32(record + kObjectEntry)),
                                  static_cast<std::int32_t>(LE32(record + kObjectRoom)));
    if (o == nullptr)
        return false;
    const std::int8_t key = static_cast<std::int8_t>(record[kAnswerKey]);
    // The first row matching both object and key decides, even when its answer is no. The key is a
    // signed byte, so 0xff in the file matches -1.
    for (const cAnswer* a = gAnswers; a->object != -1; ++a)
        if (a->object == id && a->key == key)
            return a->answer != nullptr && a->answer(o) != 0;
    return false;
}

bool Fires(const cView& v, const std::uint8_t* record)
{
    // Kind 0 needs only the player inside the volume, kind 1 also the object's answer; a higher
    // kind does not fire.
    const std::uint8_t kind = record[kKind];
    if (kind > 1 || !PlayerInside(v, record))
        return false;
    return kind == 0 || ObjectAnswers(record);
}

void StartTrigger(int slot, int room, const cView& v, std::uint8_t* record)
{
    cRunning& run = gRunning[slot];
    run = cRunning{room, record, Commands(v, record), record[kCommandCount]};
    if (run.commands == nullptr) {
        HwDebugPrint("EventTriggers: room %03x trigger %d: commands past the file's end\n", room,
                     static_cast<std::int16_t>(LE16(record + kNumber)));
        // The task still starts with no commands, so the record is marked as fired and this
        // message does not come back on every Update.
        run.count = 0;
    }
    // Taken here and not in the task, so that control is requested before the task gets its turn.
    // A trigger that opens with a soft event leaves the player in control.
    if (run.count > 0 && LE32(run.commands + kCommandKind) != kSoftEvent)
        ScenarioManager::BeginScriptControl(LE32(run.commands + kControlFlags));
    if (ScenarioManager::StartTask(RunTrigger, &run, 0, -1) == 0) {
        HwDebugPrint("EventTriggers: no task for room %03x\n", room);
        // Without a task nothing would give control back. The record is not marked as fired, so a
        // later Update can try it again.
        if (ScriptControl())
            ScenarioManager::EndScriptControl(0);
    }
}

void SetDisabled(int id, int room, bool disabled)
{
    const cView v = ViewOf(room);
    // Several records may share an id, and all of them are changed. Only the disabled bit moves:
    // enabling a trigger that has fired does not arm it again.
    for (int i = 0; i < v.count; ++i) {
        std::uint8_t* r = v.Record(i);
        if (LE16(r + kId) != id)
            continue;
        const std::uint32_t f = LE32(r + kFlags);
        StoreFlags(r, disabled ? f | kDisabled : f & ~kDisabled);
    }
}

} // namespace

void Reset()
{
    EvaTable().Reset();
    for (cRunning& r : gRunning)
        r = cRunning{};
}

int AddRoom(int room, void* file, std::size_t size)
{
    // A malformed file is reported but still stored; Check then yields no records from it. A null
    // file is passed on without a message.
    if (file != nullptr && Check(file, size).file == nullptr)
        HwDebugPrint("EventTriggers: room %03x: triggers past the file's end\n", room);
    return EvaTable().StoreRoom(room, file, size);
}

void RemoveRoom(int room)
{
    EvaTable().ReleaseRoom(room);
}

const cCondition* FindCondition(int room, int id)
{
    for (const cCondition* c = gConditions; c->room != -1; ++c)
        if (c->room == room && c->id == id)
            return c;
    return nullptr;
}

int CanFire(int room, const std::uint8_t* record)
{
    // The cheap tests on the record come before the condition lookup and the progress flags.
    if (record == nullptr || ScriptControl() || (LE32(record + kFlags) & (kDisabled | kFired)) != 0)
        return 0;
    const cCondition* c = FindCondition(room, LE16(record + kId));
    return c != nullptr ? ProgressFlagsAllow(c->required, c->excluded) : 1;
}

void Update()
{
    for (int s = 0; s < RoomDataTable::kRooms; ++s) {
        const RoomDataTable::cRoom r = EvaTable().GetRoom(s);
        if (r.room == RoomDataTable::kNone)
            continue;
        const cView v = Check(r.file, r.size);
        for (int i = 0; i < v.count; ++i) {
            std::uint8_t* record = v.Record(i);
            if (CanFire(r.room, record) == 0 || !Fires(v, record))
                continue;
            StartTrigger(s, r.room, v, record);
            // Where volumes overlap, the earlier record in the file wins; the others can have
            // their turn in a later Update.
            break;
        }
    }
}

std::uint8_t* FindByNumber(int number, int room)
{
    const cView v = ViewOf(room);
    // Compared as a signed 16-bit value, so 0xffff in the file is found as -1. The first match is
    // returned.
    for (int i = 0; i < v.count; ++i)
        if (static_cast<std::int16_t>(LE16(v.Record(i) + kNumber)) == number)
            return v.Record(i);
    return nullptr;
}

void EnableInRoom(int id, int room)
{
    SetDisabled(id, room, false);
}

void DisableInRoom(int id, int room)
{
    SetDisabled(id, room, true);
}

void SetTables(const cCondition* conditions, const cAnswer* answers)
{
    // Null brings the built-in table back. Only the pointers are kept, so a caller's tables must
    // outlive their use and end with a -1 row.
    gConditions = conditions != nullptr ? conditions : kConditions;
    gAnswers = answers != nullptr ? answers : kAnswers;
}

} // namespace EventTriggers
