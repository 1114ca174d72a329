#include "obj/ObjManager.h"

#include "obj/CameraValuePair.h"
#include "obj/PlayerGuideRequests.h"

#include "obj/EventPlayerHook.h"
#include "file/ObjFileManager.h"
#include "file/ObjectId.h"
#include "hit/HitPhases.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/JobManager.h"
#include "hw/thread/TaskManager.h"
#include "model/CountdownTable.h"
#include "model/cCloth.h"
#include "model/cModelBuildContext.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjHeap.h"
#include "obj/ObjPhaseOps.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjSystemSteps.h"
#include "obj/Player.h"
#include "obj/ScrollLinkTable.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/cMarkerTable.h"
#include "obj/cObjColOwner.h"
#include "obj/cObjList.h"
#include "model/node/BoneNodePool.h"
#include "render/OTGManager.h"
#include "state/GameServices.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

constexpr std::uint32_t kResidentA = 0x70000; // ef0000
constexpr std::uint32_t kResidentB = 0x600f4; // et00f4
constexpr float kWaitBShort = 150.0f;
constexpr float kWaitBLong = 300.0f;
constexpr float kWaitC = 30.0f;
constexpr int kFailedCapacity = 64;
constexpr std::uint32_t kSpecialMeshFlag = 0x400000;
constexpr int kCameraMain = 0;
constexpr int kCameraSpecial = 1;
constexpr int kCameraFullScreen3D = 5;

// Profiler bars of the phases (lane 1, height 15).
constexpr int kBarLane = 1;
constexpr int kBarHeight = 15;
constexpr std::uint32_t kBarObj = 0xFFFFFFB8;
constexpr std::uint32_t kBarHitMain = 0xFF804040;
constexpr std::uint32_t kBarMove = 0xFFFFFF40;
constexpr std::uint32_t kBarHitPost = 0xFF606000;
constexpr std::uint32_t kBarPost = 0xFFFFFF00;
constexpr std::uint32_t kBarEvent = 0xFF0080FF;

// An object whose Init failed: retired at once, deleted at the next purge,
// as workers may still walk lists that hold its records.
struct cFailed {
    cObj* object;
    bool holdsFiles;
};

struct cManager {
    cMeshPool meshPool;
    BoneNodePool nodePool;
    Hw::cHeapVirtual arrayHeap;
    cModelBuildContext context;
    cObjHeap objectHeap;
    // Claimed by enemies on the workers (compare and swap).
    std::atomic<float> waitA{0.0f}, waitB{0.0f}, waitC{0.0f};
    std::uint32_t serial = 0;
    HwCriticalSection lock;
    cObjMainList main;
    cObjList scroll;
    cObjListBase third;
    cObjList special;
    cObjList event;
    cObjList overflow;
    cObjListEnv env;
    cFailed failed[kFailedCapacity] = {};
    int failedCount = 0;
    TimeScaleHandle globalScale;
    bool started = false;
    bool overflowKicked = false;
    // The main and special lists' worker kicks when the last frame began.
    int lastWorkerKicks = 0;
};

std::atomic<std::uint32_t> gPurges{0};

// File sets released once the purges reach their count (ReleaseFilesLater).
struct cLaterRelease {
    int id, variant, refKind;
    std::uint32_t due;
};
struct cLaterReleases {
    cLaterReleases() { lock.Init(); }
    ~cLaterReleases() { lock.Delete(); }
    HwCriticalSection lock;
    std::vector<cLaterRelease> sets;
};

cLaterReleases& Later()
{
    static cLaterReleases later;
    return later;
}

// One purge done: the sets now due are released (all of them at the end).
void CountPurge(bool all = false)
{
    const std::uint32_t now = gPurges.fetch_add(1) + 1;
    std::vector<cLaterRelease> due;
    {
        cLaterReleases& later = Later();
        HwLockGuard guard(later.lock);
        std::vector<cLaterRelease>& sets = later.sets;
        for (auto i = sets.begin(); i != sets.end();) {
            if (all || static_cast<std::int32_t>(now - i->due) >= 0) {
                due.push_back(*i);
                i = sets.erase(i);
            } else {
                ++i;
            }
        }
    }
    for (const cLaterRelease& r : due)
        ObjFileManager::Release(r.id, r.variant, r.refKind);
}

cManager& M()
{
    static cManager* manager = new cManager;
    return *manager;
}

