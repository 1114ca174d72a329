#pragma once
// A doubly linked list of pointer values over a node pool of fixed
// capacity: nodes come from a free list, so inserting and erasing never
// allocate, and a full pool is an ordinary result (Insert gives null). The
// end sentinel is the pool's last node; its prev is the last node of the
// list (null when empty). The free list is last in, first out.

#include <cstddef>

namespace Hw {
class cHeap;
}

class cFixedList {
public:
    struct cNode {
        void* value;
        cNode* prev;
        cNode* next;
    };

    cFixedList() = default;
    ~cFixedList() { Destroy(); }
    cFixedList(const cFixedList&) = delete;
    cFixedList& operator=(const cFixedList&) = delete;

    // 1/0: capacity + 1 nodes from `heap`, then Reset; 0 when already
    // created, for a capacity of 0 or when the heap is full.
    int Create(std::size_t capacity, Hw::cHeap* heap);
    // Frees the node pool (Hw::Free); the values are the caller's.
    void Destroy();
    // Every node back on the free list in pool order; the list empty. The
    // values are left as they are: the caller has released the elements.
    void Reset();
    // The list's nodes back to the front of the free list in list order,
    // the list empty: the cost of Reset for the nodes in use only.
    void Clear();
    bool IsCreated() const { return nodes_ != nullptr; }

    cNode* Begin() const { return begin_; }
    cNode* End() const { return end_; }
    // Links a new node holding `value` before `position` (End() appends,
    // Begin() prepends); null, with nothing changed, when the pool is used up.
    cNode* Insert(cNode* position, void* value);
    // Unlinks the node and returns it to the front of the free list; the
    // node after it. The value is not touched.
    cNode* Erase(cNode* position);
    // Position of a node in the pool, 0..capacity (the end sentinel last),
    // for records kept beside the nodes.
    std::size_t IndexOf(const cNode* node) const { return static_cast<std::size_t>(node - nodes_); }
    std::size_t GetCount() const { return used_; }
    std::size_t GetCapacity() const { return capacity_; }
    bool IsFull() const { return free_ == nullptr; }

private:
    cNode* nodes_ = nullptr;
    cNode* begin_ = nullptr;
    cNode* end_ = nullptr;
    cNode* free_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};
