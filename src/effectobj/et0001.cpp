/*
 * Keeps a two-bone line stretched between two ends and runs an effect on it. Each end is either an
 * object's bone plus an offset or a fixed world point. PostUpdate places the ends and then counts
 * the life down, calling Stop when it runs out. The static calls take a general object and do
 * nothing when it is not such a line. Attaching, starting and stopping are also noted in one
 * shared record behind a mutex.
 */
#include "effectobj/et0001.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "state/TimeScale.h"

#include <cmath>
#include <mutex>

namespace {

struct cEt0001Record {
    std::mutex lock;
    et0001::cCall last;
};

cEt0001Record& Et0001Record()
{
    static cEt0001Record r;
    return r;
}

void NoteEt0001(et0001::eCall call, const cObj* line, std::uint32_t owner, int number)
{
    cEt0001Record& r = Et0001Record();
    std::lock_guard<std::mutex> hold(r.lock);
    r.last = {call, line, owner, number};
}

// End 0 is the start and end 1 the far end. Attaching the far end clears endAtPoint, since
// PlaceEnds would otherwise keep the fixed point and ignore the bone.
void AttachEndOf(cGameObj* line, int end, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    l->ends[end].Set(object);
    if (end == 1)
        l->endAtPoint = 0;
    l->endBones[end] = bone;
    l->endOffsets[end] = offset;
    NoteEt0001(end == 0 ? et0001::eCall::AttachStart : et0001::eCall::AttachEnd, line, 0, bone);
}

// The key the line's effects are started and stopped under.
constexpr int kLineEffectKey = 0;
constexpr int kFreezeWord = 6;
constexpr std::uint32_t kFreezeBit = 0x10000000u;
constexpr std::uint32_t kPlacedBoneFlags = cModelNode::kLocalLocked | cModelNode::kWorldFixed;
// The shared handle of channel 1.
constexpr int kClockHandle = 1;

// The world point of an end on the object's bone, or false without it.
bool EndOnBone(const cObjRef& ref, int bone, const D3DXVECTOR4& offset, D3DXVECTOR4* out)
{
    // On failure the output is left untouched, so an end that lost its object stays at its last
    // point.
    auto* o = dynamic_cast<cGameObj*>(ref.Get());
    const cModelNode* node = o != nullptr ? o->GetBone(bone) : nullptr;
    if (node == nullptr)
        return false;
    // The offset is in the bone's own space: (0, 0, 2) lands two times the matrix's third row away
    // from the bone's position.
    const D3DXMATRIX& m = node->world;
    *out = D3DXVECTOR4(offset.x * m._11 + offset.y * m._21 + offset.z * m._31 + m._41,
                       offset.x * m._12 + offset.y * m._22 + offset.z * m._32 + m._42,
                       offset.x * m._13 + offset.y * m._23 + offset.z * m._33 + m._43, 1.0f);
    return true;
}

void PlaceBone(cModelNode* node, float pitch, float yaw, const D3DXVECTOR4& at)
{
    if (node == nullptr)
        return;
    // The position is written after the rotation because both go into the same matrix.
    MatrixRotationEuler(&node->world, D3DXVECTOR3(pitch, yaw, 0.0f), EULER_ZYX);
    node->world._41 = at.x;
    node->world._42 = at.y;
    node->world._43 = at.z;
}

} // namespace

int et0001::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModel, &wmbSize);
    const void* wtb = FindFile(kTextures, &wtbSize);
    // Only a model that is present but does not load refuses the line.
    if (wmb != nullptr && wtb != nullptr && LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    for (cObjRef& end : ends)
        end.Set(nullptr);
    endBones[0] = endBones[1] = 0;
    endOffsets[0] = endOffsets[1] = startPoint = endPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    lifetime = fadeFrames = 0.0f;
    clock.Assign(GlobalTimeScaleHandles[kClockHandle]);
    for (int bone : {0, 1})
        if (cModelNode* node = GetBone(bone))
            node->flags |= kPlacedBoneFlags;
    return 1;
}

void et0001::PreUpdate()
{
    for (cObjRef& end : ends)
        if (end.Get() != nullptr && end.Get()->IsRetired())
            end.Set(nullptr);
}

void et0001::PostUpdate()
{
    if (GameFlags::Test(kFreezeWord, kFreezeBit))
        return;
    PlaceEnds();
    // A life of 0 means no limit. A life of 2 at scale 1 calls Stop on the second unfrozen frame.
    if (lifetime > 0.0f) {
        lifetime -= clock.GetScale();
        if (lifetime <= 0.0f)
            Stop();
    }
}

void et0001::Release()
{
    lifetime = 0.0f;
    // Kills the effects at once, whatever fadeFrames says, while this object is still there as
    // their key.
    EspManager::KillByKey(kLineEffectKey, this, 0);
    effectNumber = -1;
    for (cObjRef& end : ends)
        end.Set(nullptr);
    cGameObj::Release();
}