JobManager* gMoveJob = nullptr;
JobManager* gLowerJob = nullptr;
Hw::cHeap* gStartupHeap = nullptr;
Hw::cHeap* gStartupVirtualParent = nullptr;
int (*gDifficulty)() = nullptr;

int SceneWorkers()
{
    return SceneManager::GetSceneMode();
}

// The cloths' points and spheres come from the object heap.
Hw::cHeap* ObjectHeap()
{
    return M().objectHeap.GetHeap();
}

// While the overflow job runs, its objects' queued releases wait for its
// join: that job may be inside them. Its children are inserted under the
// manager lock.
bool InRunningOverflowJob(const cObj* object)
{
    cManager& m = M();
    HwLockGuard hold(m.lock);
    for (cObjListBase::cNode* n = m.overflow.Begin(); n != m.overflow.End(); n = n->next) {
        if (cObjListBase::ObjOf(n) == object)
            return true;
    }
    return false;
}

void AfterJob()
{
    cObj::RunDeferredReleases(M().overflowKicked ? InRunningOverflowJob : nullptr);
}

bool PhasesPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseAll);
}

void SelectCamera(int camera)
{
    ObjSelectCamera(camera);
}

void Bar(std::uint32_t colour)
{
    ProfBar(colour, kBarLane, kBarHeight);
}

bool IsResidentKeeper(const cObj* o)
{
    return o->objId == kResidentA || o->objId == kResidentB;
}

bool InSpecialListSet(std::uint32_t id)
{
    return (id >= 0xB0012 && id <= 0xB0015) || (id >= 0xB0018 && id <= 0xB001C) || id == 0xB0601 ||
           id == 0xB0603 || id == 0xB0606 || id == 0xB0608;
}

// A refusal shows no message (none is built: a part made every frame may be
// refused every frame).
cObj* Refuse(std::uint32_t)
{
    M().lock.Leave();
    return nullptr;
}

// The object deleted, then (when it took them) its files released: its model
// data points into them.
void DestroyReleasingFiles(cObj* o, bool holdsFiles)
{
    const std::uint32_t id = o->objId;
    const std::int32_t variant = o->variant;
    o->Destroy(true);
    if (holdsFiles)
        ObjFileManager::ReleaseRef(static_cast<int>(id), variant);
}

// The one undo of a failed Init, for every creation path: the object is
// retired now (it leaves the target list and its Release runs) and deleted,
// its records dropped, at the next purge.
void UndoFailedInit(cObj* o, bool holdsFiles)
{
    cManager& m = M();
    o->Retire();
    if (m.failedCount < kFailedCapacity) {
        m.failed[m.failedCount++] = cFailed{o, holdsFiles};
        return;
    }
    // No room to wait: its records are dropped and it goes now.
    HitPhaseRetire();
    DestroyReleasingFiles(o, holdsFiles);
}

// After the records of retired owners are dropped: the failed objects go.
void DeleteFailed()
{
    cManager& m = M();
    HwLockGuard hold(m.lock);
    ObjHitList::DropDead();
    DmgWkList::DropDead();
    for (int i = 0; i < m.failedCount; ++i)
        DestroyReleasingFiles(m.failed[i].object, m.failed[i].holdsFiles);
    m.failedCount = 0;
}

// The pack of an object found by the file manager, bound to it.
void BindPack(cObj* o, void* pack, std::uint32_t id)
{
    std::uint32_t size = 0;
    if (pack != nullptr)
        ObjFileManager::GetPackData(RemapObjectId(static_cast<int>(id)), &size);
    o->ownPack.Set(pack, pack != nullptr ? size : 0);
}

// The first frame shows no motion from the origin.
void FinishCreation(cObj* o, bool special)
{
    o->UpdateMatrices();
    if (special)
        o->SetMeshFlag(kSpecialMeshFlag, 1);
    if (ObjPhase::IsGameObj(o)) {
        ObjPhase::ShiftPositionHistory(o);
        o->SavePrevMatrices();
    }
}

// The children an object makes as it is created draw their streams from
// its own, as those made in its phases do: how many it makes never shifts
// what the objects made after it draw.
void MakeChildren(cObj* o)
{
    const cRandomStreamScope stream(o->random);
    o->CreateChildren();
}

