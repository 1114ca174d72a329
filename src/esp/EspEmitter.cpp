/*
 * Spawns the particles of an effect entry at intervals, either all at one matrix or fanned about
 * an axis. Start keeps a copy of the entry, attaches the emitter and seeds its random numbers;
 * Update then steps the time and the end and counts emitTimer down until Emit is due. Emit
 * allocates the particles, starts them at the matrix SpawnMatrix gives and passes the emitter's
 * scale, colour and end on through HandOn. Particles of link mode 1 also join the linked chain,
 * which is walked under the SpawnChain lock and keeps a finished emitter waiting until it is
 * empty.
 */
#include "esp/EspEmitter.h"

#include "obj/EspLocks.h"
#include "esp/EspRuntime.h"
#include "hw/math/HwMatrix.h"
#include "obj/cObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kIntervalBase = 0.999f;
constexpr float kLastBlend = 0.99f;
// Offsets into the view that ParamWords returns; the first three are read as signed 16-bit words,
// the link mode as one signed byte.
constexpr std::size_t kWordAxis = 0x00;     // WK0
constexpr std::size_t kWordArc = 0x02;      // WK1, degrees
constexpr std::size_t kWordArcStart = 0x04; // WK2, degrees
constexpr std::size_t kWordLinkMode = 0x17; // WK15
constexpr std::int32_t kLinkChained = 1;
constexpr std::int32_t kFirstBadLinkMode = 2;
constexpr const char* kNullModeWithoutParent = "NullModeのフラグが立っているのに親が存在しません";
constexpr const char* kLinkNeedsEsp00 = "エミッタ00のWk15[%d]のリンク機能は、esp00にしか使えません。";
constexpr const char* kReverseLink = "エミッタ00のWk15[%d]の逆順表示は未実装です。";
constexpr const char* kBadAxis = "回転軸指定[%d]が不正";
constexpr const char* kUnknownType = "無効な効果ＩＤです[%d]";

D3DXMATRIX Translation(const D3DXVECTOR4& v)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, v.x, v.y, v.z);
    return m;
}

D3DXMATRIX Rotation(const D3DXVECTOR4& angles)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(angles.x, angles.y, angles.z), EULER_ZYX);
    return m;
}

D3DXVECTOR4 Mul(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
}

} // namespace

// The rotation vector is ignored here. On 0 the instance may be half set up and the caller has to
// kill it, as Emit does with its particles.
int EspEmitter::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4&,
                      std::uint32_t seed)
{
    spawnMatrix = matrix;
    entry = e;
    StartCommon(e);
    // Set before Attach, which would otherwise give an emitter with sub steps the part
    // kPartSubSteps and, in null mode, return before setting the parentMatrix read below.
    flagsC |= kC31NoParentScale;
    if (Attach(e, parent) == 0)
        return 0;
    // A non-zero seed in the entry replaces the caller's, so that the effect starts from the same
    // seed each time.
    if (const std::uint8_t own = e.U8(Ef2::kEntrySeed))
        seed = own;
    seedSum = seed;
    rng.SetSeed(seed);
    const Ef2::ParticleParams params = e.Emitter() ? e.Emitter() : EspDefaultParams();
    InitFromParams(params);
    if ((flagsA & kA13NullMode) != 0) {
        cObj* p = Parent();
        if (p == nullptr || !IsAttached()) {
            Report("%s", kNullModeWithoutParent);
            return 0;
        }
        const D3DXMATRIX& root = p->GetBone(-1)->world;
        D3DXMATRIX inverseRoot;
        MatrixInverse(&inverseRoot, root);
        D3DXMATRIX relative;
        D3DXMatrixMultiply(&relative, parentMatrix, &inverseRoot);
        D3DXMATRIX scale;
        D3DXMatrixScaling(&scale, baseScale.x, baseScale.y, baseScale.x);
        D3DXMATRIX m = spawnMatrix * scale * Rotation(rotation) * Translation(position);
        // Only the bone's position relative to the root is kept; the turn comes from the root.
        // Emit does not rebuild the matrix in this mode, so later movement of the parent does not
        // reach it there.
        D3DXMATRIX offset;
        D3DXMatrixTranslation(&offset, relative._41, relative._42, relative._43);
        emitMatrix = m * offset * root;
    }
    const std::uint16_t life = e.U16(Ef2::kEntryEmitterLife);
    // A life of 10 gives a lifetime of 11. 0 stays 0, which Update takes as no limit.
    lifetime = life != 0 ? life + 1 : 0;
    framePrev = frame;
    frame += 2.0f;
    // With the timer at 0 the first Update with a positive time scale emits at once.
    emitTimer = 0.0f;
    emitTimerPrev = -1.0f;
    UpdateWobble();
    finished = 0;
    if (const Ef2::cView words = params.ParamWords()) {
        linkMode = words.S8(kWordLinkMode);
        if (linkMode != 0 && e.Type() != 0) {
            Report(kLinkNeedsEsp00, linkMode);
            return 0;
        }
        if (linkMode >= kFirstBadLinkMode) {
            Report(kReverseLink, linkMode);
            return 0;
        }
    }
    if (e.U8(Ef2::kEntrySubSteps) != 0) {
        emitMatrix = Rotation(worldRot) * Translation(position + wobble) * spawnMatrix;
        if (IsAttached())
            emitMatrix = emitMatrix * *parentMatrix;
        // Gives the first emission a matrix to blend from; otherwise its first sub step would
        // blend from the zero matrix the member starts with.
        prevEmitMatrix = emitMatrix;
    }
    return 1;
}

