/*
 * Turns one effect definition into emitters over time. Start stores the placement and seed and
 * derives the lifetime from the entries. Each Update compares every entry's start frame with a
 * scaled and an unscaled frame counter, creates the emitters due now, then advances both counters.
 * An emitter takes the root's call data, a parent picked by EmitterParent and either the fixed
 * call matrix or the followed one. The definition must be set before Start, the variants before
 * Update.
 */
#include "esp/EspRoot.h"

#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "esp/EspTypeTable.h"
#include "file/ObjectId.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace {

// A sub-variant of 255 on the root accepts every entry's sub-variant; the variant has no such
// wildcard and must match exactly.
constexpr int kAnyVariant = 255;
constexpr std::uint8_t kFirstSkippedKind = 2;
constexpr int kMinLifetime = 2;
constexpr std::int32_t kSelectorNone = -1;
constexpr std::int32_t kSelectorCallParent = 0;
constexpr std::int32_t kSelectorPlayer = 1;
constexpr std::int32_t kSelectorCamera = 2;
// The text says that the event parent model selector [%s] is invalid and must be corrected in the
// tool.
constexpr const char* kBadSelector = "イベント親モデル指定[%s]が不正です。ツールで修正してください。";

// The object's own time-scale handle when it accepts attached effects.
TimeScaleHandle* OwnClock(cObj* object)
{
    // The flag test must come before the cast, which is unchecked. A null object passes through as
    // null, so callers can hand over a lookup result directly.
    if (object == nullptr || (object->flags.load(std::memory_order_acquire) & cObj::kFlagGameObj) == 0)
        return nullptr;
    return &static_cast<cGameObj*>(object)->timeScaleHandle;
}

} // namespace

int EspRoot::Start(const Ef2::EmitterEntry&, cObj* parent, const D3DXMATRIX& matrix, const D3DXVECTOR4&,
                   std::uint32_t seed)
{
    callMatrix = followMatrix = matrix;
    frame = 0.0f;
    // Starting at -1 makes the first Update see a step from -1 to 0, so entries with start frame 0
    // fire.
    framePrev = -1.0f;
    rawFrame = 0.0f;
    rawFramePrev = -1.0f;
    entry = Ef2::EmitterEntry();
    // Only an effect call gives a root its definition: an emitter whose
    // particle type names the root has none to walk.
    if (!definition) {
        Report("a root without an effect definition (an emitter's particle type %u)", kEspTypeRoot);
        return 0;
    }
    parentLink.Set(parent);
    if (parent != nullptr)
        SetCallFlags(EspCall::kHadParent);
    std::int32_t life = 0;
    for (int i = 0, n = definition.EntryCount(); i < n; ++i) {
        const std::int32_t start = definition.Entry(i).U16(Ef2::kEntryStartFrame);
        if (life < start)
            life = start + kMinLifetime;
    }
    // With no entries, or with all of them starting at frame 0, life is still 0 and the root gets
    // 2 frames.
    lifetime = life != 0 ? life : kMinLifetime;
    seedSum = seed;
    return 1;
}

cObj* EspRoot::EmitterParent(const Ef2::EmitterEntry& e, EspInstance& emitter) const
{
    cObj* parent = Parent();
    const std::int32_t selector = e.S32(Ef2::kEntryParent);
    const std::uint32_t call = CallFlags();
    if ((call & EspCall::kEventCall) != 0) {
        // In an event call only -1 means the root's own parent. The values 0, 1 and 2 go to the
        // event lookup as object ids, unlike in the switch below.
        if ((call & EspCall::kKeepParent) != 0 || selector == kSelectorNone)
            return parent;
        parent = EspManager::FindEventObject(selector, e.U8(Ef2::kEntrySubVariant));
        if (TimeScaleHandle* clock = OwnClock(parent))
            emitter.timeScaleRef.Assign(*clock);
        return parent;
    }
    switch (selector) {
    case kSelectorNone:
    case kSelectorCallParent:
        return parent;
    case kSelectorPlayer: {
        cObj* player = gPlayer;
        // With no player the emitter gets a null parent and keeps the clock reference it had.
        if (TimeScaleHandle* clock = OwnClock(player))
            emitter.timeScaleRef.Assign(*clock);
        return player;
    }
    case kSelectorCamera:
        return EspManager::CameraObject();
    default: {
        char name[16] = "?";
        MakeObjectName(name, sizeof name, selector);
        Report(kBadSelector, name);
        return parent;
    }
    }
}

void EspRoot::Update()
{
    const std::uint32_t call = CallFlags();
    timeScale = 1.0f;
    if ((call & EspCall::kOwnTimeScale) == 0)
        timeScale *= timeScaleRef.GetScale();
    const D3DXVECTOR4 noRotation(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0, n = definition.EntryCount(); i < n; ++i) {
        const Ef2::EmitterEntry e = definition.Entry(i);
        const std::uint32_t a = e.FlagsA();
        if ((a & Ef2::kFlagADisabled) != 0)
            continue;
        if (e.U8(Ef2::kEntryVariant) != variant)
            continue;
        if (subVariant != kAnyVariant && e.U8(Ef2::kEntrySubVariant) != subVariant)
            continue;
        const bool raw = (a & kA1OwnClock) != 0 || (call & EspCall::kOwnTimeScale) != 0;
        // Fractions are cut so that an entry fires once per whole frame: going from 3.0 to 3.5
        // gives 3 twice and is skipped, going from 3.5 to 4.0 fires the entries that start at 4.
        const float now = std::trunc(raw ? rawFrame : frame);
        const float before = std::trunc(raw ? rawFramePrev : framePrev);
        if (now == before || now != static_cast<float>(e.U16(Ef2::kEntryStartFrame)))
            continue;
        const std::uint8_t kind = e.U8(Ef2::kEntryEmitterKind);
        if (kind >= kFirstSkippedKind)
            continue;
        // The heap reserve is open only when both the call and the entry ask for it.
        const int reserve = (call & EspCall::kUseReserve) != 0 && (e.FlagsB() & kB23Reserve) != 0 ? 1 : 0;
        EspInstance* emitter = EspManager::AllocInstance(kind == 0 ? kEspTypeEmitter : kEspTypeEmitterRotating, reserve);
        if (emitter == nullptr)
            continue;
        emitter->CopyCallFrom(*this);
        // Runs after the call data is copied, so a clock assigned here is the last one set before
        // Start.
        cObj* parent = EmitterParent(e, *emitter);
        // The running sum carries over from emitter to emitter and wraps as an unsigned value.
        seedSum += rng.RangeUInt(0, 65535);
        const int part = PartNoFor(e);
        const D3DXMATRIX& at = part < kFirstSpecialPart || part == kPartRoot ? callMatrix : followMatrix;
        if (emitter->Start(e, parent, at, noRotation, seedSum) == 0) {
            // AllocInstance has already listed the emitter as alive, so a refused start has to
            // kill it. The break ends only this walk; the time step below still runs.
            emitter->Kill();
            break;
        }
        if (handle != nullptr)
            handle->Link(emitter);
    }
    StepTime();
    rawFramePrev = rawFrame;
    // Grows by one per Update whatever the time scale, which is what entries on their own clock
    // count by.
    rawFrame += 1.0f;
    if ((CallFlags() & EspCall::kFollowLinked) != 0 && !IsAttached()) {
        D3DXVECTOR3 d;
        if (FollowDelta(&d)) {
            // Only the translation follows, and only after the walk, so emitters made in this
            // update use the placement from before the move.
            followMatrix._41 += d.x;
            followMatrix._42 += d.y;
            followMatrix._43 += d.z;
        }
    }
}