// The event and third-list creation: no spawn record, no category, no
// file reference.
cObj* CreateBare(std::uint32_t id, cObjListBase& list, bool children)
{
    cManager& m = M();
    if (!m.started)
        return nullptr;
    m.lock.Enter();
    if (!list.HasRoom())
        return Refuse(id);
    void* pack = nullptr;
    if (!ObjFileManager::FindPack(&pack, static_cast<int>(id)))
        return Refuse(id);
    cObj* o = ObjFactoryCreate(m.objectHeap, id);
    if (o == nullptr)
        return Refuse(id);
    BindPack(o, pack, id);
    o->objId = id;
    o->buildContext = &m.context;
    if (o->Init() == 0) {
        UndoFailedInit(o, false);
        return Refuse(id);
    }
    list.Insert(o, false);
    ObjBirths::Note(list, *o);
    if (children)
        MakeChildren(o);
    m.lock.Leave();
    return o;
}

void RunDrawOf(cObjListBase& list)
{
    list.RunDrawPrep();
}

// The main and overflow lists unless hidden, then the scroll list unless
// hidden.
void RunDrawOfShown(bool hideMain, bool hideScroll)
{
    cManager& m = M();
    if (!hideMain) {
        RunDrawOf(m.main);
        RunDrawOf(m.overflow);
    }
    if (!hideScroll)
        RunDrawOf(m.scroll);
}

// A phase of the main list, then of the special list; each is skipped while
// the phases are paused (the first may pause them).
// Hit stops asked while a phase runs: the longest of each kind (0: none).
std::atomic<int> gPhasesRunning{0};
std::atomic<float> gQueuedFreeze[2] = {0.0f, 0.0f};

void ApplyFreeze(float frames, bool et0062)
{
    if (et0062)
        ObjManager::FreezeEt0062(frames);
    else if (cGameObj* player = gPlayer) {
        player->SetFreeze(frames);
        ObjManager::FreezePairedProps(frames);
    }
}

void ApplyQueuedFreezes()
{
    for (int kind = 0; kind < 2; ++kind)
        if (const float frames = gQueuedFreeze[kind].exchange(0.0f); frames > 0.0f)
            ApplyFreeze(frames, kind == 1);
}

// Runs an object phase; the hit stops its objects asked of the player are
// applied after the outermost one, on this thread.
template <typename Phase>
void RunPhase(Phase&& phase)
{
    gPhasesRunning.fetch_add(1);
    phase();
    if (gPhasesRunning.fetch_sub(1) == 1)
        ApplyQueuedFreezes();
}

void RunMainAndSpecial(void (cObjListBase::*phase)())
{
    cManager& m = M();
    RunPhase([&] {
        if (!PhasesPaused())
            (m.main.*phase)();
        if (!PhasesPaused())
            (m.special.*phase)();
    });
}

} // namespace

void ObjManager::RequestHitStopFreeze(float frames, bool et0062)
{
    if (gPhasesRunning.load() == 0) {
        ApplyFreeze(frames, et0062);
        return;
    }
    std::atomic<float>& queued = gQueuedFreeze[et0062 ? 1 : 0];
    float held = queued.load();
    while (frames > held && !queued.compare_exchange_weak(held, frames)) {
    }
}

float ObjManager::PendingHitStopFreeze(bool et0062)
{
    return gQueuedFreeze[et0062 ? 1 : 0].load();
}

void ObjManager::SetStartupServices(JobManager* moveJob, JobManager* lowerJob, Hw::cHeap* heap,
                                    Hw::cHeap* virtualParent)
{
    gMoveJob = moveJob;
    gLowerJob = lowerJob;
    ColckList::SetWorkers(moveJob);
    cObjColOwner::InstallQueryPlayerHooks();
    gStartupHeap = heap;
    gStartupVirtualParent = virtualParent;
}

void ObjManager::SetDifficultySource(int (*difficulty)())
{
    gDifficulty = difficulty;
}

