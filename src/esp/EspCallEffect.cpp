/*
 * Starts effects: the many call forms fill in defaults and end in CallEffectMatrix, which notes
 * the call, looks up the definition, then creates, fills, starts and lists a root instance and
 * links it to the handle. The calls that look a bank up hold a cBankRead over the look-up and the
 * use of what it found. Each thread slot keeps its own call count and last call, which the query
 * functions gather on demand. A static initialiser at the end hands the object system its entry
 * points.
 */
#include "esp/EspCallEffect.h"

#include "esp/EspBankReads.h"
#include "esp/EspBankTable.h"
#include "esp/EspRoot.h"
#include "esp/EspRuntime.h"
#include "esp/EspTypeTable.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjEffectPort.h"
#include "obj/cObj.h"

#include <atomic>
#include <mutex>

namespace EspManager {

namespace {

constexpr std::uint8_t kMatrixKind = 0xFE; // the first entry's byte 13: started at the matrix

// The calls of each thread slot, counted and the last kept under a lock of
// the slot's own (the calls take no other) with the clock at the call: the
// last call is the slot's record of the latest time.
struct alignas(64) cSlotCall {
    std::mutex lock;
    int count = 0;
    std::int64_t at = 0;
    cEffectCall last{};
};

struct cCallRecord {
    cSlotCall slots[Hw::kThreadSlotCount];
};

cCallRecord& Record()
{
    static cCallRecord record;
    return record;
}

void NoteCall(const cEffectCall& call)
{
    cSlotCall& slot = Record().slots[Hw::GetThreadSlot()];
    // The clock is read before the lock is taken, so waiting for a thread that reads the slot does
    // not make the call look later than it was.
    const std::int64_t at = Hw::GetTimeTicks();
    const std::lock_guard<std::mutex> hold(slot.lock);
    ++slot.count;
    slot.at = at;
    slot.last = call;
}

std::atomic<CallProbe> gProbe{nullptr};

// The definition of an effect number of a bank: 1 and the definition.
int FindDefinition(const EspBank& bank, int effect, Ef2::EffectDef* out)
{
    // Tested before the cast: -1 would turn into 4294967295 and be looked up as a high effect
    // number.
    if (effect < 0) {
        *out = Ef2::EffectDef();
        return 0;
    }
    const auto number = static_cast<std::uint32_t>(effect);
    return number >= Ef2::kHighEffects ? bank.GetEffectHigh(number, out) : bank.GetEffect(number, out);
}

// The owner's definition within a bank read: 1, or 0 (with a line for a
// missing bank).
int LookUp(const cBankRead&, std::uint32_t owner, int effect, EspBank** bank, Ef2::EffectDef* def)
{
    *bank = FindBank(owner);
    // The unnamed read argument makes the caller prove that it holds a read: the one inside
    // FindBank ends when that returns, and *bank would then no longer be kept from release.
    if (*bank == nullptr) {
        char name[kOwnerNameSize];
        GetOwnerName(owner, name, sizeof name);
        HwDebugPrint("EspManager: no effect bank for %s (effect %d)", name, effect);
        *def = Ef2::EffectDef();
        return 0;
    }
    return FindDefinition(**bank, effect, def);
}

} // namespace

// Builds the placement from position, rotation and scale, then calls CallEffectMatrix. A null
// position or rotation leaves that part out, so with both null and scale 1 the matrix is the
// identity.
int CallEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
               const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
               std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale)
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (position != nullptr)
        D3DXMatrixTranslation(&m, position->x, position->y, position->z);
    if (rotation != nullptr) {
        D3DXMATRIX r;
        MatrixRotationEuler(&r, *rotation, EULER_ZYX);
        // D3DX matrices work on row vectors, so the left factor applies first: the effect turns
        // about its own origin and is then moved. The other order would swing it round the origin
        // of the space.
        m = r * m;
    }
    const D3DXVECTOR4 rotationVector = rotation != nullptr ? D3DXVECTOR4(*rotation, 1.0f) : D3DXVECTOR4(0, 0, 0, 1.0f);
    if (scale != 1.0f) {
        D3DXMATRIX s;
        D3DXMatrixScaling(&s, scale, scale, scale);
        // Scale goes leftmost and so applies before rotation and position. With scale 2, position
        // (10, 0, 0) and no rotation, the point (1, 0, 0) lands on (12, 0, 0); the position itself
        // is not scaled.
        m = s * m;
    }
    // The scale is passed on although the matrix already holds it, because CallEffectMatrix stores
    // it in the root. That function does not scale the matrix, so its direct callers must bring a
    // matrix already scaled.
    return CallEffectMatrix(handle, owner, effect, timeScale, parent, &m, &rotationVector, key, keyOwner, flags,
                            variant, seed, follow, subVariant, scale);
}

