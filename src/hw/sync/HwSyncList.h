#pragma once
// Lock-guarded list of back references: an object owns one, and every
// reference that must not outlive the object attaches a node to it. When the
// list dies each node is told, so it can detach and clear its pointer.

#include "hw/thread/HwCriticalSection.h"

namespace Hw {

class cSyncList;

class cSyncListNode {
public:
    cSyncListNode() = default;
    virtual ~cSyncListNode() = default;
    cSyncListNode(const cSyncListNode&) = delete;
    cSyncListNode& operator=(const cSyncListNode&) = delete;

    // Called when the list this node is attached to is released.
    virtual void OnListReleased(cSyncList& list) = 0;

    void Attach(cSyncList& list);
    void Detach(cSyncList& list);

    cSyncListNode* GetPrev() const { return prev_; }
    cSyncListNode* GetNext() const { return next_; }
    // The list the node is attached to, or null.
    cSyncList* GetList() const { return list_; }

private:
    friend class cSyncList;
    cSyncListNode* prev_ = nullptr;
    cSyncListNode* next_ = nullptr;
    cSyncList* list_ = nullptr;
};

class cSyncList {
public:
    cSyncList();
    virtual ~cSyncList();
    cSyncList(const cSyncList&) = delete;
    cSyncList& operator=(const cSyncList&) = delete;

    // Attaches the node at the front; a node on a list is first removed.
    void PushFront(cSyncListNode* node);
    // Unlinks the node and clears its links; a node that is not on this
    // list is left alone.
    void Remove(cSyncListNode* node);
    // Tells every node, newest first, without ending the list.
    void ReleaseAll();

    cSyncListNode* GetHead() const { return head_; }

private:
    cSyncListNode* head_ = nullptr;
    HwCriticalSection lock_;
};

} // namespace Hw
