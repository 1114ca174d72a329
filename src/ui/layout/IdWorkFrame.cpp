// The layout frame: the display-mode mask, the split of the object list
// among the scene halves or the "MoveJob" workers, the object frame step,
// the draw list and the vertex pools.

#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/os/HwOs.h"
#include "hw/thread/JobManager.h"
#include "state/GameServices.h"
#include "ui/element/HudLayerFilter.h"
#include "ui/element/MenuMode.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdGroupTable.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkModel.h"
#include "ui/layout/cIdWorkModelParticle.h"
#include "ui/layout/IdWorkManagerState.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>

namespace IdWorkManager {

namespace {

constexpr int kAppWord = 2;
// GameFlags word 2 bits and the display-mode bits they give.
struct cModeBit {
    std::uint32_t flag;
    std::uint32_t mode;
};
// One row for each flag; the modes of all flags that are set are joined, so several can be active
// together.
constexpr cModeBit kModeBits[] = {
    {0x80000000u, 0x1}, {0x40000000u, 0x2},  {0x00400000u, 0x4},  {0x04000000u, 0x8}, {0x02000000u, 0x10},
    {0x08000000u, 0x20}, {0x20000000u, 0x40}, {0x00800000u, 0x80}, {0x00002000u, 0x8000},
};
constexpr std::uint32_t kMenuLayoutMode = 0x100;
constexpr std::uint32_t kMenuPauseMode = 0x200;
// Stands in for an empty mask. It uses the upper 16 bits only, so it shares no bit with the modes
// above.
constexpr std::uint32_t kNoMode = 0xFFFF0000u;
constexpr int kMenuModeLayout = 4;
constexpr int kMenuModePause = 2;
// Quads one batch merges at most.
constexpr std::uint32_t kBatchLimit = 256;
// Attached trees within attached trees are followed this deep.
constexpr int kAttachDepth = 16;

cManagerState& S()
{
    return State();
}

// Steps one worker's share in the order it was added, the overflow after the fixed part. The
// thread is marked as a stepper for exactly this span.
void StepArray(const cUpdateArray& a)
{
    MarkStepperThread(true);
    // One reading between two objects ends one's step and starts the next;
    // an empty array reads none.
    float now = a.count > 0 || a.overflowCount > 0 ? GetElapsedMs() : 0.0f;
    for (int i = 0; i < a.count; ++i)
        now = StepObjectFrom(a.objects[i], now);
    for (int i = 0; i < a.overflowCount; ++i)
        now = StepObjectFrom(a.overflow[i], now);
    MarkStepperThread(false);
}

void WorkerStep(void*, void* data)
{
    StepArray(*static_cast<const cUpdateArray*>(data));
}

// The batcher of the draw walk: a head object and the count it merged.
// A head's chain is extended by CompareBatchKey; the head draws it.
struct cBatcher {
    cFixedList* list;
    cIdWorkBase* head = nullptr;
    std::uint32_t count = 0;