// The core of every call.
// In: the call's arguments. State: the bank table, the instance list, the
// shared random generator (seed 0). Out: a started root chained on the
// handle, or 0 with nothing changed. The call is a read of the bank table
// from the look-up until the root is listed (cBankRead), so that a bank
// released on another thread cannot leave a root on freed data: the
// release waits for it, then kills the root with the bank's other effects.
// The root is filled and started before it is listed, so that no stop on
// another thread meets it half made.
int CallEffectMatrix(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                     const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation, int key, const void* keyOwner,
                     std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale)
{
    // Answers 1 as for a started effect, but nothing is noted or created and the handle is not
    // touched.
    if (owner == kNoOwner)
        return 1;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    const D3DXVECTOR4 noRotation(0.0f, 0.0f, 0.0f, 1.0f);
    const D3DXMATRIX& placement = matrix != nullptr ? *matrix : identity;
    // Noted before the look-up, so calls that fail for want of a bank, a definition or an instance
    // count as well.
    NoteCall({static_cast<int>(owner), effect, handle, timeScale, parent, keyOwner, key, flags, variant, seed, follow,
              subVariant, scale, placement});

    const cBankRead read;
    EspBank* bank = nullptr;
    Ef2::EffectDef def;
    if (LookUp(read, owner, effect, &bank, &def) == 0)
        return 0;
    auto* root = static_cast<EspRoot*>(CreateInstance(kEspTypeRoot, (flags & EspCall::kUseReserve) != 0 ? 1 : 0));
    if (root == nullptr)
        return 0;
    root->definition = def;
    root->ownerId = owner;
    root->bank = bank;
    root->effectNumber = effect;
    // Writes the whole flag word, so it has to come before the follow flag is added below.
    root->callFlags.store(flags, std::memory_order_release);
    root->SetCallKey(key, reinterpret_cast<std::uintptr_t>(keyOwner));
    if (timeScale != nullptr)
        root->timeScaleRef.Assign(*timeScale);
    root->handle = handle;
    root->callScale = scale;
    // An object without the game object flag is not followed: the effect still starts, only
    // without the link and its flag.
    if (follow != nullptr && (follow->flags.load(std::memory_order_acquire) & cObj::kFlagGameObj) != 0) {
        root->followLink.Set(follow);
        root->SetCallFlags(EspCall::kFollowLinked);
    }
    root->variant = variant;
    // Only the low 8 bits are kept, so -1 is stored as 255 and 256 as 0.
    root->subVariant = static_cast<std::uint8_t>(subVariant);
    // Seed 0 asks for a random one and advances the shared generator; any other value is used as
    // given, so a call can be repeated with the same seed.
    const std::uint32_t useSeed = seed != 0 ? static_cast<std::uint32_t>(seed) : gRandom.RangeUInt(0, 65535);
    root->Start(Ef2::EmitterEntry(), parent, placement, rotation != nullptr ? *rotation : noRotation, useSeed);
    // The probe runs on the calling thread inside the bank read, so it must not change the bank
    // table. It also runs before listing, and so reports a root that then fails to be listed.
    if (const CallProbe probe = gProbe.load(std::memory_order_acquire))
        probe(owner, effect);
    if (ListInstance(root) == 0)
        return 0;
    // Linked last, so a failed call leaves the caller's handle without a new root.
    if (handle != nullptr)
        handle->Link(root);
    return 1;
}

