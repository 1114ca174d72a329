/*
 * Turns fired move records into calls on actors, their objects and their motion players. Start
 * rewrites old option bits into mode bytes and binds the track; Update passes each due record to
 * Fire, which applies hold, attachment, placement, motion, action and bit changes in that order.
 * Motions and sequences are looked up by a path built from the record's ids. Speeds are stored on
 * the actor unscaled and multiplied by the action unit's hold speed when given to the player.
 */
#include "event/units/MoveUnit.h"

#include "event/Module.h"
#include "file/FileRegistry.h"
#include "file/ObjectId.h"
#include "model/MotQuery.h"
#include "obj/cGameObj.h"

#include <cmath>
#include <cstdio>

using namespace MoveLayout;

namespace {

using EventLayout::LoadF32;
using EventLayout::LoadS32;
using EventLayout::LoadU32;

constexpr std::int32_t kPlayerMotionOwner = 0x10010;
constexpr std::int32_t kPlayerMotionNumber = 0xb00;
constexpr std::uint32_t kPlayFlag800 = 0x800;
constexpr std::uint32_t kPlayFlag10 = 0x10;
constexpr std::uint32_t kPlayFlag2 = 0x2;

// Mode bytes are read as signed, so 0xff is -1 and matches none of the modes.
int MoveS8(const std::uint8_t* r, std::size_t at) { return static_cast<std::int8_t>(r[at]); }

D3DXVECTOR4 MoveVec(const std::uint8_t* r, std::size_t at)
{
    return D3DXVECTOR4(LoadF32(r + at), LoadF32(r + at + 4), LoadF32(r + at + 8), 1.0f);
}

// The last field read is the byte at 0x7f, so a track with records shorter than 128 bytes is
// skipped whole rather than read past its records.
bool HasMoveBody(const EventTrack* track) { return track != nullptr && track->RecordBytes() >= kRecordBytes; }

} // namespace

// MoveUnit::Start. The old forms of the mode bytes become the new ones in
// place (their option bits cleared, so a second Start finds nothing to do),
// then every record's actor is resolved.
void MoveUnit::Start()
{
    NameUnit();
    const EventTrack* track = module_->GetTrack(kTrackMove);
    if (!HasMoveBody(track))
        return;
    for (int i = 0; i < track->Count(); ++i) {
        std::uint8_t* r = track->GetRecord(i);
        if (IsRecordUntimed(EventRecord(r)) != 0)
            continue;
        // For example, options 0x15 become 0 with position mode 1, motion 1 and action mode 2.
        // Code after Start therefore looks at the mode bytes alone.
        std::uint32_t options = LoadU32(r + kOptions);
        if ((options & kOldPositionMode) != 0) {
            options &= ~kOldPositionMode;
            r[kPositionMode] = 1;
        }
        if ((options & kOldMotion) != 0) {
            options &= ~kOldMotion;
            r[kMotion] = 1;
        }
        if ((options & kOldActionMode) != 0) {
            options &= ~kOldActionMode;
            r[kActionMode] = 2;
        }
        EventLayout::StoreU32(r + kOptions, options);
    }
    BindTrack(track);
}

void MoveUnit::Update()
{
    NameUnit();
    if (module_->Env().IsStill() != 0)
        return;
    const EventTrack* track = module_->GetTrack(kTrackMove);
    if (!HasMoveBody(track))
        return;
    for (int i = 0; i < track->Count(); ++i) {
        const EventRecord r = track->GetKey(i);
        if (IsRecordUntimed(r) == 0 && IsRecordFired(r, 0) != 0)
            Fire(r);
    }
}

// Callers multiply by the result, so 1 leaves the record's speed as it is.
float MoveUnit::HoldSpeed() const
{
    const ActionHold& hold = module_->Action().hold;
    return hold.OverridesSpeed() != 0 ? hold.GetSpeed() : 1.0f;
}