    void Close()
    {
        // Writes the merged count into the head, which until then has no size from this walk.
        // Without a head there is nothing to write.
        if (head != nullptr)
            head->SetBatchSize(std::max<std::uint32_t>(count, 1));
        head = nullptr;
        count = 0;
    }
    void Start(cIdWorkBase* o)
    {
        // An object that cannot batch never becomes the head, so the next one offered starts
        // afresh instead of being compared with it.
        if (o->CanBatch() != 0) {
            head = o;
            count = 1;
        } else {
            o->SetBatchSize(1);
        }
        // A full list drops the object from drawing without an error, though it may still be the
        // head that later objects merge into.
        if (!list->IsFull())
            list->Insert(list->End(), o);
    }
    void Offer(cIdWorkBase* o)
    {
        // The batched flag is raised before the drawable test, so an object reached both from the
        // object list and through a tree is handled once, even when it turns out not to be
        // drawable.
        if (o == nullptr || o->playState.Has(IdPlayState::kBatched))
            return;
        o->playState.Raise(IdPlayState::kBatched);
        if ((o->lifeFlags & cIdWorkBase::kRetired) != 0 || o->IsDrawable() == 0)
            return;
        if (head != nullptr) {
            // A negative key skips the object and leaves the batch open, 0 merges it, and a
            // positive key closes the batch and starts another.
            const int key = o->CompareBatchKey(head);
            if (key < 0)
                return;
            // With 300 batchable objects of equal key the first 256 form one batch; the 257th
            // closes it at 256 and heads a second one, which ends at 44.
            if (key == 0 && count < kBatchLimit) {
                ++count;
                return;
            }
            // At the limit the object stays last in the chain, past the
            // drawn part, and starts a batch of its own.
            if (key == 0)
                count = kBatchLimit;
            Close();
        }
        Start(o);
    }
};

int TreeLimit(const cIdWorkBase* root)
{
    // Bounds the walks over child and sibling links so that a damaged or circular chain still
    // ends. A root without a group record gets the bound kObjects.
    const IdGroupRecord* r = IdGroupTable::Get(root->groupHandle);
    return r != nullptr ? std::max(r->count, 1) : kObjects;
}

cIdWorkBase* Attached(const cIdWorkBase* o)
{
    // The attached pointer counts only while kOwnerSet is raised; otherwise it is ignored,
    // whatever it holds.
    return (o->extraFlags & cIdWorkBase::kOwnerSet) != 0 ? o->attached : nullptr;
}

// The last of o's children, along at most `limit` siblings.
cIdWorkBase* LastChild(const cIdWorkBase* o, int limit)
{
    cIdWorkBase* c = o->firstChild;
    for (int n = 0; c != nullptr && c->nextSibling != nullptr && n < limit; ++n)
        c = c->nextSibling;
    return c;
}

// The tree offer: the root, then its subtree children last first; a child
// with an attached object offers that object's tree in its place. Ends at
// depth kTreeDepth or after more objects than the root's group holds.
void OfferTree(cBatcher& b, cIdWorkBase* root, int attachDepth)
{
    // For a root with children A and B, where B has a child C, the order is root, B, C, A.
    b.Offer(root);
    const int limit = TreeLimit(root);
    cIdWorkBase* c = LastChild(root, limit);
    int depth = 1, seen = 1;
    while (c != nullptr) {
        // The root counts as the first object seen, so a limit of 3 allows the root and two more.
        if (seen++ >= limit)
            return;
        cIdWorkBase* a = Attached(c);
        if (a == nullptr)
            b.Offer(c);
        else if (attachDepth < kAttachDepth && !a->playState.Has(IdPlayState::kBatched))
            OfferTree(b, a, attachDepth + 1);
        // The children are followed even when an attached tree was offered in place of c itself.
        if (c->firstChild != nullptr) {
            if (++depth >= kTreeDepth)
                return;
            c = LastChild(c, limit);
            continue;
        }
        // A first sibling ends its level: climb until an ancestor has an earlier sibling. Depth 0
        // means the climb is back at the root, whose own siblings are not part of the tree.
        while (c->prevSibling == nullptr) {
            c = c->parent;
            if (--depth <= 0 || c == nullptr)
                return;
        }
        c = c->prevSibling;
    }
}

// Deals the objects that pass the filter out to the scratch arrays. The caller must keep ways
// between 1 and the scratch count, as neither is checked here; with byParity two arrays are needed
// and ways is not used.
void SplitInto(int list, int ways, bool byParity)
{
    cManagerState& s = S();
    // All arrays are emptied, even those beyond ways, so no object pointers from an earlier split
    // are stepped again.
    for (int w = 0; w < s.scratchCount; ++w)
        s.scratch[w].update.Clear();
    cFixedList* l = GetList(list);
    if (l == nullptr)
        return;
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next) {
        cIdWorkBase* o = static_cast<cIdWorkBase*>(n->value);
        if (PassesUpdateFilter(o) == 0)
            continue;
        const int g = o->groupHandle;
        // The worker depends on the group alone, so objects of one group stay on one thread and
        // keep their list order. Group 7 goes to worker 1 of 3, and by parity to half 1; handles
        // of 0 or below go to worker 0.
        const int w = g <= 0 ? 0 : byParity ? g & 1 : g % ways;
        s.scratch[w].update.Add(o);
    }
}

} // namespace

