/*
 * Keeps the live effect instances in two linked lists and runs the frame's update and draw passes
 * over them. A pass has two halves: Deal walks a list under the pool lock and shares the instances
 * out to per-worker arrays, then Run has each worker go through its own array, or does so in turn
 * on the calling thread. The update repeats this once per generation, so effects spawned in one
 * step are picked up by the next. Instances found dead stay listed until Reclaim takes them out of
 * both lists.
 */
#include "esp/EspCore.h"

#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/JobManager.h"
#include "state/GameServices.h"

#include <algorithm>

namespace {

// GameFlags: the debug filters of the passes.
constexpr int kAppWord = 2;
constexpr std::uint32_t kDebugOnly = 0x1000000;
constexpr int kOptionWord = 14;
constexpr std::uint32_t kDebugBOnly = 0x100;
// Either bit keeps an instance out of the draw pass; the update pass does not look at them.
constexpr std::uint32_t kHidden = EspInstance::kC24ParentHidden | EspInstance::kC27Linked;

// The call flags an instance must carry to be dealt while the debug words
// ask for them; `withB` adds the word-14 filter.
std::uint32_t RequiredCallFlags(bool withB)
{
    // A result of 0 filters nothing, because the mask test in Deal then passes for each instance.
    std::uint32_t required = 0;
    if (GameFlags::Test(kAppWord, kDebugOnly))
        required |= EspCall::kDebugOnly;
    if (withB && GameFlags::Test(kOptionWord, kDebugBOnly))
        required |= EspCall::kDebugB;
    return required;
}

} // namespace

EspCore::~EspCore()
{
    Term();
}

int EspCore::GenerationOf(const EspInstance& instance)
{
    return static_cast<int>(std::min<std::uint32_t>(instance.group, kGenerations - 1));
}

int EspCore::Init(int capacity, Hw::cHeap* heap)
{
    if (EndNode() != nullptr || heap == nullptr || capacity < 0)
        return 0;
    if (EspInstanceList::Init(capacity, heap) == 0)
        return 0;
    bool made = creation_.Init(capacity, heap) == 1;
    // Each array has room for the full capacity, since with one way all instances go to worker 0.
    // A capacity of 0 still asks for one pointer.
    const std::size_t bytes = sizeof(EspInstance*) * static_cast<std::size_t>(capacity > 0 ? capacity : 1);
    for (EspInstance**& array : arrays_) {
        // After the first failure the remaining arrays are set to null without allocating, so Term
        // can tell which ones to free.
        array = made ? static_cast<EspInstance**>(heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal)) : nullptr;
        made = made && array != nullptr;
    }
    if (!made) {
        Term();
        return 0;
    }
    // An empty generation is marked by the end node, not null; Insert and Update compare against
    // it.
    std::fill(std::begin(heads_), std::end(heads_), EndNode());
    std::fill(std::begin(counts_), std::end(counts_), 0);
    generation_.store(0, std::memory_order_relaxed);
    held_.store(0, std::memory_order_relaxed);
    return 1;
}

void EspCore::Term()
{
    for (EspInstance**& array : arrays_) {
        if (array != nullptr)
            Hw::Free(array);
        array = nullptr;
    }
    EspInstanceList::Term();
    creation_.Term();
    std::fill(std::begin(heads_), std::end(heads_), nullptr);
}

// The list stays sorted by generation. The new node goes before the first node of its own
// generation or, if that is empty, of the next filled one: with 3 and 4 empty and 5 filled, a
// generation 3 instance lands before the head of 5. With none filled from there on it goes last.
EspInstanceList::Node* EspCore::Insert(EspInstance* instance)
{
    if (EndNode() == nullptr || HasRoom() == 0)
        return nullptr;
    // The last step's creations wait for the next frame's last step.
    const int g = static_cast<int>(std::min<std::uint32_t>(CurrentGeneration(), kGenerations - 1));
    instance->group = static_cast<std::uint32_t>(g);
    Node* at = EndNode();
    for (int h = g; h < kGenerations && at == EndNode(); ++h)
        at = heads_[h];
    Node* node = InsertBefore(at, instance);
    if (node == nullptr)
        return nullptr;
    heads_[g] = node;
    creation_.Insert(instance);
    return node;
}

void EspCore::Unlink(Node* node)
{
    const int g = GenerationOf(*node->instance);
    // The head moves on before the base class unlinks the node, while its next pointer still
    // holds. This relies on the group not changing while the instance is listed.
    if (heads_[g] == node)
        heads_[g] = node->next != EndNode() && GenerationOf(*node->next->instance) == g ? node->next : EndNode();
    EspInstanceList::Unlink(node);
}