// The order matters: the object is placed before its motion starts, and the record's own action is
// set after PlayMotion, which sets an event action itself. The ready object is fetched after the
// hold change and may be null; steps that need it are then skipped while the rest still run.
void MoveUnit::Fire(const EventRecord& record)
{
    const std::uint8_t* r = record.Data();
    const int n = record.ActorNumber();
    ObjUnit& obj = module_->Obj();
    const int hold = MoveS8(r, kHold);
    if (hold == 1 || hold == 2)
        obj.SetActorHeld(n, hold == 1 ? 1 : 0);
    cGameObj* ready = obj.GetReadyActorObject(n);
    const int attach = MoveS8(r, kAttach);
    if (ready != nullptr && attach == 1) {
        // When the target actor is not found, the record goes on without attaching.
        if (cGameObj* target = module_->FindActor(LoadS32(r + kTargetId), LoadS32(r + kTargetIndex)))
            ready->AttachToBone(target, LoadS32(r + kTargetBone));
    } else if (ready != nullptr && attach == 2) {
        ready->Detach(0);
    }
    Place(record);
    const int motion = MoveS8(r, kMotion);
    if (motion == 3)
        SetMotionSpeed(record);
    else if (motion == 1 || motion == 2 || motion == 4)
        PlayMotion(record);
    // Pack, owner and number must all match. The mark depends on the record and a ready object,
    // not on whether PlayMotion found the motion.
    if ((motion == 1 || motion == 2 || motion == 4) && ready != nullptr && LoadS32(r + kPackId) == kPlayerMotionOwner &&
        LoadS32(r + kOwnerId) == kPlayerMotionOwner && LoadS32(r + kMotionNumber) == kPlayerMotionNumber)
        module_->Effect().MarkPlayerMotion();
    const int actionMode = MoveS8(r, kActionMode);
    if (ready != nullptr && actionMode == 1)
        ready->SetSwitch(LoadS32(r + kActionArg));
    else if (ready != nullptr && actionMode == 2)
        ready->SetAction(LoadU32(r + kActionArg), r[kAction], r[kActionStep], r[kActionParam]);
    // State and flag bits go through GetActorObject, so they do not depend on the ready pointer
    // tested above.
    cGameObj* o = obj.GetActorObject(n);
    if (o != nullptr) {
        const int state = MoveS8(r, kState);
        if (state == 1)
            o->SetStateBits(LoadU32(r + kStateBits));
        else if (state == 2)
            o->ClearStateBits(LoadU32(r + kStateBits));
        const int flag2 = MoveS8(r, kFlag2);
        if (flag2 == 1)
            o->flags.fetch_or(cObj::kFlagBodyPush);
        else if (flag2 == 2)
            o->flags.fetch_and(~cObj::kFlagBodyPush);
    }
    const std::uint32_t options = LoadU32(r + kOptions);
    // Passed on each firing, so a record without the bit sends 0 and does not leave an earlier 1
    // standing.
    obj.SetActorBoneSetB(n, (options & kBoneSetB) != 0 ? 1 : 0);
    if ((options & kClearGround) != 0 && o != nullptr)
        o->ClearGround();
    if ((options & kEventHide) != 0)
        obj.CallActorEventHide(n);
}

// Mode 1 takes position and angles from the record, 2 the position alone, 3 the angles alone. Mode
// 4 turns the actor where it stands, and 5 goes back to the placement the object unit restores.
// Mode 0 and unlisted values change nothing.
void MoveUnit::Place(const EventRecord& record)
{
    const std::uint8_t* r = record.Data();
    const int n = record.ActorNumber();
    ObjUnit& obj = module_->Obj();
    const int mode = MoveS8(r, kPositionMode);
    cGameObj* o = mode != 0 ? obj.GetActorObject(n) : nullptr;
    if (o == nullptr)
        return;
    D3DXVECTOR4 position = MoveVec(r, kPosition);
    D3DXVECTOR4 angles = MoveVec(r, kAngles);
    switch (mode) {
    case 1:
        break;
    case 2:
        angles = o->Angles();
        break;
    case 3:
        position = o->centre;
        break;
    case 4: {
        // Here the record's position is a point to face, so it is kept before being replaced by
        // the actor's centre. The yaw is measured from +z towards +x: a point straight along +z
        // gives 0, one along +x gives pi/2. Pitch and roll become 0.
        const D3DXVECTOR4 point = position;
        position = o->centre;
        angles = D3DXVECTOR4(0.0f, std::atan2(point.x - position.x, point.z - position.z), 0.0f, 1.0f);
        break;
    }
    case 5:
        obj.RestoreActorPlacement(n);
        return;
    default:
        return;
    }
    obj.SetActorPosRot(n, position, angles, MoveS8(r, kPlaceKind));
}

