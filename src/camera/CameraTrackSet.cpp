/*
 * Keeps the camera tracks of the loaded rooms and lets one of them steer the camera at each step.
 * Update picks a track by the tracked object's position, or takes a pending script cut, starts its
 * blend and applies it according to its kind: a rail or fixed view writes the current camera's
 * view, follow settings only adjust the main camera. One static record holds the slots and the
 * selection, whose pointers lead into the slots or the script track, so releasing a room clears
 * the selection too. Tracks in turn point into the room's data, which has to stay in memory until
 * ReleaseRoom has run.
 */
#include "camera/CameraTrackSet.h"

#include "camera/CameraManager.h"
#include "camera/PlayerCameraWords.h"
#include "file/archive/ByteLoad.h"
#include "hit/cHitOwner.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "obj/Player.h"
#include "obj/RoomContext.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "state/CameraSetStore.h"
#include "camera/RoomCameraPathTable.h"
#include "state/ProgressSceneHooks.h"

#include <cmath>
#include <cstring>

namespace {

using namespace CameraTrackLayout;
using ByteLoad::LE16;
using ByteLoad::LEF32;

constexpr std::uint32_t kScriptControl = 0x80000000u; // GameFlags word 2
constexpr std::uint32_t kHideTracks = 0x80000000u;    // GameFlags word 10
constexpr float kDegree = 0.017453292f;
// 45 degrees in radians.
constexpr float kPitchLimit = 0.7853982f;
constexpr std::uint32_t kLockExcluded = 0x20000;
constexpr int kNarrowFrames = 70;
// 20 degrees in radians.
constexpr float kNarrowFovy = 0.34906584f;

// Room -1 marks a free slot; only the first count tracks take part in selection and lookup by key.
struct cRoomSlot {
    int room = -1;
    int count = 0;
    CameraTrack tracks[CameraTrackSet::kTracks];
};

struct cTrackSet {
    cRoomSlot slots[CameraTrackSet::kRooms];
    // The three selection pointers own nothing. Previous is the track of the last completed step;
    // held is the last one that was not a keep track, and is what a keep track goes on showing.
    CameraTrack* current = nullptr;
    CameraTrack* previous = nullptr;
    CameraTrack* held = nullptr;
    cGameObj* tracked = nullptr;
    std::uint32_t events = 0;
    int applied = 0;
    // 1 while the player's camera stick has taken the view from a rail; it outlasts the stick's
    // release until the move stick is pushed.
    int stickHold = 0;
    CameraTrack runtime[CameraTrackSet::kRuntimeTracks];
    CameraTrack script;
    std::uint8_t scriptRecord[kRecordBytes] = {};
    int scriptPending = 0;
};

cTrackSet gSet;

// Used only while a room loads; the tracks keep the pointers these return.
CameraTrackSet::KeyListLookup gKeyLists = CameraSetStore::KeyList;
CameraTrackSet::RailLookup gRails = RoomCameraPathTable::Find;

bool Pushed(float x, float y)
{
    return std::fabs(x) > CameraTrackSet::kStickPushed || std::fabs(y) > CameraTrackSet::kStickPushed;
}
bool CameraStickPushed() { return Pushed(gPadCombined.rightX, gPadCombined.rightY); }
bool MoveStickPushed() { return Pushed(gPadCombined.leftX, gPadCombined.leftY); }
bool ScriptControl() { return GameFlags::Test(2, kScriptControl); }

int RoomOf(int room) { return room == -1 ? ProgressRoomId() : room; }

cRoomSlot* SlotOf(int room)
{
    room = RoomOf(room);
    // The test for -1 is needed because the current room's id may itself be -1, which would
    // otherwise match a free slot.
    for (cRoomSlot& s : gSet.slots)
        if (s.room != -1 && s.room == room)
            return &s;
    return nullptr;
}

// With previous gone as well, the next Update sees neither a left track nor an old group to
// compare with.
void ClearSelection()
{
    gSet.current = gSet.previous = gSet.held = nullptr;
    gSet.applied = 0;
}

// A point rotated by m's 3x3 part, plus its translation row.
D3DXVECTOR4 Through(const D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    // w is passed through and not used as a factor, so the translation is added whatever w holds.
    return D3DXVECTOR4(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
                       p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43, p.w);
}

using Hw::Xyz;

// The game words every track's test reads, taken once per selection.
bool PlayerTrackFlag()
{
    const cPlayerView* p = MainPlayerView();
    return p != nullptr && p->trackStateFlag != 0;
}

// The initialisers run when a gate is constructed, so every track in one search is judged by the
// same values.
struct cGate {
    bool scriptControl = ScriptControl();
    bool hideTracks = GameFlags::Test(10, kHideTracks);
    bool playerFlag = PlayerTrackFlag();
};

bool Considered(const CameraTrack& t, const cGate& gate)
{
    const std::uint32_t f = t.GetFlags();
    if (t.record == nullptr || (f & kDisabled))
        return false;
    if ((f & HiddenByGameFlag) && gate.hideTracks)
        return false;
    if (gate.scriptControl && !(f & ScriptControlAllowed))
        return false;
    const bool playerFlag = gate.playerFlag;
    if ((f & OnlyWithPlayerFlag) && !playerFlag)
        return false;
    // If a record carries both player flags, the "only with" flag decides and this one is ignored.
    if (!(f & OnlyWithPlayerFlag) && (f & OnlyWithoutPlayerFlag) && playerFlag)
        return false;
    return true;
}

// The highest priority among the tracks holding the point; the first met
// wins a tie. With `refresh` (the camera step) an attached track first
// drops a retired carrier; otherwise it reads only.
CameraTrack* Winner(const D3DXVECTOR3& point, bool refresh = false)
{
    const cGate gate;
    CameraTrack* best = nullptr;
    for (cRoomSlot& s : gSet.slots) {
        if (s.room == -1)
            continue;
        for (int i = 0; i < s.count; ++i) {
            CameraTrack& t = s.tracks[i];
            // Before the volume test, because an attached track's test depends on the frame that
            // this call may change.
            if (refresh && (t.state & CameraTrack::kAttached))
                t.frame.CheckOwner();
            // The volume first: most tracks do not hold the point, and
            // their records are then never read.
            if (!t.Contains(point) || !Considered(t, gate))
                continue;
            if (best == nullptr || t.GetPriority() > best->GetPriority())
                best = &t;
        }
    }
    return best;
}

// The camera step's selection: drops retired attached objects and takes a
// pending script cut.
CameraTrack* Select(const D3DXVECTOR3& point)
{
    // A script cut skips volumes, priorities and the disabled flag, and is current for a single
    // step. Without a tracked object or player, Update returns before this call and the cut stays
    // pending.
    if (gSet.scriptPending) {
        gSet.scriptPending = 0;
        return &gSet.script;
    }
    return Winner(point, true);
}

// Both early returns also suppress the callback. Script control is tested again here because the
// script track and a held or previous track have not passed Considered in this step.
void Blend(CameraTrack& t, float frames, bool callback)
{
    const std::uint32_t f = t.GetFlags();
    if (ScriptControl() && !(f & ScriptControlAllowed))
        return;
    const int kind = t.GetKind();
    if (kind == CameraTrackKind::Rail && !t.HasRail())
        return;
    if (kind == CameraTrackKind::Rail || kind == CameraTrackKind::FixedView) {
        // Done even for 0 frames, unlike follow settings, which need a version 2.1 record and a
        // positive time. The player is notified on blending out as well as in, unless the record
        // forbids it.
        CameraManager::MainCamera().Reset(frames, 0);
        if (!(f & NoPlayerNotify))
            PlayerOnCameraCut();
    } else if (kind == CameraTrackKind::FollowSettings) {
        if ((t.state & CameraTrack::kBlendRecord) && frames > 0.0f)
            CameraManager::MainCamera().Reset(frames, 0);
    }
    // Every other kind gets no blend but still calls back on entering.
    if (callback && t.callback != nullptr)
        t.callback();
}

void PrepareBlendIn(CameraTrack& t) { Blend(t, t.GetBlendIn(), true); }
void BlendOut(CameraTrack& t) { Blend(t, t.GetBlendOut(), false); }

// Only raises requests on the main camera; a track without a switch leaves that field as it is.
void ApplySwitches(const CameraTrack& t)
{
    const std::uint32_t f = t.GetFlags();
    cCamera& camera = CameraManager::MainCamera();
    if (f & kSwitch1)
        camera.ledgeTestRequest = 1;
    if (f & kSwitch2)
        camera.ledgeTestDisable = 1;
    if (f & kSwitch3)
        camera.probePitchRequest = 1;
    if (f & kSwitch4)
        camera.lockOnSuppress = 1;
}

void ShowView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    if (cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        // The view has to be set first, since the angles are taken from it.
        camera->View().Set(eye, target, up);
        camera->SyncAnglesFromView();
    }
}

