/*
 * Holds what effect instances share: the call's key and owner, attachment to a parent bone, time
 * and end, and the way out through Kill. Attach picks the bone whose matrix the instance follows,
 * StepTime advances the frame and the end that BeginEnd set, and Detach fixes the instance where
 * the parent last had it. Instances with an owner are also counted in groups by key and owner, so
 * that a stop nobody can match is dismissed without a lock. Kill only clears the alive bit and
 * leaves the handle's chain; the memory goes in Destroy.
 */
#include "esp/EspInstance.h"

#include "esp/EspBankTable.h"
#include "obj/EspLocks.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "obj/cGameObj.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kReportSize = 256;
constexpr const char* kMissingBone = "パーツ番号[%d]は、親モデルに存在しません。（最大[%d]）";
constexpr const char* kMissingParent = "パーツ番号[%d]が指定されていますが、親モデルが存在しません";

// The default particle parameter record, followed by the emitter record's
// 48 bytes that nothing reads.
std::array<std::uint8_t, Ef2::kEmitterParamsSize> MakeDefaultParams()
{
    // Everything not set below stays zero. The factors are 1, so that an entry without parameters
    // of its own neither damps, scales nor tints.
    std::array<std::uint8_t, Ef2::kEmitterParamsSize> r{};
    const auto put = [&r](std::size_t at, float v) { std::memcpy(&r[at], &v, sizeof v); };
    const std::uint32_t flags = (1u << 26) | EspInstance::kParamColour;
    std::memcpy(&r[Ef2::kParamFlags], &flags, sizeof flags);
    put(Ef2::kParamVelocityDamping, 1.0f);
    put(Ef2::kParamSpinDamping, 1.0f);
    put(Ef2::kParamScaleY, 1.0f);
    put(Ef2::kParamScaleX, 1.0f);
    for (std::size_t at : {0x098u, 0x09cu, 0x0a4u})
        put(at, 1.0f);
    for (std::size_t k = 0; k < 4; ++k) {
        put(Ef2::kParamColour + 4 * k, 1.0f);
        put(Ef2::kParamColourAnim + 4 * k, 1.0f);
    }
    put(Ef2::kParamFieldSensitivity, 1.0f);
    put(Ef2::kParamScaleZ, 1.0f);
    return r;
}

const std::array<std::uint8_t, Ef2::kEmitterParamsSize> kDefaultParams = MakeDefaultParams();

} // namespace

const Ef2::ParticleParams& EspDefaultParams()
{
    static const Ef2::ParticleParams record(kDefaultParams.data());
    return record;
}

EspInstance::EspInstance()
{
    // The links point back to their instance, which is how a walk along a chain, such as the
    // emitter's Draw, reaches it.
    handleLink.instance = this;
    childLink.instance = this;
    D3DXMatrixIdentity(&startRot);
}

namespace {

// The instances of each group of keys and owners (SetCallKey, the destructor).
constexpr std::size_t kKeyGroups = 512;
std::atomic<int> gKeyGroupCounts[kKeyGroups];

// Different keys and owners can share a group, so a count above 0 means only that a match is
// possible, while 0 rules it out. With key 0, owners 0x1000 and 0x1010 fall into groups 256 and
// 257.
std::atomic<int>& KeyGroup(std::int32_t key, std::uintptr_t owner)
{
    // Objects lie at least 16 bytes apart: the bits above the alignment.
    const std::uintptr_t h = (owner >> 4) ^ (owner >> 13) ^ (owner >> 22) ^
                             (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(key)) * 0x9E3779B1u);
    return gKeyGroupCounts[(h ^ (h >> 16)) % kKeyGroups];
}

} // namespace

void EspInstance::SetCallKey(std::int32_t callKey, std::uintptr_t owner)
{
    if (callKey == key && owner == keyOwner)
        return;
    // The new group is counted before the old one is released: if both are the same group, its
    // count does not touch 0 in between.
    if (owner != 0)
        KeyGroup(callKey, owner).fetch_add(1, std::memory_order_acq_rel);
    if (keyOwner != 0)
        KeyGroup(key, keyOwner).fetch_sub(1, std::memory_order_acq_rel);
    key = callKey;
    keyOwner = owner;
}

int EspInstance::KeyGroupCount(std::int32_t callKey, std::uintptr_t owner)
{
    return owner != 0 ? KeyGroup(callKey, owner).load(std::memory_order_acquire) : 0;
}

EspInstance::~EspInstance()
{
    // Takes the instance out of its group. Left out, the count would stay above 0 and stops for
    // that key would go on taking the locks.
    SetCallKey(0, 0);
    if (handleLink.IsLinked()) {
        EspLockGuard guard(EspLocks::Handle());
        handleLink.Unlink();
    }
}

void EspInstance::Destroy(EspInstance* instance)
{
    if (instance == nullptr)
        return;
    // The memory belongs to the Hw heap, so the destructor is called by hand and delete must not
    // be used.
    instance->~EspInstance();
    Hw::Free(instance);
}