void ComputeModeMask()
{
    const std::uint32_t word = GameFlags::Get(kAppWord);
    std::uint32_t mask = 0;
    for (const cModeBit& b : kModeBits)
        if ((word & b.flag) != 0)
            mask |= b.mode;
    const int menu = MenuMode::Get();
    // The layout menu takes mode 0x1 away as well as adding its own: flag 0x80000000 alone with
    // menu mode 4 gives 0x100, not 0x101.
    if (menu == kMenuModeLayout)
        mask = (mask | kMenuLayoutMode) & ~0x1u;
    if (menu == kMenuModePause)
        mask |= kMenuPauseMode;
    if (mask == 0)
        mask = kNoMode;
    S().modeMask.store(mask, std::memory_order_relaxed);
    S().pauseMask.store(0, std::memory_order_relaxed);
}

std::uint32_t GetModeMask()
{
    return S().modeMask.load(std::memory_order_relaxed);
}

std::uint32_t GetPauseMask()
{
    return S().pauseMask.load(std::memory_order_relaxed);
}

// The always stepped layer bypasses both filters. For other layers the HUD filter must not hide
// the layer, and the layer filter must be -1 (no restriction) or name that very layer.
int PassesUpdateFilter(const cIdWorkBase* o)
{
    const int layer = static_cast<int>(o->layer);
    if (layer == kAlwaysSteppedLayer)
        return 1;
    const int filter = GetLayerFilter();
    return HudLayerFilter::IsHidden(layer) == 0 && (filter == -1 || filter == layer) ? 1 : 0;
}

void StepObject(cIdWorkBase* o)
{
    StepObjectFrom(o, GetElapsedMs());
}

float StepObjectFrom(cIdWorkBase* o, float startMs)
{
    // The scope lasts until the return, so visibility, update and frame advance all run under the
    // object's own random stream.
    const cRandomStreamScope stream(o->random);
    o->BeginTimingAt(startMs);
    if (o->UpdateVisibility() != 0)
        o->Update();
    // Runs for objects that failed the visibility test too; only Update is skipped for them.
    o->AdvanceFrame();
    const float endMs = GetElapsedMs();
    o->EndTimingBAt(endMs);
    return endMs;
}

int IsStepping()
{
    // The acquire pairs with the release stores of this word, so a reader that sees 0 also sees
    // what the storing thread wrote before it.
    return S().stepping.load(std::memory_order_acquire);
}

void PreUpdate()
{
    if (IsStarted() == 0)
        return;
    // Purging comes before the split because the split stores raw object pointers that a later
    // purge could leave dangling.
    PurgeDead(kListObjects);
    SplitHalves(kListObjects);
}

void SplitHalves(int list)
{
    if (IsStarted() == 0)
        return;
    SplitInto(list, 2, true);
}

int HalvesHaveWork()
{
    const cManagerState& s = S();
    return s.started != 0 && s.scratch != nullptr && (s.scratch[0].update.Total() > 0 || s.scratch[1].update.Total() > 0)
               ? 1
               : 0;
}

void BeginHalves()
{
    S().stepping.store(1, std::memory_order_release);
}

void UpdateHalf(int half)
{
    cManagerState& s = S();
    if (s.started == 0 || half < 0 || half > 1)
        return;
    // Tells FrameUpdate that the layouts were stepped this frame, so it does not step them a
    // second time. Half 0 reports for both, even when its own array is empty.
    if (half == 0)
        s.layoutsUpdated.store(1, std::memory_order_relaxed);
    StepArray(s.scratch[half].update);
}

void JoinHalves()
{
    S().stepping.store(0, std::memory_order_release);
}