// Forwards every argument unchanged, so it behaves exactly as CallEffect.
int CallEffectFollowUp(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                       const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
                       std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale)
{
    return CallEffect(handle, owner, effect, timeScale, parent, position, rotation, key, keyOwner, flags, variant, seed,
                      follow, subVariant, scale);
}

// With no position or rotation the placement is the identity; the parent is the only thing here
// that places the effect.
int CallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                       const void* keyOwner, std::uint32_t flags)
{
    return CallEffect(nullptr, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags);
}

int CallEffectOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                       int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffect(handle, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags);
}

int CallEffectOnObjectSub(std::uint32_t owner, int effect, int subVariant, TimeScaleHandle* timeScale, cObj* parent,
                          int key, const void* keyOwner, std::uint32_t flags)
{
    // The sub-variant comes late in the argument list, so the defaults before it are spelled out:
    // any variant, seed 0 for a random one, and nothing to follow.
    return CallEffect(nullptr, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags, kAnyVariant,
                      0, nullptr, subVariant);
}

int CallEffectOnHandleSub(EspHandle* handle, std::uint32_t owner, int effect, int subVariant,
                          TimeScaleHandle* timeScale, cObj* parent, int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffect(handle, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags, kAnyVariant, 0,
                      nullptr, subVariant);
}

int CallEffectAt(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXVECTOR3* position,
                 const D3DXVECTOR3* rotation, int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffect(nullptr, owner, effect, timeScale, nullptr, position, rotation, key, keyOwner, flags);
}

int CallEffectMatrixDefault(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXMATRIX* matrix,
                            int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffectMatrix(nullptr, owner, effect, timeScale, nullptr, matrix, nullptr, key, keyOwner, flags);
}

int CallEffectMatrixAttach(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, const D3DXMATRIX* matrix,
                           cObj* follow, int key, const void* keyOwner, std::uint32_t flags)
{
    // The object is passed as the one to follow and not as parent, so the matrix alone gives the
    // starting placement.
    return CallEffectMatrix(nullptr, owner, effect, timeScale, nullptr, matrix, nullptr, key, keyOwner, flags,
                            kAnyVariant, 0, follow);
}

int CallEffectMatrixOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                             const D3DXMATRIX* matrix, int key, const void* keyOwner, std::uint32_t flags)
{
    return CallEffectMatrix(handle, owner, effect, timeScale, nullptr, matrix, nullptr, key, keyOwner, flags);
}

// Looks at the effect's first entry to decide where it starts: at the given matrix without a
// parent, or on the object with the matrix left unused. The object is passed as the one to follow
// in both cases.
int CallEffectForObject(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                        const D3DXMATRIX* matrix, cObj* object, int key, const void* keyOwner, std::uint32_t flags)
{
    if (owner == kNoOwner)
        return 1;
    bool atMatrix = false;
    {
        // This read covers only the peek at the definition. CallEffectMatrix looks the bank up
        // again under its own read, so a release in between makes that call return 0 and never
        // leaves it on old data.
        const cBankRead read;
        EspBank* bank = nullptr;
        Ef2::EffectDef def;
        // The entry count is tested before Entry(0) is read. A return here comes before
        // CallEffectMatrix, so the call is not noted.
        if (LookUp(read, owner, effect, &bank, &def) == 0 || def.EntryCount() == 0 || def.U32(Ef2::kDefHeadSize) == 0)
            return 0;
        // Part byte 0xFE selects the matrix; any other value, 0 for example, selects the object as
        // parent.
        atMatrix = def.Entry(0).U8(Ef2::kEntryPart) == kMatrixKind;
    }
    flags |= EspCall::kForObject;
    if (atMatrix)
        return CallEffectMatrix(handle, owner, effect, timeScale, nullptr, matrix, nullptr, key, keyOwner, flags,
                                kAnyVariant, 0, object);
    return CallEffectMatrix(handle, owner, effect, timeScale, object, nullptr, nullptr, key, keyOwner, flags,
                            kAnyVariant, 0, object);
}

