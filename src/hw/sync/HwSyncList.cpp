#include "hw/sync/HwSyncList.h"

namespace Hw {

void cSyncListNode::Attach(cSyncList& list)
{
    list.PushFront(this);
}

void cSyncListNode::Detach(cSyncList& list)
{
    list.Remove(this);
}

cSyncList::cSyncList()
{
    lock_.Init();
}

cSyncList::~cSyncList()
{
    ReleaseAll();
    // Nodes that stayed attached must not point at a dead list.
    while (head_ != nullptr) {
        Remove(head_);
    }
    lock_.Delete();
}

void cSyncList::PushFront(cSyncListNode* node)
{
    if (node == nullptr) {
        return;
    }
    if (node->list_ != nullptr) {
        node->list_->Remove(node);
    }
    HwLockGuard guard(lock_);
    node->list_ = this;
    node->prev_ = nullptr;
    node->next_ = head_;
    if (head_ != nullptr) {
        head_->prev_ = node;
    }
    head_ = node;
}

void cSyncList::Remove(cSyncListNode* node)
{
    if (node == nullptr) {
        return;
    }
    HwLockGuard guard(lock_);
    if (node->list_ != this) {
        return;
    }
    if (node == head_) {
        head_ = node->next_;
    }
    if (node->prev_ != nullptr) {
        node->prev_->next_ = node->next_;
    }
    if (node->next_ != nullptr) {
        node->next_->prev_ = node->prev_;
    }
    node->prev_ = nullptr;
    node->next_ = nullptr;
    node->list_ = nullptr;
}

// The walk reads each node's successor before telling it, because the node
// usually removes itself; the lock is not held so that it can.
void cSyncList::ReleaseAll()
{
    for (cSyncListNode* node = head_; node != nullptr;) {
        cSyncListNode* next = node->next_;
        node->OnListReleased(*this);
        node = next;
    }
}

} // namespace Hw