// Reached by rails and fixed views only, so IsApplied stays 0 while nothing but follow settings
// act.
void Bound()
{
    CameraManager::MainCamera().BindPlayer();
    CameraTrackSet::MarkApplied();
}

// A zero field means "not given" and leaves that camera setting alone. The kHeight3 value serves
// twice: as the distance speed, used only along with a distance, and as the last height parameter,
// where 0 is replaced by 0.2.
void ApplyFollowSettings(const CameraTrack& t)
{
    cCamera& camera = CameraManager::MainCamera();
    const float distance = t.GetFloat(kDistance), speed = t.GetFloat(kHeight3);
    if (distance != 0.0f) {
        camera.SetDistanceOverride(distance);
        if (speed != 0.0f)
            camera.SetDistanceSpeed(speed);
    }
    if (const float h1 = t.GetFloat(kHeight1); h1 != 0.0f) {
        const float h2 = t.GetFloat(kHeight2);
        camera.SetHeightParams(h1, h2 != 0.0f ? h2 : 0.1f, speed != 0.0f ? speed : 0.2f);
    }
    // Records store degrees: a pitch of 30 is passed on as about 0.524 radians.
    if (const float pitch = t.GetFloat(kPitch); pitch != 0.0f)
        camera.SetPitch(pitch * kDegree, kPitchLimit);
    // The record's target serves as the point to turn to. Without a rate the camera turns by one
    // degree, which is also the dead zone.
    if (t.GetFlags() & TurnToPoint) {
        const float rate = t.GetFloat(kTurnRate);
        camera.turnPoint = t.GetPoint(kTarget);
        camera.turnRate = rate != 0.0f ? rate * kDegree : kDegree;
        camera.turnDeadZone = kDegree;
        camera.turnToPoint = 1;
    }
}