int EspEmitterRotating::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                              const D3DXVECTOR4& rotationVector, std::uint32_t seed)
{
    if (EspEmitter::Start(e, parent, matrix, rotationVector, seed) == 0)
        return 0;
    arc = kTwoPi;
    const Ef2::ParticleParams params = e.Emitter() ? e.Emitter() : EspDefaultParams();
    if (const Ef2::cView words = params.ParamWords()) {
        axis = words.S16(kWordAxis);
        // An arc of 0 degrees in the words keeps the full turn set above.
        if (const std::int16_t degrees = words.S16(kWordArc))
            arc = static_cast<float>(degrees) * kTwoPi / 360.0f;
        arcStart = static_cast<float>(words.S16(kWordArcStart)) * kTwoPi / 360.0f;
    }
    // The unsigned compare refuses negative axes too: -1 becomes a huge number. SpawnMatrix
    // therefore sees only 0 to 3, and its default case is the random axis.
    if (static_cast<std::uint32_t>(axis) >= 4) {
        Report(kBadAxis, axis);
        return 0;
    }
    return 1;
}

void EspEmitter::SpawnMatrix(D3DXMATRIX* out, const D3DXMATRIX& emit, int, int)
{
    *out = emit;
}

void EspEmitterRotating::SpawnMatrix(D3DXMATRIX* out, const D3DXMATRIX& emit, int n, int j)
{
    // Divided by n, not n - 1, so that a full turn does not put the last particle on the first: 4
    // particles over 360 degrees stand at 0, 90, 180 and 270 past arcStart.
    const float angle = arcStart + arc * static_cast<float>(j) / static_cast<float>(n);
    D3DXMATRIX r;
    switch (axis) {
    case kAxisY:
        D3DXMatrixRotationY(&r, angle);
        break;
    case kAxisZ:
        D3DXMatrixRotationZ(&r, angle);
        break;
    case kAxisX:
        D3DXMatrixRotationX(&r, angle);
        break;
    default: {
        const float x = rng.Unit() * kTwoPi;
        const float y = rng.Unit() * kTwoPi;
        const float z = rng.Unit() * kTwoPi;
        MatrixRotationEuler(&r, D3DXVECTOR3(x, y, z), EULER_ZYX);
        break;
    }
    }
    // The turn comes first, so it is about the emitter's own axis and not the world's.
    D3DXMatrixMultiply(out, &r, &emit);
}

void EspEmitter::Finish()
{
    finished = 1;
    if (!HasLinkedParticles())
        Kill();
}