int ObjManager::Init(Hw::cHeap* parent)
{
    cManager& m = M();
    if (m.started)
        return 0;
    Hw::cHeap* virtualParent = parent;
    if (parent == nullptr) {
        parent = gStartupHeap != nullptr ? gStartupHeap : Hw::GetGameHeap(Hw::kHeapGlobal);
        virtualParent = gStartupVirtualParent != nullptr ? gStartupVirtualParent : parent;
    }
    m.lock.Init();
    m.lock.SetRank(kLockRankObjManager);
    m.started = true;
    if (!m.meshPool.Create(kMeshPoolBlocks, parent) || !m.nodePool.Create(kBonePoolBlocks, parent) ||
        !m.arrayHeap.Create(kArrayHeapSize, virtualParent) || !m.objectHeap.Create(kObjectHeapSize, virtualParent) ||
        !m.main.Init(kMainListCapacity, parent, 0) || !m.scroll.Init(kScrollListCapacity, parent, 1) ||
        !m.third.Init(kThirdListCapacity, parent, 3) || !m.special.Init(kSpecialListCapacity, parent, 4) ||
        !m.event.Init(kEventListCapacity, parent, 5) || !m.overflow.Init(kOverflowListCapacity, parent, 3)) {
        HwDebugPrint("[ObjManager] the pools, heaps or lists cannot be created\n");
        Shutdown();
        return 0;
    }
    m.env = cObjListEnv{gMoveJob, &m.lock, SceneWorkers, AfterJob};
    for (cObjListBase* list : {static_cast<cObjListBase*>(&m.main), static_cast<cObjListBase*>(&m.scroll), &m.third,
                               static_cast<cObjListBase*>(&m.special), static_cast<cObjListBase*>(&m.event),
                               static_cast<cObjListBase*>(&m.overflow)})
        list->SetEnv(&m.env);
    if (ObjSystemSteps().uiLockInit != nullptr)
        ObjSystemSteps().uiLockInit();
    m.context.Init();
    m.context.SetMeshPool(&m.meshPool);
    m.context.SetNodePool(&m.nodePool);
    m.context.SetHeap(&m.arrayHeap);
    m.waitA.store(0.0f);
    m.waitB.store(0.0f);
    m.waitC.store(0.0f);
    m.serial = 0;
    m.failedCount = 0;
    m.overflowKicked = false;
    TimeScaleManager::Init();
    GameTimers::Init();
    SlowMotionManager::Init();
    TargetManager::Init();
    CountdownTable::Init();
    cCloth::SetHeapSource(ObjectHeap);
    OnMoveObjList::Init();
    if (!cColliderSet::Startup(parent))
        HwDebugPrint("[ObjManager] the collider registry cannot be created\n");
    gActionPromptManager.Clear();
    if (ObjSystemSteps().mashInit != nullptr)
        ObjSystemSteps().mashInit();
    cMarkerTable::Clear();
    ScrollLinkTable::Clear();
    if (ObjSystemSteps().markersInit != nullptr && ObjSystemSteps().markersInit(m.objectHeap.GetHeap()) == 0)
        HwDebugPrint("[ObjManager] the object marker list cannot be created\n");
    return 1;
}

void ObjManager::Shutdown()
{
    cManager& m = M();
    if (!m.started)
        return;
    JoinOverflowJob();
    // Releases still queued by the last job run before anything is deleted.
    cObj::RunDeferredReleases();
    // The file sets left to later: nothing points into them any more.
    CountPurge(true);
    ObjCommandQueue::Clear();
    ResetPlayerSideCharacters();
    m.context.Clear();
    for (cObjListBase* list : {static_cast<cObjListBase*>(&m.main), static_cast<cObjListBase*>(&m.scroll),
                               static_cast<cObjListBase*>(&m.special), static_cast<cObjListBase*>(&m.overflow),
                               static_cast<cObjListBase*>(&m.event), &m.third})
        list->DeleteAll();
    DeleteFailed();
    ClearTargetSnapshot();
    for (cObjListBase* list : {static_cast<cObjListBase*>(&m.main), static_cast<cObjListBase*>(&m.scroll),
                               static_cast<cObjListBase*>(&m.special), static_cast<cObjListBase*>(&m.event),
                               static_cast<cObjListBase*>(&m.overflow), &m.third})
        list->Shutdown();
    // Other users of the object heap (cloth data, the move list, the
    // placement registry) end before it.
    OnMoveObjList::Shutdown();
    cColliderSet::Shutdown();
    if (ObjSystemSteps().markersShutdown != nullptr)
        ObjSystemSteps().markersShutdown();
    m.objectHeap.Destroy();
    m.context.SetHeap(nullptr);
    m.arrayHeap.Destroy();
    m.nodePool.Destroy();
    // Meshes drawn by a job still in flight are given back by it: wait for
    // them a task turn at a time, but not for ever.
    TaskManager* tasks = TaskManager::GetCurrent();
    for (int pass = 0; !m.meshPool.IsEmpty() && pass < kMeshWaitPasses; ++pass) {
        if (tasks == nullptr || tasks->GetRunningTaskId() == 0)
            break;
        TaskSleep(1);
    }
    if (!m.meshPool.IsEmpty())
        HwDebugPrint("[ObjManager] %zu meshes are still in use at shut-down\n", m.meshPool.GetUsedCount());
    m.meshPool.Shutdown();
    TimeScaleManager::Shutdown();
    SlowMotionManager::Shutdown();
    GameTimers::End();
    TargetManager::Shutdown();
    if (ObjSystemSteps().mashShutdown != nullptr)
        ObjSystemSteps().mashShutdown();
    CountdownTable::End();
    gActionPromptManager.Clear();
    cMarkerTable::Clear();
    ScrollLinkTable::Clear();
    m.started = false;
    m.lock.Delete();
}