template <typename More>
void EspCore::Deal(Node* first, const Node* end, More more, int ways, std::uint32_t onlyFlags)
{
    std::fill(std::begin(counts_), std::end(counts_), 0);
    // The lock covers only the dealing and is released before Run, so workers can take it to
    // create instances.
    EspLockGuard guard(EspLocks::Pool());
    int n = 0;
    for (Node* node = first; node != end && more(node); node = node->next, ++n) {
        EspInstance* instance = node->instance;
        if ((instance->CallFlags() & onlyFlags) != onlyFlags)
            continue;
        // With 3 ways, nodes 0, 3 and 6 go to worker 0 and nodes 1 and 4 to worker 1.
        const int w = n % ways;
        arrays_[w][counts_[w]++] = instance;
    }
}

void EspCore::Run(ePass pass, int ways)
{
    if (counts_[0] == 0)
        return;
    ++passes_;
    // Set before the kick, because RunWorker reads it to choose between updating and drawing.
    pass_ = pass;
    if (workers_ != nullptr && workers_->IsStarted()) {
        workers_->SetFetch(nullptr, nullptr, -1);
        workers_->SetProcess(
            [](void*, void* data) {
                EspCore* core = static_cast<EspCore*>(data);
                core->RunWorker(core->workers_->GetWorkerIndex());
            },
            this, -1);
        workers_->Kick(ways, 0);
        return;
    }
    for (int w = 0; w < ways; ++w)
        RunWorker(w);
}

void EspCore::RunWorker(int worker)
{
    if (pass_ == ePass::kUpdate)
        UpdateWorker(worker);
    else
        DrawWorker(worker);
}

int EspCore::UpdateWays() const
{
    // Scene mode 0 gives 1 way and mode 7 gives 5; a started queue of 3 workers then lowers 5 to
    // 3.
    int ways = std::clamp(SceneManager::GetSceneMode(), 1, kWorkers);
    if (workers_ != nullptr && workers_->IsStarted())
        ways = std::min(ways, workers_->GetCount());
    return ways;
}

// EspCore::Update: the update steps.
// In: the listed instances by generation, the scene mode (worker count),
// GameFlags words 2 and 14 (debug filters). State: the generation value,
// which new instances take. Out: each step's alive instances updated on
// the workers, step g's creations visited by step g + 1.
void EspCore::Update()
{
    if (EndNode() == nullptr)
        return;
    const std::uint32_t onlyFlags = RequiredCallFlags(true);
    for (int g = 0; g < kUpdateSteps; ++g) {
        const int ways = UpdateWays();
        Deal(heads_[g], EndNode(), [g](const Node* n) { return GenerationOf(*n->instance) == g; }, ways, onlyFlags);
        // Raised after dealing and before running: an instance created during step 2 gets
        // generation 3, whose head is read only when step 3 deals.
        generation_.store(static_cast<std::uint32_t>(g + 1), std::memory_order_relaxed);
        Run(ePass::kUpdate, ways);
    }
    generation_.store(0, std::memory_order_relaxed);
}

void EspCore::UpdateWorker(int worker)
{
    EspInstance** array = arrays_[worker];
    for (int i = 0; i < counts_[worker]; ++i) {
        EspInstance& instance = *array[i];
        // The parent check comes before UpdatesNow, so it also runs for live instances that skip
        // this update.
        if (instance.IsAlive() && CheckParent(instance) && UpdatesNow(instance))
            instance.Update();
    }
}

void EspCore::Draw()
{
    if (EndNode() == nullptr)
        return;
    // Dealt to no more ways than there are workers: a kick runs no more.
    int ways = kWorkers;
    if (workers_ != nullptr && workers_->IsStarted())
        ways = std::min(ways, workers_->GetCount());
    Deal(creation_.First(), creation_.End(), [](const Node*) { return true; }, ways, RequiredCallFlags(true));
    Run(ePass::kDraw, ways);
}

void EspCore::DrawWorker(int worker)
{
    const bool slowMotion = EspManager::IsSlowMotion() != 0;
    EspInstance** array = arrays_[worker];
    for (int i = 0; i < counts_[worker]; ++i) {
        EspInstance& instance = *array[i];
        if (instance.IsAlive() && (instance.flagsC & kHidden) == 0 && ShownNow(instance, slowMotion))
            instance.Draw();
    }
}

void EspCore::DrawPost()
{
    creation_.DrawPost();
}

void EspCore::Reclaim()
{
    Node* dead = nullptr;
    Node* creationDead = nullptr;
    {
        EspLockGuard guard(EspLocks::Pool());
        dead = TakeDeadLocked();
        creationDead = creation_.TakeReclaimedLocked();
    }
    // Instances are destroyed through the first chain alone; the second holds nodes for the same
    // instances, so its nodes are only recycled.
    DestroyChain(dead);
    RecycleChain(dead);
    creation_.RecycleChain(creationDead);
}

void EspCore::ParentCheckOnly()
{
    if (EndNode() == nullptr)
        return;
    EspLockGuard guard(EspLocks::Pool());
    // The check's result is dropped here; only what it does to the instance counts.
    for (Node* n = First(); n != EndNode(); n = n->next)
        if (n->instance->IsAlive())
            CheckParent(*n->instance);
}