// The base only records the parent and refuses to start; a type that can run overrides this.
int EspInstance::Start(const Ef2::EmitterEntry&, cObj* parent, const D3DXMATRIX&, const D3DXVECTOR4&, std::uint32_t)
{
    parentLink.Set(parent);
    return 0;
}

int EspInstance::UsesBank(std::uint32_t owner) const
{
    return owner == ownerId ? 1 : 0;
}

void EspInstance::Kill()
{
    // The bit is cleared in one atomic step, so of several callers only the one that found it set
    // goes on to unlink.
    if ((state.fetch_and(~kAlive, std::memory_order_acq_rel) & kAlive) == 0)
        return;
    EspLockGuard guard(EspLocks::Handle());
    handleLink.Unlink();
}

void EspInstance::BeginEnd(float delay, float fade)
{
    if (data) {
        // Non-zero values in the instance's own parameters win over the caller's: with a delay of
        // 0 and a fade of 20 there, a call with 5 and 60 uses 5 and 20.
        if (const std::uint8_t a = data.U8(Ef2::kParamEndDelay))
            delay = a;
        if (const std::uint8_t b = data.U8(Ef2::kParamEndFade))
            fade = b;
    }
    // An end already set is only ever replaced by a shorter one.
    if (endLength != 0.0f && endLength <= fade)
        return;
    endLength = fade;
    // What is left never grows. An end of 30 with 20 left, cut to 10, restarts at 10; with 4 left
    // it keeps the 4 and its delay.
    if (endFade == 0.0f || endFade > fade) {
        endFade = fade;
        endFadePrev = fade - 1.0f;
        endDelay = delay;
        endDelayPrev = delay - 1.0f;
    }
}

// Returns 0 once the instance has been killed, by its lifetime or by its end.
int EspInstance::StepTime()
{
    if (lifetime != 0 && frame >= static_cast<float>(lifetime)) {
        Kill();
        return 0;
    }
    framePrev = frame;
    frame += (flagsB & kB24OneFrame) != 0 ? 1.0f : timeScale;
    if (endLength != 0.0f) {
        if (endDelay > 0.0f) {
            endDelayPrev = endDelay;
            endDelay -= timeScale;
        } else {
            endFadePrev = endFade;
            endFade -= timeScale;
            // Ends on reaching zero: a fade of 2 at time scale 1 kills on the second step. The
            // emitter's own step waits until the value is below zero.
            if (endFade <= 0.0f) {
                Kill();
                return 0;
            }
        }
    }
    return 1;
}

int EspInstance::IsPersistent() const
{
    return (ParamFlags() & kParamPersistent) != 0 ? 1 : 0;
}

int EspInstance::StartCommon(const Ef2::EmitterEntry& e)
{
    flagsA = e.FlagsA();
    flagsB = e.FlagsB();
    return 1;
}

// Later rules win: the entry's part, then kPartSubSteps for particles of an entry with sub steps,
// then the handle's part, which counts only for entries of variant 255.
int EspInstance::PartNoFor(const Ef2::EmitterEntry& e) const
{
    int part = e.U8(Ef2::kEntryPart);
    if ((flagsC & kC31NoParentScale) == 0 && e.U8(Ef2::kEntrySubSteps) != 0)
        part = kPartSubSteps;
    if (handle != nullptr && (handle->flags & EspHandle::kFlagPartNo) != 0 && e.U8(Ef2::kEntryVariant) == 255)
        part = handle->partNo;
    return part;
}

int EspInstance::Attach(const Ef2::EmitterEntry& e, cObj* parent)
{
    parentLink.Set(parent);
    partNo = static_cast<std::uint16_t>(PartNoFor(e));
    D3DXMatrixIdentity(&startRot);
    // Special parts other than the root need no bone, so they succeed without a parent and leave
    // parentMatrix alone.
    if (partNo >= kFirstSpecialPart && partNo != kPartRoot)
        return 1;
    if (parent == nullptr) {
        // A call marked as having had a parent fails silently; otherwise the missing parent is
        // reported.
        if ((CallFlags() & EspCall::kHadParent) == 0)
            Report(kMissingParent, partNo);
        return 0;
    }
    const int bone = partNo == kPartRoot ? -1 : partNo;
    const cModelNode* node = parent->HasBone(bone) ? parent->GetBone(bone) : nullptr;
    if (node == nullptr) {
        Report(kMissingBone, bone, parent->GetBoneCount());
        return 0;
    }
    // The null mode emitter has already worked the parent into the spawn matrix, so its particles
    // must not follow the bone as well. The emitter itself sets kC31NoParentScale and goes on.
    if ((flagsA & kA13NullMode) != 0 && (flagsC & kC31NoParentScale) == 0)
        return 1;
    if ((flagsA & kA14ParentNull) != 0) {
        const cModelNode* root = parent->GetBone(-1);
        parentMatrix = &root->world;
        D3DXVECTOR3 p(position.x, position.y, position.z);
        D3DXVec3TransformCoord(&p, &p, &node->world);
        position = D3DXVECTOR4(p, 1.0f);
    } else {
        parentMatrix = &node->world;
    }
    detachFrame = e.S16(Ef2::kEntryDetachFrame);
    return 1;
}