int ObjManager::IsStarted()
{
    return M().started ? 1 : 0;
}

const cModelBuildContext& ObjManager::BuildContext()
{
    return M().context;
}

cMeshPool& ObjManager::MeshPool()
{
    return M().meshPool;
}

BoneNodePool& ObjManager::NodePool()
{
    return M().nodePool;
}

cObj* ObjManager::Create(std::uint32_t id, const ObjSpawnInfo* spawn, int category)
{
    return CreateObj(id, spawn, category, false);
}

cObj* ObjManager::CreateWithFiles(std::uint32_t id, const ObjSpawnInfo* spawn, int category)
{
    return CreateObj(id, spawn, category, true);
}

// ObjManager::CreateObj: the creation core.
// In: the id, the spawn record (or null), the category (-1: the table's, 255:
// the overflow list) and whether to request the files first. State: the
// lists, the object heap, the file manager's packs, the serial counter.
// Out: the new object, initialised, in its list, with its children; or null.
cObj* ObjManager::CreateObj(std::uint32_t id, const ObjSpawnInfo* spawn, int category, bool requestFiles)
{
    cManager& m = M();
    if (!m.started)
        return nullptr;
    cObjList* list = &m.main;
    if (ObjFlags::DebugBit(ObjFlags::kDebugSpecialList)) {
        if (InSpecialListSet(id))
            list = &m.special;
    } else if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kEventListRouting) && (id & 0xFFFF0000) == 0xA0000) {
        list = &m.event;
    }
    m.lock.Enter();
    const std::int32_t variant = spawn != nullptr ? spawn->variant : 0;
    if (!list->HasRoom())
        return Refuse(id);
    if (requestFiles)
        ObjFileManager::Request(static_cast<int>(id), variant, 0);
    void* pack = nullptr;
    if (!ObjFileManager::GetPack(&pack, static_cast<int>(id), variant))
        return Refuse(id);
    ObjFileManager::AddRef(static_cast<int>(id), variant);
    int c = category == kCategoryAsTable ? ObjFactoryCategory(id) : category;
    if (c == kCategoryOverflow) {
        list = &m.overflow;
        c = 0;
        if (!list->HasRoom()) {
            ObjFileManager::ReleaseRef(static_cast<int>(id), variant);
            return Refuse(id);
        }
    } else if (static_cast<unsigned>(c) >= kObjCategoryCount) {
        ObjFileManager::ReleaseRef(static_cast<int>(id), variant);
        return Refuse(id);
    }
    cObj* o = ObjFactoryCreate(m.objectHeap, id);
    if (o == nullptr) {
        ObjFileManager::ReleaseRef(static_cast<int>(id), variant);
        return Refuse(id);
    }
    BindPack(o, pack, id);
    o->effectiveCategory = c;
    o->category = c;
    o->objId = id;
    if (spawn != nullptr)
        spawn->ApplyTo(*o);
    o->buildContext = &m.context;
    if (spawn != nullptr)
        o->spawnEntryWord = spawn->entryWord;
    o->serial = m.serial++;
    if (o->Init() == 0) {
        UndoFailedInit(o, true);
        return Refuse(id);
    }
    list->Insert(o, true);
    ObjBirths::Note(*list, *o);
    MakeChildren(o);
    FinishCreation(o, list == &m.special);
    m.lock.Leave();
    return o;
}

cObj* ObjManager::CreateEventObj(std::uint32_t id)
{
    return CreateBare(id, M().event, true);
}

cObj* ObjManager::CreateListThreeObj(std::uint32_t id)
{
    return CreateBare(id, M().third, false);
}

