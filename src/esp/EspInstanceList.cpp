/*
 * Keeps effect instances in a circular doubly linked list built on one preallocated node array,
 * with an end marker that closes the ring. Nodes move between the ring and a free chain that
 * reuses their next link, so an insertion allocates nothing. Update, Draw and DrawPost walk the
 * ring from the marker and filter by the alive bit, call flags and slow motion. Reclaim unlinks
 * the dead under the pool lock, destroys them outside it, then recycles their nodes under it
 * again.
 */
#include "esp/EspInstanceList.h"

#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "obj/cObj.h"

namespace {

// GameFlags word 2.
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPlaying = 0x800000;
constexpr std::uint32_t kPhasesOff = 0x800;
constexpr std::uint32_t kDebugOnly = 0x1000000;
// Flags A: hidden while slow motion runs, while none runs.
constexpr std::uint32_t kHiddenInSlowMotion = 0x04;
constexpr std::uint32_t kHiddenOutsideSlowMotion = 0x08;

} // namespace

EspInstanceList::~EspInstanceList()
{
    Term();
}

int EspInstanceList::Init(int capacity, Hw::cHeap* heap)
{
    if (pool_ != nullptr || heap == nullptr || capacity < 0)
        return 0;
    const std::size_t nodes = static_cast<std::size_t>(capacity) + 1;
    pool_ = static_cast<Node*>(heap->Alloc(nodes * sizeof(Node), Hw::kObjectAlignment, Hw::kAllocNormal));
    if (pool_ == nullptr)
        return 0;
    // The marker linked to itself is the empty list. Since it stays in the ring, linking and
    // unlinking need no null checks. With capacity 100 it is pool_[100], and nodes 0 to 99 carry
    // instances.
    end_ = &pool_[capacity];
    *end_ = {nullptr, end_, end_};
    free_ = nullptr;
    // Built backwards so that the free chain starts at pool_[0] and a fresh list hands out nodes
    // in address order.
    for (int i = capacity - 1; i >= 0; --i) {
        pool_[i] = {nullptr, nullptr, free_};
        free_ = &pool_[i];
    }
    capacity_ = capacity;
    count_.store(0, std::memory_order_relaxed);
    return 1;
}

void EspInstanceList::Term()
{
    if (pool_ != nullptr)
        Hw::Free(pool_);
    pool_ = end_ = free_ = nullptr;
    capacity_ = 0;
    count_.store(0, std::memory_order_relaxed);
}

EspInstanceList::Node* EspInstanceList::Insert(EspInstance* instance)
{
    return end_ != nullptr ? InsertBefore(end_, instance) : nullptr;
}

EspInstanceList::Node* EspInstanceList::InsertBefore(Node* at, EspInstance* instance)
{
    // A node taken by a reclaim is still counted and not yet free, so a full list refuses
    // insertions until RecycleChain has run.
    if (free_ == nullptr || Count() >= capacity_)
        return nullptr;
    Node* n = free_;
    free_ = n->next;
    *n = {instance, at->prev, at};
    at->prev->next = n;
    at->prev = n;
    // A separate load and store, not an atomic add: writers rely on the pool lock, and the atomic
    // serves readers without it.
    count_.store(Count() + 1, std::memory_order_relaxed);
    return n;
}

void EspInstanceList::Unlink(Node* node)
{
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->prev = node->next = nullptr;
}

void EspInstanceList::Recycle(Node* node)
{
    *node = {nullptr, nullptr, free_};
    free_ = node;
    count_.store(Count() - 1, std::memory_order_relaxed);
}

void EspInstanceList::EraseNode(Node* node)
{
    Unlink(node);
    Recycle(node);
}

void EspInstanceList::Erase(Node* node)
{
    // Read first, because recycling the node clears its instance pointer.
    EspInstance* instance = node->instance;
    EraseNode(node);
    EspInstance::Destroy(instance);
}

bool EspInstanceList::CheckParent(EspInstance& instance)
{
    const cObj* parent = instance.Parent();
    if (parent == nullptr) {
        // Without a parent matrix there is nothing left to depend on, so the instance runs on.
        if (!instance.IsAttached())
            return true;
        instance.Kill();
        return false;
    }
    if ((parent->flags.load(std::memory_order_acquire) & cObj::kFlagDisabled) != 0)
        instance.flagsC |= EspInstance::kC24ParentHidden;
    else
        instance.flagsC &= ~EspInstance::kC24ParentHidden;
    return true;
}

