/*
 * Makes UI elements by id, keeps them in one ordered list, updates them and frees the dead ones.
 * Create builds an element through the factory, gives it a priority and a layer, and lists it once
 * its Start has succeeded; Update then runs it while its layer runs, and KillDead unlists and
 * frees it after it has died. The shared state sits in gManager, and the functions that change it
 * do so under one lock. Startup has to succeed before Create, Find, Update or KillDead do
 * anything. AcquireGroup and ReleaseGroup work on the caller's handle and keep nothing here.
 */
#include "ui/element/HudWorkManager.h"

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"
#include "render/cFixedList.h"
#include "scene/SceneManager.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

namespace HudWorkManager {

namespace {

constexpr std::int32_t kAnyRoom = -1;
constexpr std::uint32_t kMatchCategory = 1, kMatchFile = 2, kMatchId = 4;
// Groups of elements are drawn in every display mode until the element
// sets its own mask.
constexpr std::uint32_t kAllDisplayModes = 0xFFFFFFFFu;

// The first matching row wins, so rows for single ids stand ahead of the file rows that would also
// take them. 0x60500015 stops at its own row and gets layer 37, while 0x60500016 runs on to the
// file row 0x60500000 and gets 35. A file row moved to the front would hide the id rows of its
// file.
constexpr cLayerRow HudLayerDefaultTable[kLayerRows] = {
    {0x60501001u, 35, kAnyRoom, kMatchId}, {0x60500001u, 35, kAnyRoom, kMatchId},
    {0x60500015u, 37, kAnyRoom, kMatchId}, {0x60501015u, 37, kAnyRoom, kMatchId},
    {0x60500021u, 37, kAnyRoom, kMatchId}, {0x60500026u, 36, kAnyRoom, kMatchId},
    {0x60500030u, 37, kAnyRoom, kMatchId}, {0x60500031u, 37, kAnyRoom, kMatchId},
    {0x60501031u, 37, kAnyRoom, kMatchId}, {0x00000049u, 35, 0xF00, kMatchId},
    {0x50800010u, 60, kAnyRoom, kMatchId}, {0x50800011u, 60, kAnyRoom, kMatchId},
    {0x50800012u, 60, kAnyRoom, kMatchId}, {0x50800013u, 60, kAnyRoom, kMatchId},
    {0x50800014u, 60, kAnyRoom, kMatchId}, {0x50801012u, 60, kAnyRoom, kMatchId},
    {0x50801013u, 60, kAnyRoom, kMatchId}, {0x60038010u, 61, kAnyRoom, kMatchId},
    {0x00000005u, 32, kAnyRoom, kMatchId}, {0x00000051u, 33, kAnyRoom, kMatchId},
    {0x70800000u, 64, kAnyRoom, kMatchId}, {0x70800001u, 64, kAnyRoom, kMatchId},
    {0x70800002u, 64, kAnyRoom, kMatchId}, {0x70800003u, 64, kAnyRoom, kMatchId},
    {0x70800004u, 64, kAnyRoom, kMatchId}, {0x70800005u, 64, kAnyRoom, kMatchId},
    {0x70800006u, 64, kAnyRoom, kMatchId}, {0x70800010u, 65, kAnyRoom, kMatchId},
    {0x70800011u, 64, kAnyRoom, kMatchId}, {0x70800012u, 65, kAnyRoom, kMatchId},
    {0x70800015u, 64, kAnyRoom, kMatchId}, {0x70800016u, 64, kAnyRoom, kMatchId},
    {0x70800017u, 64, kAnyRoom, kMatchId}, {0x70800020u, 65, kAnyRoom, kMatchId},
    {0x70800021u, 65, kAnyRoom, kMatchId}, {0x70800022u, 65, kAnyRoom, kMatchId},
    {0x70800023u, 65, kAnyRoom, kMatchId}, {0x70800024u, 65, kAnyRoom, kMatchId},
    {0x70800025u, 64, kAnyRoom, kMatchId}, {0x70800030u, 64, kAnyRoom, kMatchId},
    {0x60000000u, 26, kAnyRoom, kMatchFile}, {0x60500000u, 35, kAnyRoom, kMatchFile},
    {0x60501000u, 35, kAnyRoom, kMatchFile}, {0x50900011u, 56, kAnyRoom, kMatchFile},
    {0x50800000u, 59, kAnyRoom, kMatchFile}, {0xB0000000u, 58, kAnyRoom, kMatchFile},
    {0xB0100000u, 57, kAnyRoom, kMatchFile}, {0x70100000u, 62, kAnyRoom, kMatchFile},
    {0x70110000u, 62, kAnyRoom, kMatchFile}, {0x70111000u, 62, kAnyRoom, kMatchFile},
    {0x70112000u, 62, kAnyRoom, kMatchFile}, {0x70113000u, 62, kAnyRoom, kMatchFile},
    {0x70114000u, 62, kAnyRoom, kMatchFile}, {0x70410000u, 62, kAnyRoom, kMatchFile},
    {0xA0200000u, 16, kAnyRoom, kMatchFile}, {0xA0200100u, 16, kAnyRoom, kMatchFile},
    {0xA0200104u, 16, kAnyRoom, kMatchFile}, {0xA0200001u, 16, kAnyRoom, kMatchFile},
    {0xA0200002u, 16, kAnyRoom, kMatchFile}, {0xA0200104u, 16, kAnyRoom, kMatchFile},
    {0xA0200020u, 16, kAnyRoom, kMatchFile}, {0xA0500000u, 16, kAnyRoom, kMatchFile},
    {0xA0001003u, 16, kAnyRoom, kMatchFile}, {0x60300000u, 44, kAnyRoom, kMatchFile},
};

// The lock lives from program start, so calls before Startup lock too.
HwCriticalSection& ManagerLock()
{
    // The initializer runs once, on the first call, so Init is done before a caller gets the
    // reference.
    static HwCriticalSection* lock = [] {
        static HwCriticalSection l;
        l.Init();
        return &l;
    }();
    return *lock;
}

// Layers 0..72 as bits.
struct cLayerSet {
    static constexpr int kLayers = 73;
    std::uint32_t words[3] = {};
    // The low five bits pick the bit and the rest the word: layer 72 is bit 8 of words[2]. The
    // layer is not checked here and must be 0 to 72; Has answers false outside that range.
    void Add(int layer) { words[layer >> 5] |= 1u << (layer & 31); }
    bool Has(int layer) const
    {
        return layer >= 0 && layer < kLayers && (words[layer >> 5] & (1u << (layer & 31))) != 0;
    }
};

struct cManager {
    int started = 0;
    int soloLayer = -1;
    cFixedList list;
    // The layers that run, for the display mode and solo layer they were
    // taken for.
    cLayerSet runs;
    std::uint32_t runsMode = 0xFFFFFFFFu;
    // Differs from the starting soloLayer of -1, so the first RunningLayers call builds the set
    // even if the display mode equals the initial runsMode.
    int runsSolo = -2;
};

cManager gManager;

// IsHidden is asked only on a rebuild, so its answers are kept while the mode and the solo layer
// stay the same. With solo layer 35 the set holds 35, unless hidden, and layer 72, which passes
// ahead of both tests. The result refers to the shared set, so the caller must hold the lock.
const cLayerSet& RunningLayers()
{
    const std::uint32_t mode = HudLayerFilter::GetMode();
    if (mode != gManager.runsMode || gManager.soloLayer != gManager.runsSolo) {
        gManager.runs = cLayerSet{};
        for (int layer = 0; layer < cLayerSet::kLayers; ++layer)
            if (layer == kAlwaysRunLayer || (HudLayerFilter::IsHidden(layer) == 0 &&
                                             (gManager.soloLayer == -1 || gManager.soloLayer == layer)))
                gManager.runs.Add(layer);
        gManager.runsMode = mode;
        gManager.runsSolo = gManager.soloLayer;
    }
    return gManager.runs;
}

// The loosest bit set in match decides, and a match of 0 takes every id. A file row ignores the
// low three hex digits: 0x60501000 takes 0x60501016 but not 0x60500016.
bool RowMatches(const cLayerRow& row, std::uint32_t id)
{
    if ((row.match & kMatchCategory) != 0)
        return (id & 0xF0000000u) == (row.hudId & 0xF0000000u);
    if ((row.match & kMatchFile) != 0)
        return (id & ~0xFFFu) == (row.hudId & ~0xFFFu);
    if ((row.match & kMatchId) != 0)
        return id == row.hudId;
    return true;
}

// Rows of one room take part only in that room, or while no room is
// active; the room is asked once per look-up.
struct cRoomTest {
    int known = 0;
    bool inRoom = false;
    int room = -1;
    bool TakesPart(const cLayerRow& row)
    {
        if (row.room == kAnyRoom)
            return true;
        // FindDefaultLayer tests the id first, so the room is fetched only once a room-bound row
        // has matched. The row for 0x49 applies in room 0xF00 or outside rooms; in another room
        // that id ends up with layer 0.
        if (known == 0) {
            known = 1;
            inRoom = (GameFlags::Get(2) & GameFlags::kInRoom) != 0;
            room = inRoom ? SceneManager::GetRoomId() : -1;
        }
        return !inRoom || row.room == room;
    }
};

// The element freed without its Destroy (creation failed before it had a
// group) or after it.
void Drop(cHudWork* work)
{
    HudWorkFactory::Free(work);
}

} // namespace

const cLayerRow* LayerDefaultTable()
{
    return HudLayerDefaultTable;
}

int FindDefaultLayer(std::uint32_t hudId)
{
    cRoomTest rooms;
    for (const cLayerRow& row : HudLayerDefaultTable)
        if (RowMatches(row, hudId) && rooms.TakesPart(row))
            return row.layer;
    return 0;
}

HwCriticalSection& GetLock()
{
    return ManagerLock();
}

int Startup(Hw::cHeap* uiHeap)
{
    HwLockGuard hold(ManagerLock());
    // A repeated Startup succeeds at once and ignores its heap argument.
    if (gManager.started != 0)
        return 1;
    Hw::cHeap* ui = uiHeap != nullptr ? uiHeap : Hw::GetGameHeap(Hw::kHeapLayout);
    if (ui == nullptr || HudWorkFactory::CreateHeap(HudWorkFactory::HeapSize(), ui) == 0)
        return 0;
    // Without a list pool the element heap is given back and started stays 0, so Startup can be
    // tried again.
    if (!gManager.list.IsCreated() && gManager.list.Create(kCapacity, ui) == 0) {
        HudWorkFactory::DestroyHeap();
        return 0;
    }
    gManager.list.Reset();
    gManager.soloLayer = -1;
    gManager.started = 1;
    return 1;
}

void Shutdown()
{
    HwLockGuard hold(ManagerLock());
    if (gManager.started == 0)
        return;
    HudForgetElement(nullptr);
    gManager.list.Destroy();
    HudWorkFactory::DestroyHeap();
    gManager.started = 0;
    gManager.soloLayer = -1;
}

int IsStarted()
{
    return gManager.started;
}

cHudWork* Create(std::uint32_t hudId, int priority, int offsetIndex)
{
    HwLockGuard hold(ManagerLock());
    if (gManager.started == 0 || gManager.list.IsFull())
        return nullptr;
    cHudWork* work = HudWorkFactory::Create(hudId);
    if (work == nullptr)
        return nullptr;
    if (work->Init(hudId, priority) == 0) {
        Drop(work);
        return nullptr;
    }
    // Priority and layer are both set before Start, so they are already in place when Start runs.
    if (priority == kPriorityDefault)
        work->SetPriorityByte(HudId::GetDefaultPriority(hudId));
    else
        work->SetPriority(priority);
    work->SetLayer(FindDefaultLayer(hudId));
    if (work->Start() == 0) {
        work->Destroy();
        Drop(work);
        return nullptr;
    }
    // Listed only after Start: Find does not see an element during its own Start, and elements
    // made inside that Start come ahead of it in the list, while those made in its OnOpen come
    // behind it.
    gManager.list.Insert(gManager.list.End(), work);
    work->SetOffsetIndex(offsetIndex);
    work->OnOpen();
    return work;
}

// The lock is released on return, so the pointer is good only until KillDead sweeps the element or
// Shutdown drops the heap.
cHudWork* Find(std::uint32_t hudId, int instanceKey)
{
    HwLockGuard hold(ManagerLock());
    if (gManager.started == 0)
        return nullptr;
    for (cFixedList::cNode* n = gManager.list.Begin(); n != gManager.list.End(); n = n->next) {
        auto* w = static_cast<cHudWork*>(n->value);
        if (w->GetHudId() == hudId && (instanceKey == -1 || w->GetInstanceKey() == instanceKey))
            return w;
    }
    return nullptr;
}

// Inputs: the listed elements, the display-mode layer filter and the solo
// layer. Each live element whose layer runs gets its Update, in creation
// order; elements made during the pass are appended and run in it too. The
// running layers are taken again when the display mode or the solo layer
// has changed.
void Update()
{
    HwLockGuard hold(ManagerLock());
    if (gManager.started == 0)
        return;
    // Taken once before the loop, so a solo layer set by an element during the pass counts from
    // the next Update.
    const cLayerSet& runs = RunningLayers();
    // The walk steps through n->next after the element's Update, so that Update must not call
    // KillDead, which could erase the current node. Marking elements dead is fine, as they stay
    // listed.
    for (cFixedList::cNode* n = gManager.list.Begin(); n != gManager.list.End(); n = n->next) {
        auto* w = static_cast<cHudWork*>(n->value);
        // Tested when the element's turn comes, so one killed earlier in the same pass is skipped.
        if (w->IsDead() == 0 && runs.Has(w->GetLayer()))
            w->Update();
    }
}

void KillDead()
{
    HwLockGuard hold(ManagerLock());
    if (gManager.started == 0)
        return;
    cFixedList::cNode* n = gManager.list.Begin();
    while (n != gManager.list.End()) {
        auto* w = static_cast<cHudWork*>(n->value);
        if (w->IsDead() == 0) {
            n = n->next;
            continue;
        }
        // Outside references to the element are dropped while it still exists, before Destroy and
        // the free.
        HudCursorPool::ForgetTarget(w);
        HudSystem::ForgetSwept(w);
        HudForgetElement(w);
        w->Destroy();
        Drop(w);
        // Erase hands back the following node, so the walk does not read the erased one. An
        // element that dies during the sweep goes in this pass if it stands later in the list,
        // otherwise in the next.
        n = gManager.list.Erase(n);
    }
}

// -1 means no solo layer. A solo layer does not show a hidden one: both tests must pass.
void SetSoloLayer(int layer)
{
    HwLockGuard hold(ManagerLock());
    gManager.soloLayer = layer;
}

void ClearSoloLayer()
{
    SetSoloLayer(-1);
}

int GetSoloLayer()
{
    return gManager.soloLayer;
}

// Returns 1 when the element may live, even without a group. In that case *handle is left
// untouched, so it should hold -1 beforehand for ReleaseGroup to skip it.
int AcquireGroup(int* handle, std::uint32_t hudId, int priority)
{
    if (handle == nullptr)
        return 0;
    if (HudId::HasNoLayout(hudId) != 0)
        return 1;
    const int kind = HudId::GetDataKind(hudId);
    const int number = HudId::GetFileNumber(HudId::RemapVariant(hudId));
    const int scene = HudId::DecodeScene(hudId);
    if (priority == kPriorityDefault)
        priority = HudId::GetDefaultPriority(hudId);
    // Checked ahead of the cache look-up, so data that is not ready gives 0 and is not mistaken
    // for a file that does not exist.
    if (HudWorkData::IsReady(hudId) == 0)
        return 0;
    // A file the game folder lacks (the cache keeps no entry for a failed
    // read) or no layout cache: the element lives without a group.
    const IdDataEntry* entry = IdDataManager::IsStarted() != 0 ? IdDataManager::Get(kind, number) : nullptr;
    if (entry == nullptr || entry->data == nullptr)
        return 1;
    return IdWorkManager::CreateGroup(handle, 0, IdWorkManager::kListObjects, 0, kind, number, scene, priority,
                                      kAllDisplayModes, 0);
}

void ReleaseGroup(int* handle)
{
    // -1 marks a handle without a group; it is written back after the release, so a second call
    // does nothing.
    if (handle == nullptr || *handle == -1)
        return;
    IdWorkManager::ReleaseGroup(handle);
    *handle = -1;
}

int HasNoLayout(std::uint32_t hudId)
{
    return HudId::HasNoLayout(hudId);
}

int GetCount()
{
    HwLockGuard hold(ManagerLock());
    return static_cast<int>(gManager.list.GetCount());
}

// Walks from the front, and an index outside the list, negative ones included, gives null. Hold
// GetLock across a GetCount and GetAt loop, or the indexes may shift between calls.
cHudWork* GetAt(int index)
{
    HwLockGuard hold(ManagerLock());
    int i = 0;
    for (cFixedList::cNode* n = gManager.list.Begin(); n != gManager.list.End(); n = n->next, ++i)
        if (i == index)
            return static_cast<cHudWork*>(n->value);
    return nullptr;
}

} // namespace HudWorkManager
