/*
 * Offers room messages at trigger areas and shows them. Update tests the player's two trigger
 * points against the areas of the registered rooms and requests an action prompt; its callback,
 * Accept, takes script control and starts RunMessageTask. The task reads the slot's current area,
 * shows the text, may start an event, waits for a close and then undoes what it set. The state
 * word, the cooldown, the current areas and the shown text are shared by the prompt, the task and
 * callers that ask by key. A room must be registered first, since that finds its member and
 * allocates its trigger frames.
 */
#include "scene/MessageAreaManager.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputPoll.h"
#include "hw/memory/HwHeap.h"
#include "obj/RoomContext.h"
#include "state/GameProgress.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/ScenarioManager.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"

namespace MessageAreaManager {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;

constexpr std::uint32_t kScriptControl = 0x80000000;
constexpr std::uint32_t kEventOtherPlaying = 0x400000;
constexpr std::uint32_t kPromptShown = 0x10;
constexpr std::uint32_t kAreaShown = 0x20;
constexpr std::uint32_t kAlternateShown = 0x4000000;
constexpr int kSuppressionWord = 10;
constexpr std::uint32_t kSuppression = 0x80000000;

// The ending row alone, so FindConditionList can walk the table without a null test.
constexpr cRoomConditions kNoConditions[] = {{-1, nullptr}};
const cRoomConditions* gConditions = kNoConditions;

// Answers kNoMessages for each room, so the task plays no sound and shows no text until SetTables
// gives another lookup.
int NoMessageFile(int) { return kNoMessages; }
MessageBaseLookup gMessageBase = NoMessageFile;

std::uint32_t gState = 0;
int gCooldown = kCooldownFrames;
// Area index per table slot. The initializer spells out four values; a further slot would start at
// 0, which is a valid area, and not at -1.
int gCurrent[MsaTable::kEntries] = {-1, -1, -1, -1};
cShown gShown;

// A slot's areas, every record inside the member.
struct cView {
    // Borrowed from the table entry. A default view has count 0, so loops over it do nothing.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    int count = 0;
    TriggerFrame* frames = nullptr; // two per area: A, B
    int room = -1;
    // No range check: i must be below count. Area 2 starts at 16 + 2 * 96 = 208.
    const std::uint8_t* Area(int i) const { return data + kHeaderSize + std::size_t(i) * kAreaSize; }
};

// Gives 0 for a missing or too short member and -1 when the header claims more areas than fit. A
// member of 208 bytes has room for (208 - 16) / 96 = 2 areas, so a count of 2 passes and 3 gives
// -1.
int CountOf(const void* data, std::size_t size)
{
    if (data == nullptr || size < kHeaderSize)
        return 0;
    const std::size_t count = LE16(static_cast<const std::uint8_t*>(data) + 4);
    return (size - kHeaderSize) / kAreaSize >= count ? static_cast<int>(count) : -1;
}

// An empty view stands for a free slot, a bad count and missing trigger frames alike, so callers
// need no separate tests for these.
cView ViewOf(const MsaTable::cEntry& e)
{
    const int count = CountOf(e.data, e.size);
    if (e.room == MsaTable::kNone || count <= 0 || e.buffer == nullptr)
        return {};
    return cView{static_cast<const std::uint8_t*>(e.data), e.size, count, static_cast<TriggerFrame*>(e.buffer), e.room};
}

int SlotOf(int room)
{
    // Room -1 means the scene manager's current room.
    room = room == -1 ? SceneManager::GetRoomId() : room;
    for (int s = 0; s < MsaTable::kEntries; ++s) {
        const MsaTable::cEntry e = RoomMsaTable().Get(s);
        if (e.room != MsaTable::kNone && e.room == room)
            return s;
    }
    return -1;
}

// The size runs from the offset to the member's end, as a bound for reading, not the volume's own
// length. An offset at or past the end gives null and 0.
void Volume(const cView& v, std::uint32_t at, const void** volume, std::size_t* size)
{
    *volume = at < v.size ? v.data + at : nullptr;
    *size = *volume != nullptr ? v.size - at : 0;
}

bool Inside(const cView& v, int i, const D3DXVECTOR3& p)
{
    const void* volume = nullptr;
    std::size_t size = 0;
    Volume(v, LE32(v.Area(i) + kVolumeA), &volume, &size);
    // Frames are interleaved: area i has A at 2 * i and B at 2 * i + 1, so area 3 uses frames 6
    // and 7.
    TriggerFrame& f = v.frames[2 * i];
    // A frame bound to an object tests the point against the attached volume; otherwise the
    // member's volume is used without a frame.
    return (f.object != nullptr ? TriggerVolume::ContainsPointAttached(volume, size, p, f)
                                : TriggerVolume::ContainsPoint(volume, size, p)) != 0;
}

bool ConditionHolds(int room, const std::uint8_t* area)
{
    return ConditionAllows(FindRoomCondition(room, LE16(area + kConditionKey))) != 0;
}

bool Allowed(int room, const std::uint8_t* area)
{
    const std::uint32_t flags = LE32(area + kFlags);
    if ((flags & kDisabled) != 0)
        return false;
    // The global suppression bit hides each area that does not carry kIgnoreSuppression.
    if (GameFlags::Test(kSuppressionWord, kSuppression) && (flags & kIgnoreSuppression) == 0)
        return false;
    return ConditionHolds(room, area);
}

bool IsConfirmPressed() { return (gPadCombined.pressed & Hw::kPadA) != 0; }

// Sets open to 1, which the task's wait loop polls; CloseShown from elsewhere therefore ends the
// message.
void ShowMessage(std::uint32_t message, int alternate)
{
    gShown = cShown{message, alternate, 1};
}

// Runs one message from start to end as a scenario task. The argument is the slot number carried
// in the pointer, not an address. Area data is read through a view taken once at the start, so the
// room's member has to stay loaded while the task runs.
void RunMessageTask(void* argument)
{
    const int slot = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    const MsaTable::cEntry e = RoomMsaTable().Get(slot);
    const cView v = ViewOf(e);
    const int current = gCurrent[slot];
    // The slot can be empty or its current area -1 by the time the task runs. The state set when
    // the task was requested is undone here, because the normal ending below is not reached.
    if (v.data == nullptr || current < 0 || current >= v.count) {
        ClearBusy();
        ScenarioManager::EndScriptControl(0);
        GameFlags::ClearBits(2, kPromptShown);
        ScenarioManager::ExitTask();
        return;
    }
    const std::uint8_t* area = v.Area(current);
    const cCondition* c = FindRoomCondition(v.room, LE16(area + kConditionKey));
    const std::uint32_t flags = LE32(area + kFlags);
    // kNoCameraSave wins over kSaveCamera. The result is kept so that RestoreView runs exactly
    // when SaveView did.
    const bool saveCamera = (flags & kSaveCamera) != 0 && (flags & kNoCameraSave) == 0;
    if (saveCamera)
        CameraManager::MainCamera().SaveView();
    if ((flags & kShowFlag) != 0)
        GameFlags::SetBits(2, kAreaShown);
    // The seen flag is set before the text appears, so it counts even when the message is closed
    // at once. -1 means no flag.
    if (c != nullptr && c->seen != -1)
        SetProgressFlag(c->seen);
    if ((flags & kAlternate) != 0)
        GameFlags::SetBits(2, kAlternateShown);
    // Without a message file both the sound and the text are left out, and the wait loop then has
    // to end on another condition.
    const int base = GetRoomMessageBase(v.room);
    if (base != kNoMessages) {
        SoundPlaySe("core", kSound);
        ShowMessage(static_cast<std::uint32_t>(base) + LE32(area + kMessage), (flags & kAlternate) != 0 ? 1 : 0);
    }
    const std::int32_t script = static_cast<std::int32_t>(LE32(area + kEventScript));
    // An alternate area never starts its script, even with a script number in the record.
    const bool scripted = script != -1 && (flags & kAlternate) == 0;
    if (scripted)
        ScenarioManager::StartEvent(1, script);
    // The script has ended once its event no longer plays after a frame.
    for (int frames = 0;; ++frames) {
        // While this bit is set no exit is looked at, so neither a confirm press nor a close
        // request ends the wait.
        if (!GameFlags::Test(2, kEventOtherPlaying)) {
            // gShown.open counts only when this task showed a text; otherwise a value of 0 left
            // from before would end the loop at once. A script gets one Wait before the clear bit
            // is taken as its end.
            if ((base != kNoMessages && gShown.open == 0) || (gState & kCloseRequest) != 0 || IsConfirmPressed() ||
                (scripted && frames > 0))
                break;
        }
        ScenarioManager::Wait(1);
    }
    CloseShown();
    ClearBusy();
    // With kKeepControl the script control taken at the start stays held after the task has ended.
    if ((flags & kKeepControl) == 0)
        ScenarioManager::EndScriptControl(0);
    if (saveCamera)
        CameraManager::MainCamera().RestoreView();
    if ((flags & kShowFlag) != 0)
        GameFlags::ClearBits(2, kAreaShown);
    GameFlags::ClearBits(2, kPromptShown | kAlternateShown);
    ScenarioManager::ExitTask();
}

void StartMessageTask(int slot)
{
    // Reloads the count. ClearBusy leaves the cooldown bit set, so new prompts stay blocked until
    // TickCooldown has counted it down.
    gCooldown = kCooldownFrames;
    if (ScenarioManager::StartTask(RunMessageTask, reinterpret_cast<void*>(static_cast<std::intptr_t>(slot)), 0, -1) ==
        0) {
        // No task will run to give control back, so busy and script control are undone here.
        HwDebugPrint("MessageAreaManager: no task for the message\n");
        ClearBusy();
        ScenarioManager::EndScriptControl(0);
    }
}

// Callback of the action prompt; the slot is the value Update passed to Request, and the area is
// taken from gCurrent by the task.
void Accept(std::uint32_t slot)
{
    ScenarioManager::BeginScriptControl(kControl);
    // 0xB is kRunning | kCooldown (0x3 | 0x8); kBusy (0x2) is part of kRunning and so is set too.
    gState |= 0xB;
    GameFlags::SetBits(2, kPromptShown);
    StartMessageTask(static_cast<int>(slot));
}

// Shared by the four attach and detach calls. The field picks which key is compared and frame
// picks volume A (0) or B (1). Every area with the key is changed, not just the first; an
// unregistered room or unknown key changes nothing.
void Bind(int key, std::size_t field, int frame, const cHitOwner* object, int bone, int room)
{
    const int s = SlotOf(room);
    if (s < 0)
        return;
    const cView v = ViewOf(RoomMsaTable().Get(s));
    for (int i = 0; i < v.count; ++i) {
        // The stored key is read as signed 16 bits, so 0xFFFF in the record equals a key of -1.
        if (static_cast<std::int16_t>(LE16(v.Area(i) + field)) != key)
            continue;
        TriggerFrame& f = v.frames[2 * i + frame];
        // A null object means detach: the frame goes back to its initial state.
        if (object == nullptr) {
            f.Init();
            continue;
        }
        const void* volume = nullptr;
        std::size_t size = 0;
        Volume(v, LE32(v.Area(i) + (frame == 0 ? kVolumeA : kVolumeB)), &volume, &size);
        f.Attach(volume, size, object, bone);
    }
}

} // namespace