// Steps the two halves on the job's workers, or one after the other on the calling thread when the
// job has fewer than two. With no work it changes nothing, and FrameUpdate may then do the
// stepping.
void KickHalves(JobManager* sceneLowerJob)
{
    if (HalvesHaveWork() == 0)
        return;
    BeginHalves();
    if (sceneLowerJob == nullptr || !sceneLowerJob->IsStarted() || sceneLowerJob->GetCount() < 2) {
        UpdateHalf(0);
        UpdateHalf(1);
        JoinHalves();
        return;
    }
    // Set only on the threaded path, so that JoinKickedHalves neither waits nor clears the
    // stepping word after an inline run.
    S().halvesKicked = 1;
    sceneLowerJob->SetFetch(nullptr, nullptr, -1);
    sceneLowerJob->SetProcess([](void*, void*) { UpdateHalf(0); }, nullptr, 0);
    sceneLowerJob->SetProcess([](void*, void*) { UpdateHalf(1); }, nullptr, 1);
    sceneLowerJob->Kick(2, JobManager::kKickNoWait);
}

void JoinKickedHalves(JobManager* sceneLowerJob)
{
    if (S().halvesKicked == 0)
        return;
    // The wait must come before JoinHalves, or the stepping word would read 0 while a half is
    // still running.
    if (sceneLowerJob != nullptr)
        sceneLowerJob->Wait();
    S().halvesKicked = 0;
    JoinHalves();
}

void FrameUpdate()
{
    cManagerState& s = S();
    // Steps the list only if no half 0 ran since the last call. The flag is used up below, so each
    // frame has to raise it again.
    if (s.started != 0 && s.layoutsUpdated.load(std::memory_order_relaxed) == 0) {
        PurgeDead(kListObjects);
        KickUpdate(kListObjects);
    }
    s.layoutsUpdated.store(0, std::memory_order_relaxed);
}

void SkipFrameUpdate()
{
    // Clears the flag without stepping; left at 1, it would make the next FrameUpdate skip its
    // step.
    S().layoutsUpdated.store(0, std::memory_order_relaxed);
}

void KickUpdate(int list)
{
    cManagerState& s = S();
    if (s.started == 0)
        return;
    JobManager* q = s.moveJob;
    const bool kickable = q != nullptr && q->IsStarted() && q->GetCount() > 1;
    // Scene mode 3 with 4 workers and 2 scratch arrays gives 2 ways; without a usable job it is
    // always 1. std::clamp needs an upper bound of at least 1, so workers and scratchCount must
    // both be positive when the job is kickable.
    const int n = std::clamp(SceneManager::GetSceneMode(), 1, kickable ? std::min(s.workers, s.scratchCount) : 1);
    SplitInto(list, n, false);
    s.stepping.store(1, std::memory_order_release);
    if (!kickable) {
        StepArray(s.scratch[0].update);
    } else {
        q->SetFetch(nullptr, nullptr, -1);
        for (int w = 0; w < n; ++w)
            q->SetProcess(WorkerStep, &s.scratch[w].update, w);
        // Kicked without kKickNoWait: the stepping word is cleared right after this call, which
        // relies on the workers being done when it returns.
        q->Kick(n, 0);
    }
    s.stepping.store(0, std::memory_order_release);
}

int GetLayoutsUpdated()
{
    return S().layoutsUpdated.load(std::memory_order_relaxed);
}

int GetUpdateCount(int worker)
{
    const cManagerState& s = S();
    return s.scratch != nullptr && worker >= 0 && worker < s.scratchCount ? s.scratch[worker].update.Total() : 0;
}

// ---- drawing