void ApplyFixedView(const CameraTrack& t, cGameObj& object)
{
    const std::uint32_t f = t.GetFlags();
    const bool local = !(f & WorldAxes);
    D3DXVECTOR4 p = object.Position(), target = t.localTarget, eye = t.localEye;
    const D3DXVECTOR4 e0 = t.localEye;
    D3DXVECTOR4 up(0, 1, 0, 1);
    // On an attached track the local points are relative to the bone, so the bone's current matrix
    // carries them back into the world.
    if (t.frame.object != nullptr)
        if (const D3DXMATRIX* bone = t.frame.object->GetBoneMatrix(t.frame.bone)) {
            target = Through(*bone, target);
            eye = Through(*bone, eye);
        }
    // The follow flags below replace single components. Turning everything into the object's axes
    // first makes X, Y and Z mean the object's own directions; WorldAxes skips both this and the
    // turn back.
    if (local) {
        p = Through(object.InverseRotationMatrix(), p);
        target = Through(object.InverseRotationMatrix(), target);
        eye = Through(object.InverseRotationMatrix(), eye);
    }
    if (f & TargetFollowXZ)
        target.x = p.x, target.z = p.z;
    // With the object at height 10 and a target height of 150, the target sits at 160, whatever
    // height the record gave.
    if (f & TargetFollowY)
        target.y = p.y + t.GetFloat(kTargetHeight);
    // With world axes and no bone, eye and e0 are equal and cancel out: an eye at x = 100 and an
    // object at x = 30 put the eye at 30.
    if (f & EyeFollowXZ)
        eye.x = eye.x - e0.x + p.x, eye.z = eye.z - e0.z + p.z;
    if (f & EyeFollowY)
        eye.y = eye.y - e0.y + p.y + t.GetFloat(kEyeHeight);
    if (local) {
        target = Through(object.RotationMatrix(), target);
        eye = Through(object.RotationMatrix(), eye);
        up = Through(object.RotationMatrix(), up);
    }
    ShowView(eye, target, up);
    Bound();
}