void Init()
{
    RoomMsaTable().Reset();
    gState = 0;
    gCooldown = kCooldownFrames;
    for (int& c : gCurrent)
        c = -1;
    gShown = cShown{};
}

void RegisterRoom(const cRoomContext& room)
{
    RoomMsaTable().StartRoom(room, "msa");
    // A room without an "msa" member gets no entry and is left alone, with the state word
    // untouched.
    const MsaTable::cEntry e = RoomMsaTable().Find(room.roomId);
    if (e.room == MsaTable::kNone)
        return;
    const int count = CountOf(e.data, e.size);
    if (count < 0)
        HwDebugPrint("MessageAreaManager: room %03x: areas past the member's end\n", room.roomId);
    if (count > 0) {
        // Two frames per area, A and B. If the allocation fails, null is stored and ViewOf treats
        // the room as having no areas.
        TriggerFrame* frames = TriggerFrame::AllocArray(2 * std::size_t(count));
        if (frames == nullptr)
            HwDebugPrint("MessageAreaManager: room %03x: no memory for %d areas\n", room.roomId, count);
        RoomMsaTable().SetBuffer(room.roomId, frames);
    }
    const int s = SlotOf(room.roomId);
    if (s >= 0)
        gCurrent[s] = -1;
    // gState is shared by all slots, so such a start drops the busy, close and cooldown bits of
    // other rooms as well.
    if ((room.startFlags & 1) != 0) {
        gState = 0;
        GameFlags::ClearBits(2, kAreaShown);
    }
}

