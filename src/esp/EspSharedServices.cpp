// The manager's small shared services: the ordering-list masks, the force
// fields, the surface anchor, the flare-layer count, the effect flags, the
// defaults and the queries.

#include "esp/EspForceField.h"
#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "obj/SlowMotionManager.h"


namespace EspManager {

namespace {

enum { kKind0, kKind1, kKind2, kKinds };

// Slots fill from the front of a buffer, so the used ones are the first writeCount or readCount
// records.
struct cForceRecord {
    std::uint32_t used;
    EspForceField field;
};

// State shared by all the functions below. Each worker has its own row of plain masks, and
// FoldListMasks merges the rows into the atomic global ones. Of the two force buffers, writeBuffer
// names the one being filled; the other is read.
struct cServices {
    std::atomic<std::uint32_t> globalMasks[kKinds] = {};
    std::uint32_t workerMasks[kMaskWorkers][kKinds] = {};
    cForceRecord forces[2][kForceFields] = {};
    int writeBuffer = 0;
    int writeCount = 0;
    int readCount = 0;
    int anchorMode = 0;
    D3DXVECTOR4 anchorPosition{0, 0, 0, 0};
    D3DXVECTOR4 anchorScale{0, 0, 0, 0};
    int flareLayers = 0;
    std::atomic<std::uint32_t> effectFlags{0};
};

cServices& S()
{
    static cServices services;
    return services;
}

// List 0 is the top bit and list 31 would be the lowest. A shift by a negative count or by 32 and
// more is undefined, so callers check ValidList first.
constexpr std::uint32_t Bit(int n)
{
    return 0x80000000u >> n;
}

bool ValidList(int n)
{
    return n >= 0 && n < kSpecialLists;
}

// Any nonzero value switches the bit on: Set(0, 1, 1) gives 0x40000000, and Set(0xC0000000, 1, 0)
// gives 0x80000000.
std::uint32_t Set(std::uint32_t mask, int n, int on)
{
    return on != 0 ? mask | Bit(n) : mask & ~Bit(n);
}

int GlobalBit(int kind, int n)
{
    return ValidList(n) && (S().globalMasks[kind].load(std::memory_order_acquire) & Bit(n)) != 0 ? 1 : 0;
}

const cBlendTriple kBlendTriple = {5, 6, 1};
// (0, 1, -1) normalised.
const D3DXVECTOR4 kDefaultDirection(0.0f, 0.70710678f, -0.70710678f, 0.0f);

} // namespace

int IsListUsed(int n)
{
    return GlobalBit(kKind0, n);
}
int IsListKind1(int n)
{
    return GlobalBit(kKind1, n);
}
int IsListKind2(int n)
{
    return GlobalBit(kKind2, n);
}

// Writes only the worker's own row, without a lock. The list queries read the global masks, so a
// mark shows there only after FoldListMasks. Bad worker or list numbers are ignored.
void MarkListWorker(int worker, int n, int kind0, int kind1, int kind2)
{
    if (worker < 0 || worker >= kMaskWorkers || !ValidList(n))
        return;
    std::uint32_t* masks = S().workerMasks[worker];
    masks[kKind0] = Set(masks[kKind0], n, kind0);
    masks[kKind1] = Set(masks[kKind1], n, kind1);
    masks[kKind2] = Set(masks[kKind2], n, kind2);
}

// Replaces all three bits of the list at once. The lock is needed because the load and the store
// are separate steps, and two callers could otherwise lose each other's bits.
void MarkList(int n, int kind0, int kind1, int kind2)
{
    if (!ValidList(n))
        return;
    EspLockGuard guard(EspLocks::Manager());
    const int on[kKinds] = {kind0, kind1, kind2};
    for (int k = 0; k < kKinds; ++k)
        S().globalMasks[k].store(Set(S().globalMasks[k].load(), n, on[k]), std::memory_order_release);
}

// The worker rows must be cleared along with the global masks, or the next fold would bring the
// old bits back. MarkList takes the manager lock itself for each list.
void ClearListMasks()
{
    for (int n = 0; n < kSpecialLists; ++n) {
        MarkList(n, 0, 0, 0);
        for (int w = 0; w < kMaskWorkers; ++w)
            MarkListWorker(w, n, 0, 0, 0);
    }
}

// Folding only adds bits: global 0x80000000 with a worker's 0x40000000 becomes 0xC0000000. A
// worker clearing its bit does not clear the global one, and the rows keep their bits after the
// fold.
void FoldListMasks()
{
    for (int k = 0; k < kKinds; ++k) {
        std::uint32_t folded = S().globalMasks[k].load();
        for (const std::uint32_t(&masks)[kKinds] : S().workerMasks)
            folded |= masks[k];
        S().globalMasks[k].store(folded, std::memory_order_release);
    }
}

// The field goes to the buffer being filled and acts only after the next SwapForceFields. When
// every record is used it is dropped without notice.
void AddForceField(const EspForceField& field)
{
    EspLockGuard guard(EspLocks::Manager());
    for (cForceRecord& r : S().forces[S().writeBuffer]) {
        if (r.used == 0) {
            r.used = 1;
            r.field = field;
            ++S().writeCount;
            return;
        }
    }
}

void ApplyForceFields(EspInstance& instance)
{
    const cForceRecord* read = S().forces[S().writeBuffer ^ 1];
    // A field acts on an instance when their masks share a bit: 4 against 6 applies, 4 against 1
    // does not.
    for (int i = 0; i < S().readCount; ++i)
        if (read[i].used != 0 && (static_cast<std::uint32_t>(read[i].field.mask) & instance.fieldMask) != 0)
            instance.ApplyForceField(read[i].field);
}

// The count must move over before the buffers flip. With three fields added, readCount becomes 3
// and writeCount 0; if none are added before the next swap, readCount drops to 0. A lasting field
// therefore has to be added again for every swap.
void SwapForceFields()
{
    S().readCount = S().writeCount;
    S().writeCount = 0;
    S().writeBuffer ^= 1;
    for (cForceRecord& r : S().forces[S().writeBuffer])
        r.used = 0;
}

void ClearForceFields()
{
    for (auto& buffer : S().forces)
        for (cForceRecord& r : buffer)
            r.used = 0;
    S().writeCount = S().readCount = 0;
}

void SetSurfaceAnchor(int mode, const D3DXVECTOR4& position, const D3DXVECTOR4& scale)
{
    S().anchorMode = mode;
    S().anchorPosition = position;
    S().anchorScale = scale;
}
int HasSurfaceAnchor()
{
    return S().anchorMode;
}
const D3DXVECTOR4& GetSurfaceAnchorPosition()
{
    return S().anchorPosition;
}
const D3DXVECTOR4& GetSurfaceAnchorScale()
{
    return S().anchorScale;
}

int GetFlareLayerCount()
{
    EspLockGuard guard(EspLocks::Manager());
    return S().flareLayers;
}
void AddFlareLayer()
{
    EspLockGuard guard(EspLocks::Manager());
    ++S().flareLayers;
}
void RemoveFlareLayer()
{
    EspLockGuard guard(EspLocks::Manager());
    // An unmatched removal leaves the count at 0 instead of making it negative.
    if (S().flareLayers > 0)
        --S().flareLayers;
}
void ClearFlareLayers()
{
    EspLockGuard guard(EspLocks::Manager());
    S().flareLayers = 0;
}

// Hands out the atomic itself, so callers change the shared flags directly.
std::atomic<std::uint32_t>& EffectFlags()
{
    return S().effectFlags;
}

const cBlendTriple& BlendTriple()
{
    return kBlendTriple;
}

const D3DXVECTOR4& DefaultDirection()
{
    return kDefaultDirection;
}

int IsSlowMotion()
{
    return SlowMotionManager::IsRunning();
}

namespace {
EventObjectQuery gEventObjectQuery = nullptr;
} // namespace

// A later call replaces the earlier query, and null removes it.
bool SetEventObjectQuery(EventObjectQuery query)
{
    gEventObjectQuery = query;
    return true;
}

cObj* FindEventObject(int id, int index)
{
    // With no query set, the event emitters of EspRoot get a null parent.
    return gEventObjectQuery != nullptr ? gEventObjectQuery(id, index) : nullptr;
}

} // namespace EspManager
