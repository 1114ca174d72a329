/*
 * Keeps two chains over one node array: the list, running from begin_ to the sentinel end_, and
 * the free list headed by free_. Insert moves a node from the second chain to the first and Erase
 * or Clear moves it back, so a node is on one chain at a time. Until Create succeeds both chains
 * are null, and Insert returns null.
 */
#include "render/cFixedList.h"

#include "hw/memory/HwHeap.h"

#include <limits>

namespace {
constexpr std::size_t kPoolAlignment = 32;
}

int cFixedList::Create(std::size_t capacity, Hw::cHeap* heap)
{
    // The upper bound keeps (capacity + 1) * sizeof(cNode) from wrapping.
    if (nodes_ != nullptr || heap == nullptr || capacity == 0 ||
        capacity >= std::numeric_limits<std::size_t>::max() / sizeof(cNode) - 1)
        return 0;
    // With a capacity of 4, nodes 0 to 3 hold values and node 4 is the sentinel.
    void* memory = heap->Alloc((capacity + 1) * sizeof(cNode), kPoolAlignment, Hw::kAllocNormal);
    if (memory == nullptr)
        return 0;
    nodes_ = static_cast<cNode*>(memory);
    capacity_ = capacity;
    end_ = &nodes_[capacity];
    end_->value = nullptr;
    for (std::size_t i = 0; i < capacity; ++i)
        nodes_[i].value = nullptr;
    Reset();
    return 1;
}

void cFixedList::Reset()
{
    if (nodes_ == nullptr)
        return;
    for (std::size_t i = 0; i < capacity_; ++i) {
        nodes_[i].prev = i > 0 ? &nodes_[i - 1] : nullptr;
        nodes_[i].next = i + 1 < capacity_ ? &nodes_[i + 1] : nullptr;
    }
    free_ = &nodes_[0];
    end_->prev = end_->next = nullptr;
    begin_ = end_;
    used_ = 0;
}

void cFixedList::Clear()
{
    if (nodes_ == nullptr || begin_ == end_)
        return;
    // The nodes are already chained through next, so joining the two ends moves them all.
    cNode* last = end_->prev;
    last->next = free_;
    if (free_ != nullptr)
        free_->prev = last;
    begin_->prev = nullptr;
    free_ = begin_;
    end_->prev = end_->next = nullptr;
    begin_ = end_;
    used_ = 0;
}

void cFixedList::Destroy()
{
    if (nodes_ == nullptr)
        return;
    Hw::Free(nodes_);
    nodes_ = begin_ = end_ = free_ = nullptr;
    capacity_ = used_ = 0;
}

cFixedList::cNode* cFixedList::Insert(cNode* position, void* value)
{
    if (free_ == nullptr || position == nullptr)
        return nullptr;
    cNode* node = free_;
    free_ = node->next;
    if (free_ != nullptr)
        free_->prev = nullptr;
    node->value = value;
    node->next = position;
    // Must be read before position->prev is overwritten below. In an empty list it is null, and
    // the node becomes begin_.
    node->prev = position->prev;
    if (node->prev != nullptr)
        node->prev->next = node;
    position->prev = node;
    if (position == begin_)
        begin_ = node;
    ++used_;
    return node;
}

cFixedList::cNode* cFixedList::Erase(cNode* position)
{
    if (position == nullptr || position == end_)
        return end_;
    cNode* next = position->next;
    if (position->prev != nullptr)
        position->prev->next = next;
    // next is not null here: the last element's next is the sentinel.
    next->prev = position->prev;
    if (position == begin_)
        begin_ = next;
    --used_;
    position->prev = nullptr;
    position->next = free_;
    if (free_ != nullptr)
        free_->prev = position;
    free_ = position;
    return next;
}
