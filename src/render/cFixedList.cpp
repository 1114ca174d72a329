#include "render/cFixedList.h"

#include "hw/memory/HwHeap.h"

#include <limits>

int cFixedList::Create(std::size_t capacity, Hw::cHeap* heap)
{
    if (nodes_ != nullptr || heap == nullptr || capacity == 0 ||
        capacity >= std::numeric_limits<std::size_t>::max() / sizeof(cNode) - 1)
        return 0;
    void* memory = heap->Alloc((capacity + 1) * sizeof(cNode), alignof(cNode), Hw::kAllocNormal);
    if (memory == nullptr)
        return 0;
    nodes_ = static_cast<cNode*>(memory);
    capacity_ = capacity;
    used_ = 0;
    end_ = &nodes_[capacity];
    *end_ = cNode{nullptr, end_, end_};
    free_ = nullptr;
    for (std::size_t i = capacity; i-- > 0;) {
        nodes_[i] = cNode{nullptr, nullptr, free_};
        free_ = &nodes_[i];
    }
    return 1;
}

void cFixedList::Release()
{
    if (nodes_ == nullptr)
        return;
    Hw::Free(nodes_);
    nodes_ = end_ = free_ = nullptr;
    capacity_ = used_ = 0;
}

cFixedList::cNode* cFixedList::Insert(cNode* position, void* value)
{
    if (free_ == nullptr || position == nullptr)
        return end_;
    cNode* node = free_;
    free_ = node->next;
    node->value = value;
    node->next = position;
    node->prev = position->prev;
    position->prev->next = node;
    position->prev = node;
    ++used_;
    return node;
}

cFixedList::cNode* cFixedList::Erase(cNode* position)
{
    if (position == nullptr || position == end_)
        return end_;
    cNode* next = position->next;
    position->prev->next = next;
    next->prev = position->prev;
    position->value = nullptr;
    position->prev = nullptr;
    position->next = free_;
    free_ = position;
    --used_;
    return next;
}