void MoveUnit::PlayMotion(const EventRecord& record)
{
    const std::uint8_t* r = record.Data();
    const int n = record.ActorNumber();
    const int packId = LoadS32(r + kPackId);
    const int ownerId = LoadS32(r + kOwnerId);
    const int number = LoadS32(r + kMotionNumber);
    const MotFile motion = FindMotion(packId, ownerId, number);
    ObjUnit& obj = module_->Obj();
    cGameObj* o = obj.GetReadyActorObject(n);
    if (!motion || o == nullptr)
        return;
    // A start of exactly -1 means the last frame, so a 60-frame motion starts at 59. Other
    // negative values, infinities and NaN start at 0; a value past the end is passed on unchanged.
    float start = LoadF32(r + kStart);
    if (start == -1.0f)
        start = static_cast<float>(MotFrameCount(motion) - 1);
    else if (start < 0.0f || !std::isfinite(start))
        start = 0.0f;
    const float speed = LoadF32(r + kSpeed);
    // The actor keeps the record's own speed, while the player gets it times the hold speed: 1.5
    // under a hold of 0.5 is stored as 1.5 and played at 0.75.
    obj.SetActorBaseSpeed(n, speed);
    const std::uint32_t options = LoadU32(r + kOptions);
    // This option works in reverse: the play flag is on unless the record's bit turns it off.
    std::uint32_t flags = (options & kNoMotionFlag800) == 0 ? kPlayFlag800 : 0;
    if ((options & kMotionFlag2) != 0)
        flags |= kPlayFlag2;
    if (MoveS8(r, kMotion) == 4)
        flags |= kPlayFlag10;
    const float playSpeed = speed * HoldSpeed();
    const float blend = LoadF32(r + kBlend);
    if (MoveS8(r, kMotion) == 2) {
        std::size_t seqSize = 0;
        // A missing sequence gives null and size 0, and the motion is still started through
        // PlaySeq.
        const void* seq = FindSequence(packId, ownerId, number, &seqSize);
        o->motion.PlaySeq(motion, seq, seqSize, blend, start, playSpeed, flags, 0);
    } else {
        o->motion.Play(motion, blend, start, playSpeed, flags, 0);
    }
    o->SetAction(cObj::kModeEvent, (options & kEventAction2) != 0 ? 2 : 1, 0, 0);
}

void MoveUnit::SetMotionSpeed(const EventRecord& record)
{
    const int n = record.ActorNumber();
    ObjUnit& obj = module_->Obj();
    cGameObj* o = obj.GetReadyActorObject(n);
    if (o == nullptr)
        return;
    const float speed = LoadF32(record.Data() + kSpeed);
    obj.SetActorBaseSpeed(n, speed);
    o->motion.SetSpeed(speed * HoldSpeed());
}

// The pack id is remapped first, and the room range is tested on the result: 0x7e0123 gives
// "r123.dat". Motion number 0x12 then ends the path in "_012.mot", or "_012_0.seq" for a sequence.
// The owner id is used as passed in.
int MoveUnit::MakeMotionPath(char* out, std::size_t size, int packId, int ownerId, int number, bool sequence)
{
    packId = RemapObjectId(packId);
    char pack[32];
    if (packId >= kRoomPackFirst && packId <= kRoomPackLast)
        std::snprintf(pack, sizeof pack, "r%03x.dat", packId & 0xfff);
    else if (MakeObjectPackName(pack, sizeof pack, packId) == 0)
        return 0;
    char owner[16];
    if (MakeObjectName(owner, sizeof owner, ownerId) == 0)
        return 0;
    const unsigned motion = static_cast<unsigned>(number);
    const int written = sequence ? std::snprintf(out, size, "%s\\%s_%03x_%x.seq", pack, owner, motion, 0u)
                                 : std::snprintf(out, size, "%s\\%s_%03x.mot", pack, owner, motion);
    // snprintf returns the length it wanted to write, so a path cut short by the buffer counts as
    // a failure and is not looked up.
    return written > 0 && static_cast<std::size_t>(written) < size ? 1 : 0;
}

MotFile MoveUnit::FindMotion(int packId, int ownerId, int number)
{
    char path[96];
    if (MakeMotionPath(path, sizeof path, packId, ownerId, number, false) == 0)
        return MotFile();
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile();
}

const void* MoveUnit::FindSequence(int packId, int ownerId, int number, std::size_t* size)
{
    *size = 0;
    char path[96];
    if (MakeMotionPath(path, sizeof path, packId, ownerId, number, true) == 0)
        return nullptr;
    std::uint32_t bytes = 0;
    void* data = FindFile(path, &bytes);
    if (data != nullptr)
        *size = bytes;
    return data;
}
