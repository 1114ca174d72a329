/*
 * Tests the player's centre against the exit volumes of the loaded rooms and, when an exit fires,
 * takes the player to its target behind a screen cover. Attach puts a room's bytes in the table,
 * and readers build a fresh checked view of them on each call. CheckExits leads to FireExit, which
 * takes script control, copies the record into gTask and starts RunExitTask; that task warps the
 * player, messages the room and gives control back. Marker poses serve both exits and checkpoints.
 */
#include "scene/RoomAreaData.h"

#include "file/archive/ByteLoad.h"
#include "hit/TriggerVolume.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjSet.h"
#include "obj/RoomDataTable.h"
#include "obj/cGameObj.h"
#include "scene/Checkpoint.h"
#include "scene/CheckpointPoint.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/ScenarioManager.h"
#include "state/ScenarioPointTest.h"
#include "scene/SceneHudCalls.h"
#include "scene/SceneManager.h"
#include "sound/SoundApi.h"

#include <cstdio>
#include <cstring>

namespace RoomAreaData {

namespace {

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

constexpr std::uint32_t kScriptControl = 0x80000000;
constexpr std::uint32_t kExitControl = 0x40000000;

// The rooms whose exits follow progress flags; their rows come with the
// rooms' data.
constexpr cEnableRow kNoEnable[] = {{-1, -1, -1}};
constexpr cTargetRow kNoTargets[] = {{-1, -1, -1, -1}};
// Each list holds just its end row, so with this table KeyAllowed lets every key through and
// GetExitTarget returns the target in the record.
constexpr cRoomRules kRules[] = {
    {0x120, kNoEnable, kNoTargets}, {0x140, kNoEnable, kNoTargets}, {0x150, kNoEnable, kNoTargets},
    {0x200, kNoEnable, kNoTargets}, {0x210, kNoEnable, kNoTargets}, {0x300, kNoEnable, kNoTargets},
    {0x310, kNoEnable, kNoTargets}, {0x320, kNoEnable, kNoTargets}, {0x400, kNoEnable, kNoTargets},
    {0x520, kNoEnable, kNoTargets}, {-1, nullptr, nullptr},
};
const cRoomRules* gRules = kRules;

cFired gFired;

int RoomOf(int room) { return room == -1 ? SceneManager::GetRoomId() : room; }

// An unknown room or a null file gives an empty view, whose zero counts make the callers' loops
// and range checks find nothing.
cView ViewOf(int room)
{
    const RoomDataTable::cRoom r = DeaTable().FindRoom(room);
    if (r.room == RoomDataTable::kNone || r.file == nullptr)
        return {};
    return Check(r.file, r.size, -2);
}

bool RowAllows(std::int32_t required, std::int32_t forbidden) { return ProgressFlagsAllow(required, forbidden) != 0; }

// When ids repeat, the first record wins. The pointer goes into the room's own bytes.
const std::uint8_t* FindMarker(const cView& v, int marker)
{
    for (int i = 0; i < v.markers; ++i)
        if (LE16(v.Marker(i) + kMarkerId) == marker)
            return v.Marker(i);
    return nullptr;
}

D3DXVECTOR4 Vec4(const std::uint8_t* p) { return {LEF32(p), LEF32(p + 4), LEF32(p + 8), LEF32(p + 12)}; }

D3DXMATRIX Matrix(const std::uint8_t* p)
{
    D3DXMATRIX m;
    // Fills the matrix row by row from _11 on: float 12, at byte 48, lands in _41.
    for (int i = 0; i < 16; ++i)
        (&m._11)[i] = LEF32(p + 4 * i);
    return m;
}

// Unattached: the record's position and its angles' matrix. Attached: the
// bone matrix times the local matrix.
int GetMarkerTransform(const std::uint8_t* m, cPose* out)
{
    cPose pose;
    pose.direction = D3DXVECTOR4(0, LEF32(m + kMarkerYaw), 0, 1);
    const std::int32_t attach = static_cast<std::int32_t>(LE32(m + kMarkerAttachId));
    if (attach == -1) {
        pose.position = Vec4(m + kMarkerPosition);
        const D3DXVECTOR4 e = Vec4(m + kMarkerEuler);
        MatrixRotationEuler(&pose.matrix, D3DXVECTOR3(e.x, e.y, e.z), EULER_ZYX);
    } else {
        auto* object = dynamic_cast<cGameObj*>(ObjSetFindObj(
            static_cast<std::uint32_t>(attach), static_cast<std::int32_t>(LE32(m + kMarkerAttachEntry)), -2));
        // Read as signed, so 0xFFFF becomes bone -1.
        const int bone = static_cast<std::int16_t>(LE16(m + kMarkerAttachBone));
        const D3DXMATRIX* b = object != nullptr ? object->hitOwner.GetBoneMatrix(bone) : nullptr;
        // An attached marker has no pose while its object or bone is missing; out is left as it
        // was.
        if (b == nullptr)
            return 0;
        D3DXMATRIX world;
        const D3DXMATRIX local = Matrix(m + kMarkerLocal);
        D3DXMatrixMultiply(&world, &local, b);
        pose.position = D3DXVECTOR4(world._41, world._42, world._43, 1.0f);
        D3DXVECTOR3 e;
        MatrixToEuler(&e, world, EULER_ZYX);
        // Goes through Euler angles so that the matrix is made the same way as for an unattached
        // marker, without world's translation row.
        MatrixRotationEuler(&pose.matrix, e, EULER_ZYX);
    }
    // A null out asks only whether the marker resolves.
    if (out != nullptr)
        *out = pose;
    return 1;
}

int ExitTarget(int room, const std::uint8_t* exit, cPose* out)
{
    // Checkpoint exits bypass the markers and always report a target; out must not be null here,
    // unlike in GetMarkerTransform.
    if ((LE32(exit + kExitFlags) & kExitToCheckpoint) != 0) {
        cGameProgress::GetRespawnPoint(&out->position, &out->direction, &out->matrix);
        return 1;
    }
    const cView v = ViewOf(room);
    const std::uint8_t* m = FindMarker(v, GetExitTarget(room, exit));
    return m != nullptr ? GetMarkerTransform(m, out) : 0;
}

// The exit that fired, copied: the task outlives nothing of the room's,
// but the room's bytes are read again only through its entry.
struct cExitTask {
    int room = -1;
    std::uint8_t record[kExitSize] = {};
};
cExitTask gTask;

// The exit's screen cover, its cue unless quiet; waits in the task until
// the cover has closed. Null when the cover could not be made.
cHudWork* BlackOutAndWait(int exitId, bool sound)
{
    cHudWork* cover = SceneHud::CreateWork(kCoverElement, kCoverLayer);
    HwDebugPrint("[RoomAreaData] exit %d: cover %u %s\n", exitId, kCoverElement,
                 cover != nullptr ? "shown" : "not made");
    if (sound)
        SoundPlaySe("core", kCoverSound);
    while (cover != nullptr && SceneHud::PartDone(cover, kCoverPart) == 0)
        ScenarioManager::Wait(1);
    return cover;
}

// Uncovers the screen; the fall's damage and gauge first unless quiet.
void BlackIn(cHudWork* cover, bool penalty)
{
    if (penalty) {
        RoomPlayer().applyDamage(kFallDamage);
        SceneHud::ShowGauge(kFallGauge);
    }
    if (cover != nullptr) {
        SceneHud::PlayPartReverse(cover, kCoverPart);
        SceneHud::CloseAfter(cover, 1.0f, 80.0f);
        SceneHud::ReleaseWork(cover);
    }
}

void RunExitTask(void*)
{
    // Copied before the first wait, because FireExit reuses the single gTask for the next exit.
    const cExitTask task = gTask;
    const std::uint32_t flags = LE32(task.record + kExitFlags);
    const bool quiet = (flags & kExitQuiet) != 0;
    cPose target;
    if (ExitTarget(task.room, task.record, &target) != 0)
        ObjSetAddRequest(target.position, kExitRequestKey, 0);

    const int id = LE16(task.record + kExitId);
    cHudWork* cover = BlackOutAndWait(id, !quiet);

    // For a checkpoint exit this is still a marker number, and it goes out in the message.
    const int marker = GetExitTarget(task.room, task.record);
    // Resolved a second time, since an attached marker's object can move or vanish during the wait
    // above. If the target is gone the player stays put, yet the message, the uncovering and the
    // release of control still run.
    if (ExitTarget(task.room, task.record, &target) != 0) {
        RoomPlayer().warpToIdle(target.position, target.direction, target.matrix);
        char place[24] = "the checkpoint";
        if ((flags & kExitToCheckpoint) == 0)
            std::snprintf(place, sizeof place, "marker %d", marker);
        HwDebugPrint("[RoomAreaData] exit %d: player to %s at (%g, %g, %g)\n", id, place,
                     static_cast<double>(target.position.x), static_cast<double>(target.position.y),
                     static_cast<double>(target.position.z));
    }
    ScenarioManager::SendMessage(id, marker);
    HwDebugPrint("[RoomAreaData] exit %d: message (%d, %d) to room %03x\n", id, id, marker, SceneManager::GetRoomId());

    BlackIn(cover, !quiet);
    ObjSetCancelRequests(kExitRequestKey, -1);
    ScenarioManager::EndScriptControl(0);
    ScenarioManager::ExitTask();
}

void FireExit(int room, const std::uint8_t* exit)
{
    HwDebugPrint("[RoomAreaData] room %03x: exit %d fired\n", room, LE16(exit + kExitId));
    ScenarioManager::BeginScriptControl(kExitControl);
    // A fatal exit, or a player with no vitality left, ends in game over without a task, so nobody
    // is warped and no message is sent.
    if (exit[kExitKind] == kExitFatal || RoomPlayer().vitality() <= 0) {
        StartGameOver(0);
        return;
    }
    gTask.room = room;
    std::memcpy(gTask.record, exit, kExitSize);
    // RunExitTask is what normally ends script control; when it could not start, control is given
    // back here or it would stay taken.
    if (ScenarioManager::StartTask(RunExitTask, nullptr, 0, -1) == 0) {
        HwDebugPrint("RoomAreaData: no task for the exit of room %03x\n", room);
        ScenarioManager::EndScriptControl(0);
    }
}

// The first enable row of the key decides; no row, no rules: allowed.
bool KeyAllowed(const cRoomRules* rules, int key)
{
    if (rules == nullptr || rules->enable == nullptr)
        return true;
    for (const cEnableRow* e = rules->enable; e->key != -1; ++e)
        if (e->key == key)
            return RowAllows(e->required, e->forbidden);
    return true;
}

int CheckRoomExits(int room, const cView& v, const D3DXVECTOR3& centre)
{
    const cRoomRules* rules = LookUpConditions(room);
    for (int i = 0; i < v.exits; ++i) {
        const std::uint8_t* e = v.Exit(i);
        if ((LE32(e + kExitFlags) & kExitDisabled) != 0 || !KeyAllowed(rules, LE16(e + kExitKey)))
            continue;
        // The volume offset counts from the start of the file and is not covered by Check. In a
        // file of 4096 bytes, offset 4000 leaves 96 bytes to read and offset 4096 gives null with
        // size 0.
        const std::uint32_t at = LE32(e + kExitVolume);
        const void* volume = at < v.size ? v.file + at : nullptr;
        int inside = TriggerVolume::ContainsPoint(volume, volume != nullptr ? v.size - at : 0, centre);
        if (e[kExitSense] == kSenseOutside)
            inside = !inside;
        if (inside) {
            // Recorded before FireExit, so LastFired names this exit even when it ends in game
            // over or no task starts.
            gFired = cFired{room, i};
            FireExit(room, e);
            return 1;
        }
    }
    return 0;
}

void SetGroupDisabled(int key, int room, bool disabled)
{
    const cView v = ViewOf(RoomOf(room));
    for (int i = 0; i < v.exits; ++i) {
        std::uint8_t* e = v.Exit(i);
        if (LE16(e + kExitKey) != key)
            continue;
        std::uint32_t f = LE32(e + kExitFlags);
        f = disabled ? f | kExitDisabled : f & ~kExitDisabled;
        // Written back low byte first into the loaded file itself: 0x80000000 becomes 00 00 00 80.
        // The other flag bits are kept.
        for (int b = 0; b < 4; ++b)
            e[kExitFlags + b] = static_cast<std::uint8_t>(f >> (8 * b));
    }
}

} // namespace

// Room -2 asks for a silent check; the repeated readers use it, so a bad file is reported by
// Attach and not on every frame.
cView Check(void* file, std::size_t size, int room)
{
    cView v;
    if (file == nullptr || size < kHeaderSize) {
        if (file != nullptr && room != -2)
            HwDebugPrint("RoomAreaData: room %03x: exit file of %zu bytes\n", room, size);
        return v;
    }
    auto* p = static_cast<std::uint8_t*>(file);
    const std::size_t exits = LE16(p + 8), markers = LE16(p + 10), markerAt = LE32(p + 12);
    // Dividing the space left avoids an overflow in count times size, and the size tests come
    // first so that the subtractions cannot wrap. A file of 224 bytes has room for (224 - 32) / 64
    // = 3 exits; a count of 4 empties the whole view, markers included.
    const bool exitsFit = (size - kHeaderSize) / kExitSize >= exits;
    const bool markersFit = markerAt <= size && (size - markerAt) / kMarkerSize >= markers;
    if (!exitsFit || !markersFit) {
        if (room != -2)
            HwDebugPrint("RoomAreaData: room %03x: %zu exits or %zu markers past the file's end\n", room, exits,
                         markers);
        return v;
    }
    v.file = p;
    v.size = size;
    v.exits = static_cast<int>(exits);
    v.markers = static_cast<int>(markers);
    v.markerAt = markerAt;
    return v;
}

void Reset()
{
    DeaTable().Reset();
    gFired = cFired{};
}

int Attach(int room, void* file, std::size_t size)
{
    // Run only for its message: the file is handed to the table whatever the outcome, and a bad
    // one then yields empty views.
    Check(file, size, room);
    return DeaTable().StoreRoom(room, file, size);
}

void Detach(int room)
{
    DeaTable().ReleaseRoom(room);
}

const cRoomRules* LookUpConditions(int room)
{
    for (const cRoomRules* r = gRules; r->room != -1; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}

// The table is kept by pointer, so it must outlive its use, and it must end with a row for room
// -1.
void SetRuleTable(const cRoomRules* table)
{
    gRules = table != nullptr ? table : kRules;
}

int CheckExits()
{
    if (GameFlags::Test(2, kScriptControl) || RoomPlayer().present() == 0)
        return 0;
    const D3DXVECTOR4 c = RoomPlayer().centre();
    const D3DXVECTOR3 centre(c.x, c.y, c.z);
    for (int i = 0; i < RoomDataTable::kRooms; ++i) {
        const RoomDataTable::cRoom r = DeaTable().GetRoom(i);
        if (r.room == RoomDataTable::kNone || r.file == nullptr)
            continue;
        if (CheckRoomExits(r.room, Check(r.file, r.size, -2), centre) != 0)
            return 1;
    }
    return 0;
}

int IsExitAllowed(int room, int key)
{
    return KeyAllowed(LookUpConditions(room), key) ? 1 : 0;
}

int GetExitTarget(int room, const std::uint8_t* exit)
{
    int target = LE16(exit + kExitTarget);
    const cRoomRules* rules = LookUpConditions(room);
    if (rules == nullptr || rules->targets == nullptr)
        return target;
    const int key = LE16(exit + kExitKey);
    // Unlike the enable rows, the last row that matches and is allowed wins. With a record target
    // of 5 and two allowed rows of the exit's key giving 7 and then 9, the result is 9; with none
    // it stays 5.
    for (const cTargetRow* t = rules->targets; t->key != -1; ++t)
        if (t->key == key && RowAllows(t->required, t->forbidden))
            target = t->target;
    return target;
}

// Lifts the flag from every exit sharing the key; the enable rows can still hold an exit back.
void EnableExitGroup(int key, int room)
{
    SetGroupDisabled(key, room, false);
}

void DisableExitGroup(int key, int room)
{
    SetGroupDisabled(key, room, true);
}

int GetRoomMarker(int marker, int room, cPose* out)
{
    const std::uint8_t* m = FindMarker(ViewOf(RoomOf(room)), marker);
    return m != nullptr ? GetMarkerTransform(m, out) : 0;
}

int GetExitTargetTransform(int room, int exit, cPose* out)
{
    // Resolved first, because ViewOf and the rule lookup take real room ids: in the rule table -1
    // is the end mark.
    room = RoomOf(room);
    const cView v = ViewOf(room);
    if (exit < 0 || exit >= v.exits || out == nullptr)
        return 0;
    return ExitTarget(room, v.Exit(exit), out);
}

int GetExitTargetPosition(int room, int exit, D3DXVECTOR4* out)
{
    cPose pose;
    if (out == nullptr || GetExitTargetTransform(room, exit, &pose) == 0)
        return 0;
    *out = pose.position;
    return 1;
}

int SetCheckpointAtMarker(int marker, int room)
{
    const std::uint8_t* m = FindMarker(ViewOf(RoomOf(room)), marker);
    cPose pose;
    // Even an attached marker must resolve now, or no checkpoint is written.
    if (m == nullptr || GetMarkerTransform(m, &pose) == 0)
        return 0;
    cCheckpointPoint point = cCheckpointPoint::Make(&pose.position, &pose.direction, &pose.matrix);
    const std::int32_t attach = static_cast<std::int32_t>(LE32(m + kMarkerAttachId));
    // The attachment is stored beside the pose of this moment, with the matrix relative to the
    // bone.
    if (attach != -1) {
        point.attachId = attach;
        point.attachEntry = static_cast<std::int32_t>(LE32(m + kMarkerAttachEntry));
        point.attachBone = static_cast<std::int16_t>(LE16(m + kMarkerAttachBone));
        point.local = Matrix(m + kMarkerLocal);
    }
    WriteCheckpointRecord(&point);
    return 1;
}

// Keeps its value until the next exit fires or Reset clears it.
cFired LastFired()
{
    return gFired;
}

} // namespace RoomAreaData