void ReleaseRoom(int room)
{
    RoomMsaTable().ReleaseRoom(room);
}

void Update()
{
    // The cooldown does not count either while script control is on or the player is absent.
    if (GameFlags::Test(2, kScriptControl) || RoomPlayer().present() == 0)
        return;
    TickCooldown();
    D3DXVECTOR3 points[2];
    RoomPlayer().triggerPoints(points);
    for (int s = 0; s < MsaTable::kEntries; ++s) {
        const cView v = ViewOf(RoomMsaTable().Get(s));
        for (int i = 0; i < v.count; ++i) {
            // Has to come before Inside, which reads the frame's object to choose its test.
            v.frames[2 * i].CheckOwner();
            const std::uint8_t* area = v.Area(i);
            // Both trigger points must lie in the volume; one alone gives no prompt.
            if (!Allowed(v.room, area) || !Inside(v, i, points[0]) || !Inside(v, i, points[1]))
                continue;
            if (RoomPlayer().isGrounded() == 0 || (gState & kCooldown) != 0 ||
                RoomPlayer().canStartInteraction(kInteraction) == 0)
                continue;
            // Stored when the prompt is requested, not when it is accepted, because the callback
            // gets just the slot number. The first fitting area of a slot wins, while the other
            // slots may still make their own request.
            gCurrent[s] = i;
            gActionPromptManager.Request(1, kPrompt, 1, Accept, static_cast<std::uint32_t>(s));
            break;
        }
    }
}