// ObjManager::UpdateFrame: one frame of objects.
// In: GameFlags (phases off, pause masks, scene mode), the global time
// scale. State: the main and special lists, the wait timers, the frame
// services. Out: every live object of those lists has run its pre-update,
// update (or event update), post-update and non phase, category by
// category on the workers, between the hit phases; retired objects are
// marked, marked ones deleted.
void ObjManager::UpdateFrame()
{
    cManager& m = M();
    if (!m.started || GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kPhasesOff | ObjFlags::kEventPlaying))
        return;
    // A frame whose last one handed work to the workers wakes them now: the
    // first pass comes after the serial steps below, which their wake runs
    // beside (a frame apart they sleep).
    const int workerKicks = m.main.WorkerKicks() + m.special.WorkerKicks();
    if (workerKicks != m.lastWorkerKicks && gMoveJob != nullptr && gMoveJob->IsStarted())
        gMoveJob->Rouse();
    m.lastWorkerKicks = workerKicks;
    ObjCommandQueue::BeginFrame();
    TimeScaleManager::Update();
    SlowMotionManager::UpdateFrame();
    gActionPromptManager.Update();
    GameTimers::Update();
    if (ObjSystemSteps().mashUpdate != nullptr)
        ObjSystemSteps().mashUpdate();
    TargetManager::Update();
    CountdownTable::Update();
    OnMoveObjList::BeginFrame();
    cColliderSet::Update();
    if (ObjSystemSteps().comboUpdate != nullptr)
        ObjSystemSteps().comboUpdate();
    cMarkerTable::Update();
    if (ObjSystemSteps().markersUpdate != nullptr)
        ObjSystemSteps().markersUpdate();

    const float scale = m.globalScale.GetScale();
    for (std::atomic<float>* w : {&m.waitA, &m.waitB})
        if (const float v = w->load(); v > 0.0f)
            w->store(v - scale);
    TickWaitC();

    ProfBegin("AppHitPre", -1);
    HitPhasePre();
    ProfEnd("AppHitPre");

    ProfBegin("AppObjPre", -1);
    if (!PhasesPaused())
        m.main.ApplyCategoryChanges();
    SnapshotTargets();
    RunMainAndSpecial(&cObjListBase::RunPreUpdate);
    ProfEnd("AppObjPre");
    Bar(kBarObj);

    ProfBegin("AppHitMain", -1);
    HitPhaseMain();
    ProfEnd("AppHitMain");
    Bar(kBarHitMain);

    ProfBegin("AppObjMain", -1);
    RunMainAndSpecial(&cObjListBase::RunUpdate);
    ProfEnd("AppObjMain");
    Bar(kBarObj);
    if (ObjSystemSteps().gravityClaims != nullptr)
        ObjSystemSteps().gravityClaims();

    ProfBegin("AppOnMoveObj", -1);
    OnMoveObjList::RefreshGrounds();
    ColMeshManager::UpdateAll();
    OnMoveObjList::Carry();
    ProfEnd("AppOnMoveObj");
    Bar(kBarMove);

    ProfBegin("AppHitPost", -1);
    HitPhasePost();
    ProfEnd("AppHitPost");
    Bar(kBarHitPost);

    ProfBegin("AppObjPost", -1);
    RunMainAndSpecial(&cObjListBase::RunPostUpdate);
    ProfEnd("AppObjPost");
    Bar(kBarPost);
    // The props' camera pairs of the frame: the latest-made one's stands.
    CameraValuePair::Settle();
    RunEventPlayerFrameHook();
    Bar(kBarEvent);

    ProfBegin("AppObjNon", -1);
    RunMainAndSpecial(&cObjListBase::RunNonPhase);
    ProfEnd("AppObjNon");
    // After the serial updates, which ask for the guide in list order.
    PlayerGuideRequests::Settle();
    Bar(kBarPost);

    // The overflow objects are done before anything is purged.
    JoinOverflowJob();
    ProfBegin("AppObjInurn", -1);
    OnMoveObjList::Purge();
    cColliderSet::PruneColliders();
    HitPhaseRetire();
    DeleteFailed();
    m.main.Purge();
    m.special.Purge();
    m.scroll.Purge();
    CountPurge();
    ProfEnd("AppObjInurn");
    Bar(kBarHitPost);
}