// A live enemy in either of the player's enemy-link slots narrows the
// view for 70 frames.
void NarrowWhileHolding(CameraTrack& t, CameraTrackKey& key)
{
    if (const cPlayerView* p = MainPlayerView())
        for (int slot = 0; slot < 2; ++slot) {
            const cObj* o = p->EnemyLink(slot);
            // Each step with a live link arms the countdown again, so it only runs down once both
            // slots hold no such enemy.
            if (o != nullptr && (o->flags.load() & kLockExcluded) == 0 && !o->IsRetired())
                t.narrowCountdown = kNarrowFrames;
        }
    // The lowering happens in the same step as the arming, so the first value tested is 69. At
    // rest, 0 drops to -1 and is put back to 0, which keeps the counter from drifting further
    // down.
    if (--t.narrowCountdown > 0)
        key.fovy = kNarrowFovy;
    else
        t.narrowCountdown = 0;
}

// The view at fraction x of rail segment a.
void EvaluateRail(CameraTrack& t, cGameObj& object, int a, float x, cGameObj* other)
{
    const std::uint32_t f = t.GetFlags();
    const bool local = !(f & WorldAxes);
    const D3DXMATRIX& inverse = object.InverseRotationMatrix();
    // Segment 2 at fraction 0.5 of a 5-point rail gives 2.5 / 5 = 0.5. With 5 keys KeyAt turns
    // that into 2.5 again, so a list with one key per point lines up with the rail. The division
    // relies on the caller having checked HasRail.
    CameraTrackKey key = t.KeyAt((float(a) + x) / float(t.GetPointCount()));
    D3DXVECTOR4 p = object.Position();
    if (local) {
        p = Through(inverse, p);
        key.eye = Through(inverse, key.eye);
        key.target = Through(inverse, key.target);
    }
    // The target follows the other object when there is one, while the eye follows the object that
    // was located on the rail. From Update the other one is the player, so the two differ when
    // something else is tracked.
    D3DXVECTOR4 q = p;
    if (other != nullptr)
        q = local ? Through(inverse, other->Position()) : other->Position();
    if (f & TargetFollowXZ)
        key.target.x = q.x, key.target.z = q.z;
    if (f & TargetFollowY)
        key.target.y = q.y + t.GetFloat(kTargetHeight);
    // Adds the object's sideways offset from the rail, so the key's own placement is kept: a key
    // eye at x = 50, an object at 12 and a rail point at 10 give 52. The Y flag below replaces the
    // height outright.
    if (f & EyeFollowXZ) {
        const D3DXVECTOR3 r3 = t.RailPointAt(a, x);
        D3DXVECTOR4 r(r3.x, r3.y, r3.z, 1.0f);
        if (local)
            r = Through(inverse, r);
        key.eye.x += p.x - r.x;
        key.eye.z += p.z - r.z;
    }
    if (f & EyeFollowY)
        key.eye.y = p.y + t.GetFloat(kEyeHeight);
    D3DXVECTOR4 up(0, 1, 0, 1);
    if (local) {
        key.eye = Through(object.RotationMatrix(), key.eye);
        key.target = Through(object.RotationMatrix(), key.target);
        up = Through(object.RotationMatrix(), up);
    }
    // Must come after the key is read and before SetFovy, because it overwrites the key's field of
    // view.
    if (f & kNarrowWhileHolding)
        NarrowWhileHolding(t, key);
    if (cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        camera->View().Set(key.eye, key.target, up);
        // Roll is added to the view just set, and the angles are synchronised last so that they
        // include it.
        camera->AddViewAngles(D3DXVECTOR4(0.0f, 0.0f, key.roll, 0.0f));
        camera->SetFovy(key.fovy);
        camera->SyncAnglesFromView();
    }
    Bound();
}

void ApplyRail(CameraTrack& t, cGameObj& object, cGameObj* other)
{
    if (!t.HasRail())
        return;
    const D3DXVECTOR3 position = Xyz(object.Position());
    // Uses the world position, as the rail's points are not turned into the object's axes.
    const int a = t.NearestRailSegment(position);
    EvaluateRail(t, object, a, t.RailSegmentFraction(position, a), other);
}