void EspEmitter::StepFrameAndEnd()
{
    framePrev = frame;
    frame += (flagsB & kB24OneFrame) != 0 ? 1.0f : timeScale;
    // An endLength of 0 means that no end was asked for. The delay has to run out before the fade
    // starts to count.
    if (endLength == 0.0f)
        return;
    if (endDelay > 0.0f) {
        endDelayPrev = endDelay;
        endDelay -= timeScale;
        return;
    }
    endFadePrev = endFade;
    endFade -= timeScale;
    if (endFade < 0.0f)
        Finish();
}

void EspEmitter::Update()
{
    if (finished == 1) {
        if (!HasLinkedParticles())
            Kill();
        return;
    }
    timeScale = entry.F32(Ef2::kEntryTimeScale);
    // The outside time scale is left out for calls and entries that run on their own clock; the
    // entry's factor applies in both cases.
    if ((CallFlags() & EspCall::kOwnTimeScale) == 0 && (flagsA & kA1OwnClock) == 0)
        timeScale *= timeScaleRef.GetScale();
    if (lifetime != 0 && frame >= static_cast<float>(lifetime))
        Finish();
    StepFrameAndEnd();
    StepAnimated();
    UpdateWobble();
    ComputeScale();
    emitTimerPrev = emitTimer;
    emitTimer -= timeScale;
    if (emitTimer <= 0.0f) {
        // The 0.999 makes the timer cross zero on a whole frame: an interval of 4 without random
        // part gives 4.999, which falls to -0.001 on the fifth update at time scale 1. An interval
        // of 0 emits on every update.
        float interval = static_cast<float>(entry.U8(Ef2::kEntryInterval)) + kIntervalBase +
                         rng.Unit() * static_cast<float>(entry.U8(Ef2::kEntryIntervalRandom));
        if (const std::uint8_t times = entry.U8(Ef2::kEntryIntervalScale))
            interval *= static_cast<float>(times);
        // The signed change grows in over the life: -4 at frame 30 of 60 shortens the interval by
        // 2. Without a lifetime there is no share to take, and the division would be by 0.
        if (lifetime > 0 && entry.S8(Ef2::kEntryIntervalChange) != 0)
            interval += static_cast<float>(entry.S8(Ef2::kEntryIntervalChange)) * frame / static_cast<float>(lifetime);
        emitTimer = interval;
        emitTimerPrev = interval - 1.0f;
        Emit();
    }
    // An emitter without parent or attachment is carried along by the followed object's movement
    // instead.
    if (Parent() == nullptr && (CallFlags() & EspCall::kFollowLinked) != 0 && !IsAttached()) {
        D3DXVECTOR3 d;
        if (FollowDelta(&d))
            position = position + D3DXVECTOR4(d, 0.0f);
    }
}

// The count's growth at this frame, held to what the instance list can hold
// before it becomes a whole count: a frame run far past the life (a huge
// time scale) took it past any int, and a NaN frame grows nothing.
int EspEmitter::CountGrowth(float growth)
{
    constexpr float kMost = static_cast<float>(EspManager::kInstanceCapacity);
    // std::clamp would pass a NaN through, and converting that to int is undefined.
    if (std::isnan(growth))
        return 0;
    return static_cast<int>(std::clamp(growth, -kMost, kMost));
}