int CallEffectNoOp(std::uint32_t, int, TimeScaleHandle*, cObj*, int)
{
    // The same answer as for a started effect, though nothing is started or noted.
    return 1;
}

int CallEffectNoOpMatrix(EspHandle*, const D3DXMATRIX*, cObj*, int, const void*)
{
    return 1;
}

int HasEffect(std::uint32_t owner, int effect)
{
    // Stricter than the calls: no owner gives 0 here, where they return 1, and high effect numbers
    // give 0 even if a call could start them. A missing bank prints no line.
    if (owner == kNoOwner || effect < 0 || effect >= static_cast<int>(Ef2::kHighEffects))
        return 0;
    const cBankRead read;
    const EspBank* bank = FindBank(owner);
    Ef2::EffectDef def;
    return bank != nullptr ? bank->GetEffect(static_cast<std::uint32_t>(effect), &def) : 0;
}

int GetEmitterEntry(Ef2::EmitterEntry* out, std::uint32_t owner, int effect, int index)
{
    *out = Ef2::EmitterEntry();
    if (owner == kNoOwner)
        return 0;
    const cBankRead read;
    EspBank* bank = nullptr;
    Ef2::EffectDef def;
    // The index is checked against this definition's entry count; on any failure *out stays the
    // empty entry set above.
    if (LookUp(read, owner, effect, &bank, &def) == 0 || index < 0 || index >= def.EntryCount())
        return 0;
    *out = def.Entry(index);
    return 1;
}

int EffectCallCount()
{
    int count = 0;
    for (cSlotCall& slot : Record().slots) {
        // One slot is locked at a time, so calls made on other threads during the sum may or may
        // not be in it.
        const std::lock_guard<std::mutex> hold(slot.lock);
        count += slot.count;
    }
    return count;
}

cEffectCall LastEffectCall()
{
    cEffectCall last{};
    bool any = false;
    std::int64_t latest = 0;
    for (cSlotCall& slot : Record().slots) {
        const std::lock_guard<std::mutex> hold(slot.lock);
        // The first slot with a call is taken whatever its clock value, and on equal times the
        // later slot wins: times 100, 120 and 120 give the third. Without any call the result
        // stays zeroed.
        if (slot.count > 0 && (!any || slot.at >= latest)) {
            any = true;
            latest = slot.at;
            last = slot.last;
        }
    }
    return last;
}

void SetCallProbe(CallProbe probe)
{
    // Null turns the probe off. A call that has already loaded the old probe may still run it
    // after this returns.
    gProbe.store(probe, std::memory_order_release);
}

const cEffectMatrixCall& LastEffectMatrixCall()
{
    // Each thread has its own copy, so the reference stays valid, but the thread's next call here
    // overwrites what it shows.
    thread_local cEffectMatrixCall copy{};
    copy = LastEffectCall();
    return copy;
}

} // namespace EspManager

namespace {

// The object system's effect calls (obj/ObjEffectPort.h).
[[maybe_unused]] const bool gObjectEffects = SetObjEffectPort(
    {EspManager::CallEffect, EspManager::CallEffectMatrix, EspManager::KillByKey, EspManager::RegisterBank,
     EspManager::ReleaseBank, EspManager::HasBank,
     [](std::uint32_t owner) { return EspManager::FindBank(owner) != nullptr ? 1 : 0; },
     [](std::uint32_t owner, int n) {
         // Held over both steps, so the bank found cannot be released before its effect is looked
         // up. A negative number gives 0 and is never cast.
         const EspManager::cBankRead read;
         const EspBank* bank = EspManager::FindBank(owner);
         Ef2::EffectDef def;
         return bank != nullptr && n >= 0 && bank->GetEffect(static_cast<std::uint32_t>(n), &def) != 0 ? 1 : 0;
     },
     [](int room) { return EspManager::RoomOwnerId(room); }});

} // namespace