void EspInstance::ApplyMatrix(const D3DXMATRIX& m)
{
    D3DXVECTOR3 p(position.x, position.y, position.z);
    D3DXVec3TransformCoord(&p, &p, &m);
    position = D3DXVECTOR4(p, position.w);
    // Velocity and acceleration are directions: they turn and scale with the matrix but must not
    // take its translation.
    D3DXVECTOR3 v(velocity.x, velocity.y, velocity.z);
    D3DXVec3TransformNormal(&v, &v, &m);
    velocity = D3DXVECTOR4(v, velocity.w);
    D3DXVECTOR3 a(accel.x, accel.y, accel.z);
    D3DXVec3TransformNormal(&a, &a, &m);
    accel = D3DXVECTOR4(a, accel.w);
    if ((flagsA & (kA0NoScale | kA5Display25 | kA20Display3D)) != 0 || (flagsB & (kB0KeepRotation | kB19RotateWobble)) != 0) {
        D3DXMATRIX r = m;
        // Only the turn and scale go into startRot; the translation is already in the position.
        r._41 = r._42 = r._43 = 0.0f;
        D3DXMatrixMultiply(&startRot, &startRot, &r);
    }
}

void EspInstance::Detach()
{
    // Applied before the pointer is dropped, so that position and motion carry over from the
    // parent's space.
    if (parentMatrix != nullptr)
        ApplyMatrix(*parentMatrix);
    parentMatrix = nullptr;
    parentLink.Clear();
}

void EspInstance::CheckDetach()
{
    // A detachFrame of -1 keeps the instance attached for good.
    if (parentMatrix != nullptr && detachFrame != -1 && frame >= static_cast<float>(detachFrame))
        Detach();
}

void EspInstance::CopyCallFrom(const EspInstance& from)
{
    ownerId = from.ownerId;
    bank = from.bank;
    effectNumber = from.effectNumber;
    callFlags.store(from.CallFlags(), std::memory_order_release);
    // Goes through SetCallKey so that the particle is counted in its group; plain assignment would
    // hide it from stops by key.
    SetCallKey(from.key, from.keyOwner);
    timeScaleRef.Assign(const_cast<TimeScaleHandle&>(from.timeScaleRef));
    handle = from.handle;
    followLink.Set(from.followLink.Get());
    // The end is copied as far as it has run, so a particle born during the emitter's fade does
    // not start a fresh one; HandOn then adjusts it to the particle's own fade.
    endLength = from.endLength;
    endDelay = from.endDelay;
    endDelayPrev = from.endDelayPrev;
    endFade = from.endFade;
    endFadePrev = from.endFadePrev;
    callScale = from.callScale;
}

void EspInstance::SetOverride(int mode, float a, float b, float c, float d)
{
    overrideMode = mode;
    overrideValues[0] = a;
    overrideValues[1] = b;
    overrideValues[2] = c;
    overrideValues[3] = d;
}

bool EspInstance::FollowDelta(D3DXVECTOR3* out)
{
    // Only objects that accept attached effects are followed.
    const cObj* follow = Follow();
    if (follow == nullptr) {
        // With nothing to follow, the flag is cleared so that later updates stop asking.
        ClearCallFlags(EspCall::kFollowLinked);
        return false;
    }
    const D3DXVECTOR4& d = static_cast<const cGameObj*>(follow)->move.GetDelta();
    *out = D3DXVECTOR3(d.x, d.y, d.z);
    return true;
}

const EspTextureRec* EspInstance::GetTexture(std::uint32_t number) const
{
    return EspManager::FindTexture(ownerId, number);
}

const EspModelRec* EspInstance::GetModel(std::uint32_t number) const
{
    return EspManager::FindModel(ownerId, number);
}

void EspInstance::Report(const char* format, ...) const
{
    // Longer messages are cut to 255 characters and the terminator.
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    HwDebugPrint("effect %u/%d type %u: %s", ownerId, effectNumber, typeId, text);
}

namespace {

// The instance calls of the handles objects embed (obj/EspHandle.h).
[[maybe_unused]] const bool gInstanceCallsForHandles = SetEspHandleCalls(
    {[](const EspInstance& i) { return i.IsAlive(); }, [](const EspInstance& i) { return i.IsPersistent(); },
     [](EspInstance& i) { i.Kill(); }, [](EspInstance& i, float delay, float fade) { i.BeginEnd(delay, fade); },
     [](EspInstance& i, int mode, float a, float b, float c, float d) { i.SetOverride(mode, a, b, c, d); },
     [](EspInstance& i) { return &i.handleLink; }});

} // namespace
