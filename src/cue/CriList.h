#pragma once
// Doubly linked list of caller-owned nodes, with the faults of a misused
// node or list reported and the operation refused.

#include <cstdint>

struct CriListNode {
    CriListNode* prev = nullptr;
    CriListNode* next = nullptr;
};

struct CriList {
    CriListNode* head = nullptr;
    CriListNode* tail = nullptr;
    std::int32_t count = 0;
};

void CriList_PushBack(CriList* list, CriListNode* node);
void CriList_PushFront(CriList* list, CriListNode* node);
void CriList_Remove(CriList* list, CriListNode* node);