void DrawPrepare()
{
    // Three passes in a fixed order: clear the draw state of the objects, build the draw list,
    // then draw from it. Batch sizes are complete only after the build, so nothing may draw
    // earlier.
    IdDrawTally::Reset();
    cFixedList* l = GetList(kListObjects);
    if (l == nullptr)
        return;
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next) {
        cIdWorkBase* o = static_cast<cIdWorkBase*>(n->value);
        // The model views' game objects take their queued writes here,
        // off the layout step.
        const std::uint8_t type = o->node != nullptr ? o->node->Header()[Idd::kNodeTypeAt] : 0;
        // The node's type byte is what justifies the static casts; an object without a node reads
        // as type 0.
        if (type == cIdWorkModel::kType)
            static_cast<cIdWorkModel*>(o)->view.Apply();
        else if (type == cIdWorkModelParticle::kType)
            static_cast<cIdWorkModelParticle*>(o)->view.Apply();
        if (o->PassesDrawFilter() != 0)
            o->ClearDrawState();
    }
    BuildDrawList(kListObjects);
    cFixedList& d = *GetList(kListDraw);
    // Sized by the finished draw list, hence made after BuildDrawList, and kept alive through the
    // whole draw loop.
    const IdDrawRecordBlock records(d.GetCount());
    for (cFixedList::cNode* n = d.Begin(); n != d.End(); n = n->next) {
        cIdWorkBase* o = static_cast<cIdWorkBase*>(n->value);
        if (o->PassesDrawFilter() != 0)
            o->Draw();
    }
}

void BuildDrawList(int list)
{
    cFixedList* l = GetList(list);
    cFixedList* d = GetList(kListDraw);
    if (l == nullptr || d == nullptr)
        return;
    d->Clear();
    cBatcher b{d};
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next) {
        cIdWorkBase* o = static_cast<cIdWorkBase*>(n->value);
        b.Offer(o);
        // The object itself was offered just before; its attached tree follows directly, starting
        // at attach depth 1 of the kAttachDepth allowed.
        if (cIdWorkBase* a = Attached(o))
            OfferTree(b, a, 1);
    }
    // The last batch has no following object to close it, so its head would otherwise keep a stale
    // size.
    b.Close();
}

int GetDrawListCount()
{
    const cFixedList* d = GetList(kListDraw);
    return d != nullptr ? static_cast<int>(d->GetCount()) : 0;
}

// Walks the list from its start, so fetching all objects by index takes quadratic time. An index
// past the end gives null.
cIdWorkBase* GetDrawListObject(int index)
{
    const cFixedList* d = GetList(kListDraw);
    if (d == nullptr || index < 0)
        return nullptr;
    int i = 0;
    for (cFixedList::cNode* n = d->Begin(); n != d->End(); n = n->next, ++i)
        if (i == index)
            return static_cast<cIdWorkBase*>(n->value);
    return nullptr;
}

namespace {

// Runs f on the pools while buffering is on (not at all once the end has
// switched it off).
template <typename F>
void WithPools(F&& f)
{
    cManagerState& s = S();
    // The user count is raised before buffering is tested. In the other order a thread that
    // switches buffering off and then finds no users could end the pools while f is about to run
    // on them.
    s.poolUsers.fetch_add(1);
    if (s.buffering.load() != 0)
        f(s);
    s.poolUsers.fetch_sub(1);
}

} // namespace

void ResetVertexBuffer()
{
    WithPools([](cManagerState& s) {
        const int c = s.current.load(std::memory_order_relaxed);
        if (s.poolMade[c] != 0)
            s.pools[c].ResetFill();
    });
}

void SwapVertexBuffers()
{
    WithPools([](cManagerState& s) {
        // The exclusive or flips the index between 0 and 1. The index moves even when the new pool
        // was not made; only the reset and discard are skipped.
        const int c = s.current.load(std::memory_order_relaxed) ^ 1;
        s.current.store(c, std::memory_order_relaxed);
        if (s.poolMade[c] != 0) {
            s.pools[c].ResetFill();
            s.pools[c].Discard();
        }
    });
}

// The transfer step's pool (the draw job has swapped before it).
Hw::cVertexPool* GetVertexPool()
{
    cManagerState& s = S();
    const int c = s.current.load(std::memory_order_relaxed);
    // The pointer is handed out without a count in poolUsers, so the caller must not keep it past
    // the end of the pools or the next swap.
    return s.started != 0 && s.poolMade[c] != 0 ? &s.pools[c] : nullptr;
}

int GetVertexIndex()
{
    return S().current.load(std::memory_order_relaxed);
}

} // namespace IdWorkManager
