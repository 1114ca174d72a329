#include "obj/cObj.h"

#include "hw/os/HwOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "model/cModelBuildContext.h"
#include "obj/ObjCost.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"
#include "render/cOrderingTable.h"

#include <vector>

namespace {

std::atomic<std::uint32_t> gSerial{0};

thread_local cObj* tCurrentObject = nullptr;

// Releases of other objects asked for during a job: their owners' workers
// may be inside them, so they run after the job's wait.
struct DeferredReleases {
    DeferredReleases() { lock.Init(); }
    ~DeferredReleases() { lock.Delete(); }
    HwCriticalSection lock;
    std::vector<cObj*> objects;
};

DeferredReleases& Deferred()
{
    static DeferredReleases deferred;
    return deferred;
}

} // namespace

cObj::cObj() : serial(gSerial.fetch_add(1) + 1)
{
    random.SetSeed(gRandom.Next32());
}

cObj::~cObj() = default;

std::uint32_t cObj::LastSerial()
{
    return gSerial.load();
}

void cObj::Destroy(bool free)
{
    if (free)
        delete this;
    else
        this->~cObj();
}

int cObj::Init()
{
    return LoadOwnModel() != 0 ? 1 : 0;
}

void cObj::UpdateCenter()
{
    centre = Position();
}

int cObj::LoadModel(const void* wmb, std::size_t wmbSize, const void* wtb, std::size_t wtbSize)
{
    if (buildContext == nullptr)
        return 0;
    return Setup(wmb, wmbSize, wtb, wtbSize, *buildContext);
}

cObj::ModelFiles cObj::OwnModelFiles() const
{
    return {ownPack.FindByExt("wmb", 0), ownPack.SizeByExt("wmb", 0), ownPack.FindByExt("wtb", 0),
            ownPack.SizeByExt("wtb", 0)};
}

int cObj::LoadOwnModel()
{
    const ModelFiles f = OwnModelFiles();
    return LoadModel(f.wmb, f.wmbSize, f.wtb, f.wtbSize);
}

cModel* cObj::ClothAttachParent() const
{
    if ((flags.load() & kFlagGameObj) == 0)
        return nullptr;
    return static_cast<const cGameObj*>(this)->GetAttachParent();
}

// The only way an object ends. The first caller sets the retired bit and
// goes on; every later call returns at once. The object leaves the target
// list and its placement hears of it; then its Release runs: at once for
// the calling worker's own object or outside a job, else after the job.
void cObj::Retire()
{
    if ((state.fetch_or(kStateRetired) & kStateRetired) != 0)
        return;
    TargetManager::Remove(this);
    placementLink.OnRetire();
    cObj* current = tCurrentObject;
    if (current == nullptr || current == this) {
        Release();
        return;
    }
    DeferredReleases& d = Deferred();
    HwLockGuard guard(d.lock);
    d.objects.push_back(this);
}

void cObj::SetCurrentObject(cObj* object)
{
    tCurrentObject = object;
    if (object != nullptr)
        object->entryOwner.serial = object->serial;
    Hw::cOrderingTable::SetEntryOwner(object != nullptr ? &object->entryOwner : nullptr);
}

cObj* cObj::GetCurrentObject()
{
    return tCurrentObject;
}

void cObj::RunDeferredReleases(bool (*keep)(const cObj*))
{
    DeferredReleases& d = Deferred();
    std::vector<cObj*> objects;
    {
        HwLockGuard guard(d.lock);
        objects.swap(d.objects);
    }
    std::vector<cObj*> kept;
    for (cObj* object : objects) {
        if (keep != nullptr && keep(object))
            kept.push_back(object);
        else
            object->Release();
    }
    if (!kept.empty()) {
        HwLockGuard guard(d.lock);
        d.objects.insert(d.objects.end(), kept.begin(), kept.end());
    }
}

int cObj::GetDeferredReleaseCount()
{
    DeferredReleases& d = Deferred();
    HwLockGuard guard(d.lock);
    return static_cast<int>(d.objects.size());
}

void cObj::BeginCost()
{
    costStart = static_cast<std::uint64_t>(Hw::GetTimeTicks());
}

void cObj::EndCost()
{
    ObjCost::Set(*this, ObjCost::kMain, costStart, static_cast<std::uint64_t>(Hw::GetTimeTicks()));
}

void cObj::BeginPostCost()
{
    BeginCost();
}

void cObj::EndPostCost()
{
    ObjCost::Set(*this, ObjCost::kPost, costStart, static_cast<std::uint64_t>(Hw::GetTimeTicks()));
}

void cObj::BeginMatrixCost()
{
    BeginCost();
}

void cObj::EndMatrixCost()
{
    ObjCost::Set(*this, ObjCost::kNon, costStart, static_cast<std::uint64_t>(Hw::GetTimeTicks()));
}