void EspEmitter::Emit()
{
    const int subSteps = entry.U8(Ef2::kEntrySubSteps);
    const bool nullMode = (flagsA & kA13NullMode) != 0;
    const std::uint32_t type = entry.Type();
    const int reserve = (CallFlags() & EspCall::kUseReserve) != 0 && (flagsB & kB23Reserve) != 0 ? 1 : 0;
    const D3DXVECTOR4 noRotation(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i <= subSteps; ++i) {
        if (!nullMode) {
            emitMatrix = Rotation(worldRot) * Translation(position + wobble) * spawnMatrix;
            // With sub steps the parent's matrix is multiplied in here, so that the blend runs
            // between places in the world. Particles of such an entry take kPartSubSteps in
            // PartNoFor instead of the entry's part.
            if (subSteps != 0) {
                if (IsAttached())
                    emitMatrix = emitMatrix * *parentMatrix;
                // With 3 sub steps b is 0.25, 0.5, 0.75 and 1. The last is above kLastBlend, so
                // that pass uses the new matrix as it is.
                const float b = static_cast<float>(i + 1) / static_cast<float>(subSteps + 1);
                if (b <= kLastBlend)
                    MatrixLerp(&emitMatrix, prevEmitMatrix, emitMatrix, b);
            }
        }
        int n = entry.U8(Ef2::kEntryCount) +
                static_cast<int>(rng.Unit() * static_cast<float>(entry.U8(Ef2::kEntryCountRandom)));
        if (lifetime > 0 && entry.S8(Ef2::kEntryCountChange) != 0) {
            n += CountGrowth(static_cast<float>(entry.S8(Ef2::kEntryCountChange)) * frame /
                             static_cast<float>(lifetime));
            // Applies only where the entry has a count change: a count of 2 with a growth of -3
            // still emits 1, while a plain count of 0 emits nothing.
            if (n < 1)
                n = 1;
        }
        for (int j = 0; j < n; ++j) {
            EspInstance* particle = EspManager::AllocInstance(type, reserve);
            if (particle == nullptr) {
                // Only an unknown type is reported; a known type that gets no instance is passed
                // over silently and the loop tries the next particle.
                if (EspManager::IsKnownEffectType(type) == 0)
                    Report(kUnknownType, static_cast<int>(type));
                continue;
            }
            particle->CopyCallFrom(*this);
            D3DXMATRIX at;
            SpawnMatrix(&at, emitMatrix, n, j);
            // Drawn after SpawnMatrix, which may use the same generator. Changing the order of the
            // draws changes how every seeded effect looks.
            seedSum += rng.RangeUInt(0, 65535);
            if (particle->Start(entry, Parent(), at, noRotation, seedSum) == 0) {
                particle->Kill();
                // Gives up the rest of this pass only; later sub steps still try.
                break;
            }
            if (handle != nullptr)
                handle->Link(particle);
            if (linkMode == kLinkChained) {
                EspLockGuard guard(EspLocks::SpawnChain());
                linked.Append(&particle->childLink);
            }
            if (linkMode != 0) {
                particle->flagsC |= kC26SavedPosKey | kC27Linked;
                particle->UpdateWobble();
                particle->savedPos = particle->worldPos;
            }
            HandOn(*particle);
        }
        // The next pass blends from the matrix just used, and the next emission from the unblended
        // one of the last pass.
        if (subSteps != 0)
            prevEmitMatrix = emitMatrix;
    }
}

void EspEmitter::HandOn(EspInstance& p)
{
    p.baseScale.x *= scaleX;
    p.baseScale.y *= scaleY;
    p.colour = Mul(p.colour, colour);
    p.baseColour = Mul(p.baseColour, colour);
    if (p.IsPersistent() != 0) {
        // These are the emitter's own counters, not the particle's: if its end is running, the
        // next step takes endFade below zero and finishes it.
        endDelay = endFade = 0.0f;
        endDelayPrev = endFadePrev = -1.0f;
        return;
    }
    if (endLength == 0.0f)
        return;
    p.BeginEnd(data.U8(Ef2::kParamEndDelay), endLength);
    // The particle's own fade is shorter, so the time the emitter has already faded is taken off
    // it. With 20 of 30 frames left, 10 are spent: a fade of 15 goes on with 5, one of 8 is held
    // at 0.
    if (endLength > p.endLength) {
        const float spent = endLength - endFade;
        const float left = p.endLength - spent;
        p.endFade = left > 0.0f ? left : 0.0f;
        p.endFadePrev = left > 0.0f ? left - 1.0f : -1.0f;
    }
}

void EspEmitter::Draw()
{
    if (linkMode == 0)
        return;
    EspLockGuard guard(EspLocks::SpawnChain());
    for (EspLinkNode* node = linked.next; node != nullptr; node = node->next)
        node->instance->Draw();
}

void EspEmitter::Release()
{
    EspLockGuard guard(EspLocks::SpawnChain());
    while (linked.next != nullptr)
        linked.next->Unlink();
}