void Apply(CameraTrack* t, cGameObj* object, cGameObj* other)
{
    // Also turns away a track without a record, whose kind reads as Count, so an unused runtime
    // track is harmless here.
    if (t == nullptr || object == nullptr || t->record == nullptr || t->GetKind() >= CameraTrackKind::Count)
        return;
    if (t->state & CameraTrack::kAttached)
        t->frame.CheckOwner();
    switch (t->GetKind()) {
    case CameraTrackKind::Rail: ApplyRail(*t, *object, other); break;
    case CameraTrackKind::FollowSettings: ApplyFollowSettings(*t); break;
    case CameraTrackKind::FixedView: ApplyFixedView(*t, *object); break;
    // The held track is applied in full, with its own switches and keys. Update never stores a
    // keep track as held, so this nests one level deep.
    case CameraTrackKind::KeepPrevious:
        if (gSet.held != nullptr && gSet.held != t)
            Apply(gSet.held, object, other);
        break;
    default: break;
    }
    // Reached by inert tracks too, which lets a volume without a view still raise switches and
    // turn other tracks on or off.
    ApplySwitches(*t);
    // Key 0 means none. Enabling comes first, so a key named in both fields ends up disabled. The
    // change counts from the next selection and concerns the current room, which need not be the
    // track's own.
    if (const int enable = LE16(t->record + kEnableKey))
        CameraTrackSet::EnableTrack(enable, -1);
    if (const int disable = LE16(t->record + kDisableKey))
        CameraTrackSet::DisableTrack(disable, -1);
}

bool IsKeep(const CameraTrack* t) { return t != nullptr && t->GetKind() == CameraTrackKind::KeepPrevious; }

} // namespace

