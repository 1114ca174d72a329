#pragma once
// A list of effect instances whose nodes come from a fixed pool allocated
// once: capacity + 1 nodes (one the end marker), a free-node chain and a
// count. Inserting never allocates; the list is full at its capacity. The
// effect runtime builds on it; its sequential passes run every instance on
// the calling thread in list order.
//
// Threads: Insert runs under the pool lock (instance creation); walks that
// may meet creations on other threads take the same lock, and so do the
// reclaim's edits (its releases and destructions run outside it, since a
// release may take the manager lock). The sequential passes run while
// nothing else walks or inserts.

#include <atomic>
#include <cstdint>

class EspInstance;
namespace Hw {
class cHeap;
}

class EspInstanceList {
public:
    struct Node {
        EspInstance* instance;
        Node* prev;
        Node* next;
    };

    EspInstanceList() = default;
    virtual ~EspInstanceList();
    EspInstanceList(const EspInstanceList&) = delete;
    EspInstanceList& operator=(const EspInstanceList&) = delete;

    // Allocates the node pool; 0 when it exists already or the heap refuses.
    virtual int Init(int capacity, Hw::cHeap* heap);
    // Frees the node pool (the listed instances are not destroyed).
    virtual void Term();
    // Every alive instance in list order, with the parent check and the
    // event rule; instances inserted meanwhile are reached too.
    virtual void Update();
    // Unlinks every dead instance from the list and from its emitter's chain,
    // releases and destroys it.
    virtual void Reclaim();
    // Every alive instance that its flags do not hide for the slow-motion
    // state.
    virtual void Draw();
    // Post-draw of every alive instance that its flags do not hide (only
    // call flag 0x08 under the debug word-2 bit), then each instance's draw
    // entries of the frame go to the ordering tables in list order.
    virtual void DrawPost();
    // Changed under the pool lock; read without it, a count of a moment.
    virtual int Count() const { return count_.load(std::memory_order_relaxed); }
    virtual int HasRoom() const { return Count() < capacity_ ? 1 : 0; }
    // Appends; null (nothing changed) when the list is full.
    virtual Node* Insert(EspInstance* instance);
    // Unlinks the node, returns it to the free chain and destroys the instance.
    virtual void Erase(Node* node);
    // Unlinks the node and returns it only.
    virtual void EraseNode(Node* node);

    int Capacity() const { return capacity_; }
    Node* First() const { return end_ != nullptr ? end_->next : nullptr; }
    const Node* End() const { return end_; }
    bool Empty() const { return end_ == nullptr || end_->next == end_; }

    // The parent check of the update passes: an instance whose parent went
    // while it hangs on its matrix is killed (false); else the parent-hidden
    // bit follows the parent's disabled flag.
    static bool CheckParent(EspInstance& instance);
    // Whether the update passes run an instance now: the debug filter of
    // GameFlags word 2 (only call flag 0x08) and, while an event plays, only
    // call flag 0x02.
    static bool UpdatesNow(const EspInstance& instance);
    // Whether a draw pass shows an instance in this slow-motion state.
    static bool ShownNow(const EspInstance& instance, bool slowMotion);

    // The reclaim's steps, for the runtime's two lists.
    // With the pool lock held: unlinks the nodes of the dead instances,
    // marks each instance taken (EspInstance::kReclaimed) and chains the
    // nodes through their next links; null when none died. An instance
    // killed after this walk waits for the next reclaim.
    Node* TakeDeadLocked();
    // With the pool lock held: unlinks the nodes of the instances a
    // TakeDeadLocked of another list took (the same decision for both).
    Node* TakeReclaimedLocked();
    // The taken instances out of their emitters' chains, released and
    // destroyed (outside the pool lock: a release may take the manager lock).
    static void DestroyChain(Node* dead);
    // The nodes back to the free chain, under the pool lock.
    void RecycleChain(Node* dead);

protected:
    // A node for the instance linked before `at`; null when the list is full.
    Node* InsertBefore(Node* at, EspInstance* instance);
    // Takes the node out of the list; it stays counted until recycled.
    virtual void Unlink(Node* node);
    void Recycle(Node* node);
    Node* EndNode() const { return end_; }

private:
    template <typename Taken>
    Node* TakeLocked(Taken taken);

    Node* pool_ = nullptr;
    Node* end_ = nullptr;
    Node* free_ = nullptr;
    int capacity_ = 0;
    std::atomic<int> count_{0};
};