void et0001::PlaceEnds()
{
    EndOnBone(ends[0], endBones[0], endOffsets[0], &startPoint);
    if (endAtPoint == 0)
        EndOnBone(ends[1], endBones[1], endOffsets[1], &endPoint);
    const D3DXVECTOR2 angles = PitchYaw(startPoint, endPoint);
    // The angles belong to the far bone, so the start bone takes the opposite pitch and a half
    // turn of yaw. With the start at the origin and the end at (0, 0, 5), the yaw is pi: the far
    // bone faces back along -Z, and the start bone's 2 pi wraps to 0, facing +Z.
    PlaceBone(GetBone(0), -angles.x, WrapAngle(angles.y + 3.14159265f), startPoint);
    PlaceBone(GetBone(1), angles.x, angles.y, endPoint);
}

D3DXVECTOR2 et0001::PitchYaw(const D3DXVECTOR4& start, const D3DXVECTOR4& end)
{
    const D3DXVECTOR4 d = start - end;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A start above the end gives a negative pitch: 3 up and 4 across is about -0.64 radians.
    const float pitch = d.y == 0.0f && flat == 0.0f ? 0.0f : -std::atan2(d.y, flat);
    const float yaw = d.x == 0.0f && d.z == 0.0f ? 0.0f : std::atan2(d.x, d.z);
    return D3DXVECTOR2(pitch, yaw);
}

void et0001::Stop()
{
    // A negative number means no effect is noted as running, so there is nothing to end.
    if (effectNumber >= 0) {
        if (fadeFrames > 0.0f)
            EspManager::EndByKey(fadeFrames, kLineEffectKey, this, 0);
        else
            EspManager::KillByKey(kLineEffectKey, this, 0);
    }
    effectNumber = -1;
    lifetime = 0.0f;
    // The objects are let go but both points stay, so a fading effect still has its line to lie
    // on.
    for (cObjRef& end : ends)
        end.Set(nullptr);
    NoteEt0001(eCall::StopEffect, this, effectOwner, -1);
}

void et0001::AttachStart(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    AttachEndOf(line, 0, object, bone, offset);
}

void et0001::AttachEnd(cGameObj* line, cGameObj* object, int bone, const D3DXVECTOR4& offset)
{
    AttachEndOf(line, 1, object, bone, offset);
}

int et0001::StartEffect(cGameObj* line, std::uint32_t owner, int effect)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return 0;
    // The old effect must go before the new one starts, as both share the same key and a later
    // kill would take the new one too.
    EspManager::KillByKey(kLineEffectKey, l, 0);
    // Places the bones now, so the effect does not start on positions left from an earlier frame.
    l->PlaceEnds();
    l->effectOwner = owner;
    l->effectNumber = effect;
    const int started = EspManager::CallEffectOnObject(owner, effect, &l->clock, l, kLineEffectKey, l, 0);
    NoteEt0001(eCall::StartEffect, line, owner, effect);
    return started;
}

// Unlike Stop, this never fades and leaves the ends and the life as they were.
void et0001::StopEffect(cGameObj* line)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    if (l->effectNumber >= 0)
        EspManager::KillByKey(kLineEffectKey, l, 0);
    l->effectNumber = -1;
    NoteEt0001(eCall::StopEffect, line, l->effectOwner, -1);
}

void et0001::SetStartPoint(cGameObj* line, const D3DXVECTOR4& point)
{
    if (auto* l = dynamic_cast<et0001*>(line)) {
        // Without an object PlaceEnds has no bone to read, so it cannot overwrite the point set
        // here.
        l->ends[0].Set(nullptr);
        l->startPoint = point;
    }
}

void et0001::AttachEndToPoint(cGameObj* line, const D3DXVECTOR4& point)
{
    auto* l = dynamic_cast<et0001*>(line);
    if (l == nullptr)
        return;
    l->ends[1].Set(nullptr);
    l->endAtPoint = 1;
    l->endPoint = point;
}

void et0001::SetParams(cGameObj* line, float value, float second)
{
    if (auto* l = dynamic_cast<et0001*>(line)) {
        l->params[0] = value;
        l->params[1] = second;
        l->lifetime = value;
        l->fadeFrames = second;
        l->clock.Assign(GlobalTimeScaleHandles[kClockHandle]);
    }
}

void et0001::SetLifetime(cGameObj* line, float frames, int value)
{
    if (auto* l = dynamic_cast<et0001*>(line)) {
        l->lifetime = frames;
        l->lifetimeValue = value;
        // The whole number doubles as the fade: frames 2 and value 10 give a life of 2 and a fade
        // of 10. Unlike SetParams, this leaves params alone.
        l->fadeFrames = static_cast<float>(value);
        l->clock.Assign(GlobalTimeScaleHandles[kClockHandle]);
    }
}

et0001::cCall et0001::LastCall()
{
    cEt0001Record& r = Et0001Record();
    std::lock_guard<std::mutex> hold(r.lock);
    // The copy is made while the lock is held, so the caller gets fields from one single call.
    return r.last;
}
