#pragma once
// A doubly linked list of pointer values over a node pool of fixed
// capacity: nodes come from a free list, so inserting and erasing never
// allocate. The end sentinel is the pool's last node; the list is circular
// through it.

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
    ~cFixedList() { Release(); }
    cFixedList(const cFixedList&) = delete;
    cFixedList& operator=(const cFixedList&) = delete;

    // 1/0: capacity + 1 nodes from `heap`; 0 when already created, for a
    // capacity of 0 or when the heap is full.
    int Create(std::size_t capacity, Hw::cHeap* heap);
    // Frees the node array (Hw::Free); the values are the caller's.
    void Release();
    bool IsCreated() const { return nodes_ != nullptr; }

    cNode* Begin() const { return end_ != nullptr ? end_->next : nullptr; }
    cNode* End() const { return end_; }
    // Links a new node holding `value` before `position` (End() appends);
    // End() when the pool is used up.
    cNode* Insert(cNode* position, void* value);
    // Unlinks the node and returns it to the free list; the node after it.
    cNode* Erase(cNode* position);
    // Position of a node in the pool, 0..capacity (the end sentinel last),
    // for records kept beside the nodes.
    std::size_t IndexOf(const cNode* node) const { return static_cast<std::size_t>(node - nodes_); }
    std::size_t GetCount() const { return used_; }
    std::size_t GetCapacity() const { return capacity_; }

private:
    cNode* nodes_ = nullptr;
    cNode* end_ = nullptr;
    cNode* free_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};