void ObjManager::KickOverflowJob()
{
    cManager& m = M();
    if (!m.started || m.overflowKicked)
        return;
    m.overflow.CollectIntoFirstBucket();
    // An empty list has no job to run.
    if (m.overflow.BucketCount(0) == 0)
        return;
    if (gLowerJob != nullptr && gLowerJob->IsStarted()) {
        gLowerJob->SetFetch(nullptr, nullptr, 0);
        gLowerJob->SetProcess([](void*, void*) { M().overflow.RunAllPhases(0); }, nullptr, 0);
        gLowerJob->Kick(1, JobManager::kKickNoWait);
        m.overflowKicked = true;
        return;
    }
    m.overflow.RunAllPhases(0);
}

void ObjManager::JoinOverflowJob()
{
    cManager& m = M();
    if (!m.overflowKicked)
        return;
    gLowerJob->Wait();
    m.overflowKicked = false;
    cObj::RunDeferredReleases();
}

void ObjManager::PrepareDraw()
{
    cManager& m = M();
    if (!m.started)
        return;
    const bool hideMain = ObjFlags::DebugBit(ObjFlags::kDebugHideMain);
    const bool hideScroll = ObjFlags::DebugBit(ObjFlags::kDebugHideScroll);
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kEventPlaying)) {
        RunDrawOfShown(hideMain, hideScroll);
        return;
    }
    if (ObjSystemSteps().uiFullScreen3DWord != nullptr && ObjSystemSteps().uiFullScreen3DWord() != 0) {
        SelectCamera(kCameraFullScreen3D);
        RunDrawOf(m.event);
        SelectCamera(kCameraMain);
        return;
    }
    RunDrawOfShown(hideMain, hideScroll);
    RunDrawOf(m.third);
    RunDrawOf(m.event);
    if (ObjFlags::DebugBit(ObjFlags::kDebugSpecialList)) {
        OTGManager::SetAlternateMapping();
        SelectCamera(kCameraSpecial);
        RunDrawOf(m.special);
        SelectCamera(kCameraMain);
        OTGManager::ResetMapping();
    }
}

namespace {
// A list run on its own: its phases, the retire step, its purge.
void RunListAlone(cObjListBase& list)
{
    if (!M().started)
        return;
    RunPhase([&] { list.RunPreUpdate(); });
    RunPhase([&] { list.RunUpdate(); });
    RunPhase([&] { list.RunPostUpdate(); });
    OnMoveObjList::Purge();
    HitPhaseRetire();
    list.Purge();
}
} // namespace

void ObjManager::RunListThree()
{
    RunListAlone(M().third);
}

void ObjManager::RunEventList()
{
    RunListAlone(M().event);
}

void ObjManager::PurgeAllLists()
{
    cManager& m = M();
    if (!m.started)
        return;
    JoinOverflowJob();
    ProfBegin("AppObjInurn", -1);
    OnMoveObjList::Purge();
    HitPhaseRetire();
    DeleteFailed();
    m.main.Purge();
    m.special.Purge();
    m.scroll.Purge();
    m.overflow.Purge();
    CountPurge();
    ProfEnd("AppObjInurn");
}

std::uint32_t ObjManager::PurgeCount()
{
    return gPurges.load();
}

void ObjManager::ReleaseFilesLater(int id, int variant, int refKind)
{
    cLaterReleases& later = Later();
    HwLockGuard guard(later.lock);
    later.sets.push_back({id, variant, refKind, gPurges.load() + kFilePurges});
}

void ObjManager::PurgeFlagged()
{
    cManager& m = M();
    if (!m.started)
        return;
    OnMoveObjList::Purge();
    cColliderSet::PruneColliders();
    HitPhaseRetire();
    m.main.PurgeFlagged();
    m.special.PurgeFlagged();
    m.scroll.PurgeFlagged();
}

namespace {
template <typename Keep>
void RetireListIf(cObjListBase& list, Keep keep)
{
    HwLockGuard hold(M().lock);
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        if (!keep(cObjListBase::ObjOf(n)))
            cObjListBase::ObjOf(n)->Retire();
}
bool KeepNone(const cObj*)
{
    return false;
}
} // namespace

void ObjManager::RetireAll()
{
    cManager& m = M();
    if (!m.started)
        return;
    RetireListIf(m.main, IsResidentKeeper);
    RetireListIf(m.overflow, IsResidentKeeper);
    RetireListIf(m.scroll, KeepNone);
}

