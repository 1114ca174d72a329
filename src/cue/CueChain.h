#pragma once
// Singly linked list of caller-owned records with head, tail and count,
// through a link member of the record; removal from the middle walks from
// the head. Walks that trust the count check it against the links
// (Broken).

#include <cstdint>

template <typename T, T* T::*Next>
struct CueChain {
    T* head = nullptr;
    T* tail = nullptr;
    std::int32_t count = 0;

    bool Empty() const { return head == nullptr; }
    void PushBack(T* node)
    {
        node->*Next = nullptr;
        if (tail)
            tail->*Next = node;
        else
            head = node;
        tail = node;
        ++count;
    }
    T* PopFront()
    {
        T* node = head;
        if (!node)
            return nullptr;
        head = node->*Next;
        if (!head)
            tail = nullptr;
        node->*Next = nullptr;
        --count;
        return node;
    }
    bool Remove(T* node)
    {
        T* previous = nullptr;
        for (T* at = head; at; previous = at, at = at->*Next) {
            if (at != node)
                continue;
            (previous ? previous->*Next : head) = at->*Next;
            if (tail == at)
                tail = previous;
            at->*Next = nullptr;
            --count;
            return true;
        }
        return false;
    }
    bool Contains(const T* node) const
    {
        for (const T* at = head; at; at = at->*Next)
            if (at == node)
                return true;
        return false;
    }
    // The count claims a node the links do not hold.
    bool Broken() const { return count > 0 && head == nullptr; }
    void Clear() { *this = CueChain{}; }
};