namespace CameraTrackSet {

void Init()
{
    for (cRoomSlot& s : gSet.slots) {
        s.room = -1;
        s.count = 0;
        for (CameraTrack& t : s.tracks)
            t.Reset();
    }
    ClearSelection();
    gSet.tracked = nullptr;
    gSet.stickHold = 0;
    gSet.events = 0;
    gSet.scriptPending = 0;
    for (CameraTrack& t : gSet.runtime)
        t.Reset();
    gSet.script.Reset();
}

void Release()
{
    for (cRoomSlot& s : gSet.slots)
        if (s.room != -1)
            ReleaseRoom(s.room);
    ClearSelection();
    gSet.tracked = nullptr;
}

// A pack without a "cut" member takes no slot.
void LoadRoom(const cRoomContext& room)
{
    const int member = room.pack.IndexByExt("cut", 0);
    if (member >= 0)
        LoadRoomTracks(room.roomId, static_cast<std::uint8_t*>(room.pack.GetData(member)), room.pack.GetSize(member));
}

void LoadRoomTracks(int room, std::uint8_t* member, std::size_t size)
{
    cRoomSlot* slot = nullptr;
    for (cRoomSlot& s : gSet.slots)
        if (s.room == -1) {
            slot = &s;
            break;
        }
    if (slot == nullptr)
        return;
    // The slot is taken before the header is checked, so a room with a short or too old member is
    // still registered, with 0 tracks.
    slot->room = room;
    slot->count = 0;
    if (member == nullptr || size < kHeaderBytes) {
        HwDebugPrint("[cut] room %x: no track header (%zu bytes)\n", room, size);
        return;
    }
    const float version = LEF32(member + kVersionField);
    // Written as a negated comparison so that a version that is not a number is refused too.
    if (!(version >= kMinVersion))
        return;
    std::size_t count = LE16(member + kCountField);
    // The file's count is not relied on: 352 bytes leave 336 after the header, room for 3 records,
    // so a count of 5 becomes 3. The slot's own size then caps it again.
    const std::size_t fit = (size - kHeaderBytes) / kRecordBytes;
    if (count > fit) {
        HwDebugPrint("[cut] room %x: %zu records, %zu fit\n", room, count, fit);
        count = fit;
    }
    if (count > std::size_t(kTracks))
        count = kTracks;
    for (std::size_t j = 0; j < count; ++j) {
        std::uint8_t* record = member + kHeaderBytes + j * kRecordBytes;
        const std::uint32_t at = ByteLoad::LE32(record + kVolume);
        // An offset beyond the member leaves the track without a volume: it can never hold a
        // point, but is still found by its key.
        const std::uint8_t* volume = at < size ? member + at : nullptr;
        CameraTrack& t = slot->tracks[j];
        const std::size_t volumeSize = volume != nullptr ? size - at : 0;
        // The first setup makes the kind and ids readable through the track; a rail record is then
        // set up again with the data looked up by those ids.
        t.InitFromRecord(record, volume, volumeSize, version >= kBlendVersion, nullptr, 0, nullptr);
        if (t.GetKind() == CameraTrackKind::Rail && t.GetInt(kKeyListId) != -1 && t.GetInt(kRailId) != -1) {
            std::size_t listSize = 0;
            const std::uint8_t* list = gKeyLists(room, t.GetInt(kKeyListId), &listSize);
            t.InitFromRecord(record, volume, volumeSize, version >= kBlendVersion, list, listSize,
                             gRails(room, t.GetInt(kRailId)));
        }
    }
    slot->count = static_cast<int>(count);
}

// -1 does not stand for the current room here and releases nothing.
void ReleaseRoom(int room)
{
    for (cRoomSlot& s : gSet.slots)
        if (s.room != -1 && s.room == room) {
            s.room = -1;
            s.count = 0;
            for (CameraTrack& t : s.tracks)
                t.Reset();
            // Cleared whichever room the selection came from, since its pointers may lead into the
            // tracks just reset.
            ClearSelection();
            return;
        }
}

void SetTrackedObject(cGameObj* object) { gSet.tracked = object; }
cGameObj* TrackedObject() { return gSet.tracked; }
int IsApplied() { return gSet.applied; }
void MarkApplied() { gSet.applied = 1; }

// The camera step. In: the tracked object's position, the sticks, the
// scene bits; state: the selection of last frame, stick hold; out: the
// blends and the view of the winning track, the event bits.
void Update()
{
    // Cleared before the early returns below, so a step that shows no view never reports the last
    // one's.
    gSet.applied = 0;
    // The player is looked up each frame rather than kept, so a player of
    // an earlier scene is never read.
    if (gSet.tracked != nullptr && gSet.tracked->IsRetired())
        gSet.tracked = nullptr;
    cGameObj* object = gSet.tracked != nullptr ? gSet.tracked : gPlayer;
    if (object == nullptr)
        return;
    gSet.events = 0;
    gSet.current = Select(Xyz(object->Position()));
    CameraTrack* current = gSet.current;
    const bool cameraStick = CameraStickPushed();
    if (current != nullptr) {
        gSet.events |= kEventInside;
        if (!cameraStick && (gSet.previous == nullptr || gSet.previous->GetGroup() != current->GetGroup()))
            gSet.events |= kEventNewGroup;
    } else if (gSet.previous != nullptr) {
        gSet.events |= kEventLeft;
    }
    // With the camera stick released but the move stick idle, the step ends here and the player's
    // view stays. Previous and held are kept, so a track left meanwhile is blended out later.
    // Pushing the move stick ends the hold and lets the track apply in this same step.
    if (!cameraStick && gSet.stickHold) {
        if (!MoveStickPushed())
            return;
        gSet.stickHold = 0;
        CameraManager::MainCamera().Reset(kStickReturnBlend, 1);
    }
    if (current == nullptr) {
        gSet.stickHold = 0;
    } else if (current->GetKind() == CameraTrackKind::Rail && cameraStick) {
        // The blend to the player's view starts only on the first step of the hold, and not if the
        // player is already moving; stickHold prevents a restart on the steps after it.
        if (!MoveStickPushed() && !gSet.stickHold)
            CameraManager::MainCamera().Reset(kStickTakeBlend, 1);
        gSet.stickHold = 1;
        return;
    } else if (current->GetFlags() & SwitchesOnly) {
        ApplySwitches(*current);
    } else {
        // A keep track shows the held track's view, so the blend time and the callback are the
        // held track's as well.
        if (IsKeep(current) && gSet.held != nullptr)
            PrepareBlendIn(*gSet.held);
        else
            PrepareBlendIn(*current);
        Apply(current, object, gPlayer);
    }
    // Runs only when no track holds the object any more; going straight from one track to another
    // uses no blend-out. It has to precede the update below, which clears both pointers.
    if (gSet.previous != nullptr && (gSet.events & kEventLeft)) {
        if (!IsKeep(gSet.previous))
            BlendOut(*gSet.previous);
        else if (gSet.held != nullptr)
            BlendOut(*gSet.held);
    }
    // Entering A and then keep track K leaves previous = K and held = A, so leaving K blends out
    // with A's time.
    if (current == nullptr)
        gSet.held = gSet.previous = nullptr;
    else if (IsKeep(current))
        gSet.previous = current;
    else
        gSet.held = gSet.previous = current;
}

// Neither drops retired carriers nor uses up a pending script cut, so it can be called outside the
// camera step.
const CameraTrack* Find(const D3DXVECTOR3& point) { return Winner(point); }

void Evaluate(D3DXVECTOR4* out, const D3DXVECTOR4& in)
{
    *out = in;
    // The input comes back unchanged unless the winning track has a rail and is attached to an
    // object.
    const CameraTrack* t = Winner(Xyz(in));
    if (t == nullptr || !t->HasRail() || t->frame.object == nullptr)
        return;
    const D3DXVECTOR3 r = t->MapToRail(Xyz(in));
    *out = D3DXVECTOR4(r.x, r.y, r.z, in.w);
}

void EvaluateForObject(D3DXVECTOR4* out, cGameObj* object)
{
    // With no object the output is not written, so the caller has to initialise it.
    if (object != nullptr)
        Evaluate(out, object->Position());
}

// Builds a fixed-view record in the set's own buffer. The zeroed rest means group 0, priority 0
// and no keys to enable or disable. A second call before the next Update replaces the first.
void SetScriptCut(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                  float blendOut)
{
    std::uint8_t* r = gSet.scriptRecord;
    std::memset(r, 0, kRecordBytes);
    const auto put = [r](std::size_t at, const void* v, std::size_t n) { std::memcpy(r + at, v, n); };
    const std::uint16_t kind = CameraTrackKind::FixedView;
    // The low byte is enough, as the high one was just zeroed.
    r[kKind] = std::uint8_t(kind);
    for (int i = 0; i < 4; ++i)
        r[kFlags + std::size_t(i)] = std::uint8_t(flags >> (8 * i));
    put(kBlendIn, &blendIn, 4);
    put(kBlendOut, &blendOut, 4);
    const float t[4] = {target.x, target.y, target.z, target.w}, e[4] = {eye.x, eye.y, eye.z, eye.w};
    put(kTarget, t, 16);
    put(kEye, e, 16);
    gSet.script.InitScript(r);
    gSet.scriptPending = 1;
}

std::uint8_t* FindRecord(int key, int room, int* slotIndex)
{
    if (slotIndex != nullptr)
        *slotIndex = -1;
    CameraTrack* t = FindTrack(key, room);
    if (t == nullptr)
        return nullptr;
    if (slotIndex != nullptr)
        *slotIndex = int(SlotOf(room) - gSet.slots);
    return t->record;
}

CameraTrack* FindTrack(int key, int room)
{
    cRoomSlot* s = SlotOf(room);
    if (s == nullptr)
        return nullptr;
    // Keys are compared as 16 bits, so 0x10005 finds key 5. The first match wins if a room repeats
    // a key.
    for (int i = 0; i < s->count; ++i)
        if (s->tracks[i].GetKey() == (key & 0xFFFF))
            return &s->tracks[i];
    return nullptr;
}

std::uint8_t* EnableTrack(int key, int room)
{
    CameraTrack* t = FindTrack(key, room);
    if (t == nullptr)
        return nullptr;
    // Written into the room's data, so the change lasts as long as that buffer, even if tracks are
    // set up from it again.
    t->SetFlags(t->GetFlags() & ~kDisabled);
    return t->record;
}

std::uint8_t* DisableTrack(int key, int room)
{
    CameraTrack* t = FindTrack(key, room);
    if (t == nullptr)
        return nullptr;
    t->SetFlags(t->GetFlags() | kDisabled);
    return t->record;
}

void SetTrackCallback(void (*callback)(), int key, int room)
{
    if (CameraTrack* t = FindTrack(key, room))
        t->SetCallback(callback);
}

void AttachTrack(int key, cGameObj* object, int bone, int room)
{
    CameraTrack* t = FindTrack(key, room);
    if (t == nullptr || object == nullptr)
        return;
    const cHitOwner* owner = &object->colOwner;
    t->frame.Attach(t->volume, t->volumeSize, owner, bone);
    t->state |= CameraTrack::kAttached;
    const D3DXMATRIX* b = owner->GetBoneMatrix(bone);
    // Without a bone matrix the track stays attached and its local points keep their present
    // values.
    if (b == nullptr)
        return;
    D3DXMATRIX bi;
    MatrixInverse(&bi, *b);
    const D3DXVECTOR4 p = Through(bi, D3DXVECTOR4(b->_41, b->_42, b->_43, 1.0f));
    // Puts a world point into the bone's space. For an unrotated bone at x = 100 a target at 130
    // becomes 30; when the bone has moved to 150, the fixed view shows it at 180. Starting from
    // the record's points keeps repeated attaching from adding up.
    const auto local = [&](const D3DXVECTOR4& q) {
        const D3DXVECTOR4 r = Through(bi, q);
        return D3DXVECTOR4(r.x - p.x, r.y - p.y, r.z - p.z, q.w);
    };
    t->localTarget = local(t->GetPoint(kTarget));
    t->localEye = local(t->GetPoint(kEye));
}

void DetachTrack(int key, int room)
{
    CameraTrack* t = FindTrack(key, room);
    if (t == nullptr)
        return;
    t->frame.Init();
    t->state &= ~CameraTrack::kAttached;
    // The record still holds the world points, so detaching puts the view back where the data
    // placed it.
    t->localTarget = t->GetPoint(kTarget);
    t->localEye = t->GetPoint(kEye);
}

// Runtime tracks lie outside the room slots, so selection and key lookup never meet them. Volume
// and record are not copied and must outlive their use.
void InitRuntimeTrack(int index, const std::uint8_t* volume, std::size_t volumeSize, std::uint8_t* record)
{
    if (index < 0 || index >= kRuntimeTracks)
        return;
    gSet.runtime[index].InitRuntime(volume, volumeSize, record);
}

void ApplyRuntimeTrack(int index)
{
    if (index >= 0 && index < kRuntimeTracks)
        Apply(&gSet.runtime[index], gPlayer, gPlayer);
}

const CameraTrack* Current() { return gSet.current; }
const CameraTrack* Previous() { return gSet.previous; }
const CameraTrack* Held() { return gSet.held; }
std::uint32_t EventBits() { return gSet.events; }
int IsStickHeld() { return gSet.stickHold; }

// 0 stands both for a room that is not loaded and for a loaded one without tracks.
int CountTracks(int room)
{
    const cRoomSlot* s = SlotOf(room);
    return s != nullptr ? s->count : 0;
}

// Affects rooms loaded afterwards, since loaded tracks keep the pointers they were given. Null
// restores the default lookup.
void SetLookups(KeyListLookup keyLists, RailLookup rails)
{
    gKeyLists = keyLists != nullptr ? keyLists : CameraSetStore::KeyList;
    gRails = rails != nullptr ? rails : RoomCameraPathTable::Find;
}

} // namespace CameraTrackSet

void EnableCameraTrack(int key) { CameraTrackSet::EnableTrack(key, -1); }
void DisableCameraTrack(int key) { CameraTrackSet::DisableTrack(key, -1); }
void SetCameraTrackedObject(cGameObj* object) { CameraTrackSet::SetTrackedObject(object); }

void SetCameraScriptCut(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                        float blendOut)
{
    CameraTrackSet::SetScriptCut(eye, target, flags, blendIn, blendOut);
}

const D3DXVECTOR4* GetCameraTrackTurnPoint(int key)
{
    // Shared by all callers and overwritten by the next call, so the value should be copied if
    // kept. The result is never null; all zeros mean that no matching track turns to a point.
    static D3DXVECTOR4 point;
    point = D3DXVECTOR4(0, 0, 0, 0);
    if (const CameraTrack* t = CameraTrackSet::FindTrack(key, -1))
        if (t->GetKind() == CameraTrackKind::FollowSettings && (t->GetFlags() & TurnToPoint))
            point = t->GetPoint(kTarget);
    return &point;
}