void ObjManager::RetireAllButResident()
{
    cManager& m = M();
    if (!m.started)
        return;
    RetireListIf(m.main, IsResidentKeeper);
    RetireListIf(m.overflow, KeepNone);
    RetireListIf(m.scroll, KeepNone);
    RetireListIf(m.special, KeepNone);
}

int ObjManager::IsClearedButResident()
{
    cManager& m = M();
    if (!m.started)
        return 1;
    HwLockGuard hold(m.lock);
    for (cObjListBase::cNode* n = m.main.Begin(); n != m.main.End(); n = n->next)
        if (!IsResidentKeeper(cObjListBase::ObjOf(n)))
            return 0;
    return m.overflow.Count() == 0 && m.scroll.Count() == 0 && m.special.Count() == 0 ? 1 : 0;
}

int ObjManager::IsAtBaseline()
{
    cManager& m = M();
    if (!m.started)
        return 0;
    HwLockGuard hold(m.lock);
    return m.main.Count() == kBaselineCount && m.scroll.Count() == 0 && m.overflow.Count() == 0 ? 1 : 0;
}

namespace {

// Raises the wait to at least frames.
void Extend(std::atomic<float>& wait, float frames)
{
    float v = wait.load();
    while (v < frames && !wait.compare_exchange_weak(v, frames)) {
    }
}

// Sets the wait to frames when it is over; false when another caller got
// there first or it still runs.
bool Claim(std::atomic<float>& wait, float frames)
{
    float v = wait.load();
    while (v <= 0.0f)
        if (wait.compare_exchange_weak(v, std::max(v, frames)))
            return true;
    return false;
}

float WaitBLength()
{
    const int difficulty = gDifficulty != nullptr ? gDifficulty() : 1;
    float w = kWaitBLong;
    if (difficulty == 2 || difficulty == 4)
        w = kWaitBShort;
    else if (difficulty == 3)
        w = 0.0f;
    if (SlowMotionManager::secondaryRunning.load() != 0)
        w = kWaitBShort;
    return w;
}

} // namespace

int ObjManager::IsWaitAOver()
{
    return M().waitA.load() > 0.0f ? 0 : 1;
}

void ObjManager::ExtendWaitA(float frames)
{
    Extend(M().waitA, frames);
}

int ObjManager::ClaimWaitA(float frames)
{
    return Claim(M().waitA, frames) ? 1 : 0;
}

int ObjManager::IsWaitBOver()
{
    return M().waitB.load() > 0.0f ? 0 : 1;
}

void ObjManager::ExtendWaitB(float frames)
{
    Extend(M().waitB, frames);
}

void ObjManager::StartWaitB()
{
    ExtendWaitB(WaitBLength());
}

int ObjManager::ClaimWaitB()
{
    return Claim(M().waitB, WaitBLength()) ? 1 : 0;
}

int ObjManager::IsWaitCOver()
{
    return M().waitC.load() > 0.0f ? 0 : 1;
}

void ObjManager::TickWaitC()
{
    if (const float v = M().waitC.load(); v > 0.0f)
        M().waitC.store(v - 1.0f);
}

void ObjManager::StartWaitC()
{
    M().waitC.store(kWaitC);
}

int ObjManager::ClaimWaitC()
{
    return Claim(M().waitC, kWaitC) ? 1 : 0;
}

void ObjManager::Nop(int) {}

float ObjManager::WaitA()
{
    return M().waitA.load();
}

float ObjManager::WaitB()
{
    return M().waitB.load();
}

float ObjManager::WaitC()
{
    return M().waitC.load();
}

cObjListBase& ObjManager::List(eObjList list)
{
    if (list == kObjListThird)
        return M().third;
    return WorkerList(list);
}

// The third list is no worker list: it answers the main list.
cObjList& ObjManager::WorkerList(eObjList list)
{
    cManager& m = M();
    switch (list) {
    case kObjListScroll:
        return m.scroll;
    case kObjListSpecial:
        return m.special;
    case kObjListEvent:
        return m.event;
    case kObjListOverflow:
        return m.overflow;
    default:
        return m.main;
    }
}

HwCriticalSection& ObjManager::Lock()
{
    return M().lock;
}

cObjHeap& ObjManager::Heap()
{
    return M().objectHeap;
}

std::uint32_t ObjManager::NextSerial()
{
    return M().serial;
}

int ObjManager::PendingFailedCount()
{
    return M().failedCount;
}