bool EspInstanceList::UpdatesNow(const EspInstance& instance)
{
    const std::uint32_t app = GameFlags::Get(kAppWord);
    const std::uint32_t call = instance.CallFlags();
    if ((app & kDebugOnly) != 0 && (call & EspCall::kDebugOnly) == 0)
        return false;
    // Both filters must pass: with the debug bit and an event together, call flags 0x08 alone fail
    // here, while 0x0a passes.
    return (app & (kEventPlaying | kPhasesOff)) == 0 || (call & EspCall::kEventUpdate) != 0;
}

bool EspInstanceList::ShownNow(const EspInstance& instance, bool slowMotion)
{
    return (instance.flagsA & (slowMotion ? kHiddenInSlowMotion : kHiddenOutsideSlowMotion)) == 0;
}

void EspInstanceList::Update()
{
    if (end_ == nullptr)
        return;
    for (Node* n = end_->next; n != end_; n = n->next) {
        EspInstance& instance = *n->instance;
        // The parent check comes before the event rule, so an instance held back by an event still
        // dies with its parent.
        if (instance.IsAlive() && CheckParent(instance) && UpdatesNow(instance))
            instance.Update();
    }
}

void EspInstanceList::Draw()
{
    if (end_ == nullptr)
        return;
    const bool slowMotion = EspManager::IsSlowMotion() != 0;
    const bool debugOnly = GameFlags::Test(kAppWord, kDebugOnly);
    for (Node* n = end_->next; n != end_; n = n->next) {
        EspInstance& instance = *n->instance;
        if (debugOnly && (instance.CallFlags() & EspCall::kDebugOnly) == 0)
            continue;
        if (instance.IsAlive() && ShownNow(instance, slowMotion))
            instance.Draw();
    }
}

void EspInstanceList::DrawPost()
{
    if (end_ == nullptr)
        return;
    const bool slowMotion = EspManager::IsSlowMotion() != 0;
    const bool debugOnly = GameFlags::Test(kAppWord, kDebugOnly);
    for (Node* n = end_->next; n != end_; n = n->next) {
        EspInstance& instance = *n->instance;
        if ((!debugOnly || (instance.CallFlags() & EspCall::kDebugOnly) != 0) && instance.IsAlive() &&
            ShownNow(instance, slowMotion))
            instance.DrawPost();
        // Stands outside the condition, so entries made in Draw are submitted even if the instance
        // has died since.
        instance.drawEntry.Submit();
    }
}

template <typename Taken>
EspInstanceList::Node* EspInstanceList::TakeLocked(Taken taken)
{
    Node* chain = nullptr;
    if (end_ == nullptr)
        return nullptr;
    for (Node* n = end_->next; n != end_;) {
        // Saved first, since Unlink clears the links and the next link then serves the taken
        // chain, which comes out in reverse list order.
        Node* next = n->next;
        if (taken(*n->instance)) {
            Unlink(n);
            n->next = chain;
            chain = n;
        }
        n = next;
    }
    return chain;
}

EspInstanceList::Node* EspInstanceList::TakeDeadLocked()
{
    return TakeLocked([](EspInstance& i) {
        // Death is for good: the one read that sees it decides for both lists.
        if (i.IsAlive())
            return false;
        i.state.fetch_or(EspInstance::kReclaimed, std::memory_order_acq_rel);
        return true;
    });
}

EspInstanceList::Node* EspInstanceList::TakeReclaimedLocked()
{
    return TakeLocked([](const EspInstance& i) {
        // Testing the alive bit here could also take an instance killed between the two walks,
        // which the other list still holds.
        return (i.state.load(std::memory_order_acquire) & EspInstance::kReclaimed) != 0;
    });
}

void EspInstanceList::RecycleChain(Node* dead)
{
    EspLockGuard guard(EspLocks::Pool());
    while (dead != nullptr) {
        Node* next = dead->next;
        Recycle(dead);
        dead = next;
    }
}

void EspInstanceList::DestroyChain(Node* dead)
{
    for (Node* n = dead; n != nullptr; n = n->next) {
        EspInstance* instance = n->instance;
        {
            // Held for the unlinking alone, so Release and Destroy run without this lock.
            EspLockGuard guard(EspLocks::SpawnChain());
            instance->childLink.Unlink();
        }
        instance->Release();
        EspInstance::Destroy(instance);
    }
}

void EspInstanceList::Reclaim()
{
    Node* dead = nullptr;
    {
        EspLockGuard guard(EspLocks::Pool());
        dead = TakeDeadLocked();
    }
    DestroyChain(dead);
    // Must follow the destruction, which still reads the instance and next link that recycling
    // overwrites.
    RecycleChain(dead);
}