// Skips the disabled flag, the suppression, the condition row and the player's position. With
// duplicate keys only the first area is shown.
void ShowByKey(int keyA, std::uint32_t controlFlags, int room)
{
    const int s = SlotOf(room);
    if (s < 0)
        return;
    const cView v = ViewOf(RoomMsaTable().Get(s));
    for (int i = 0; i < v.count; ++i) {
        if (static_cast<std::int16_t>(LE16(v.Area(i) + kKeyA)) != keyA)
            continue;
        gCurrent[s] = i;
        ScenarioManager::BeginScriptControl(controlFlags | kControl);
        gState |= 0xB;
        StartMessageTask(s);
        return;
    }
}

void AttachA(int keyA, const cHitOwner* object, int bone, int room)
{
    Bind(keyA, kKeyA, 0, object, bone, room);
}

void AttachB(int keyB, const cHitOwner* object, int bone, int room)
{
    Bind(keyB, kKeyB, 1, object, bone, room);
}

void DetachA(int keyA, int room)
{
    Bind(keyA, kKeyA, 0, nullptr, -1, room);
}

void DetachB(int keyB, int room)
{
    Bind(keyB, kKeyB, 1, nullptr, -1, room);
}

// Looks at the cooldown alone: state 0x3 answers 1 here and 1 in IsBusy as well.
int IsIdle() { return (gState & kCooldown) == 0 ? 1 : 0; }
int IsBusy() { return (gState & kBusy) != 0 ? 1 : 0; }
int IsClosing() { return (gState & kCloseRequest) != 0 ? 1 : 0; }
void RequestClose() { gState |= kCloseRequest; }
// Enters the same state as an accepted prompt but starts no task, so the caller has to end it with
// ClearBusy.
void StartBusy()
{
    gState |= 0xB;
    gCooldown = kCooldownFrames;
}
// Clears running, busy and close request but keeps the cooldown: 0xF becomes 0x8.
void ClearBusy() { gState &= ~0x7u; }
std::uint32_t GetState() { return gState; }

// Once the bit is set it takes kCooldownFrames calls to clear it. The count is reloaded where a
// message or StartBusy begins, not here.
void TickCooldown()
{
    if ((gState & kCooldown) == 0)
        return;
    if (--gCooldown <= 0)
        gState &= ~kCooldown;
}

int CurrentArea(int slot)
{
    return slot >= 0 && slot < MsaTable::kEntries ? gCurrent[slot] : -1;
}

// The table must end with room -1; with duplicate rooms the first row is used.
const cCondition* FindConditionList(int room)
{
    for (const cRoomConditions* r = gConditions; r->room != -1; ++r)
        if (r->room == room)
            return r->list;
    return nullptr;
}

const cCondition* FindCondition(const cCondition* list, int key)
{
    // 0xFFFF ends the list, so a row cannot use it as its key.
    for (const cCondition* c = list; c != nullptr && c->key != 0xFFFF; ++c)
        if (c->key == key)
            return c;
    return nullptr;
}

const cCondition* FindRoomCondition(int room, int key)
{
    return FindCondition(FindConditionList(room), key);
}

int ConditionAllows(const cCondition* c)
{
    if (c == nullptr)
        return 1;
    // The callback runs only after the progress flags have passed.
    return ProgressFlagsAllow(c->mustBeSet, c->mustBeClear) != 0 && (c->callback == nullptr || c->callback() != 0) ? 1
                                                                                                                 : 0;
}

int GetRoomMessageBase(int room)
{
    return gMessageBase(room);
}

// The table pointer is kept, not copied, so the rows must outlive their use. Null restores the
// defaults.
void SetTables(const cRoomConditions* conditions, MessageBaseLookup messageBase)
{
    gConditions = conditions != nullptr ? conditions : kNoConditions;
    gMessageBase = messageBase != nullptr ? messageBase : NoMessageFile;
}

void SetConditions(const cRoomConditions* conditions)
{
    gConditions = conditions != nullptr ? conditions : kNoConditions;
}

const cShown& Shown()
{
    return gShown;
}

void CloseShown()
{
    gShown.open = 0;
}

} // namespace MessageAreaManager
