#pragma once
// A pointer that clears itself when the list of back references it is
// attached to goes: a node on that list. The pointer is atomic: the owner's
// release clears it while another thread may read it.

#include "hw/sync/HwSyncList.h"

#include <atomic>

namespace Hw {

template <class T>
class cSyncRef : public cSyncListNode {
public:
    cSyncRef() = default;
    ~cSyncRef() override { Clear(); }

    // Refers to the object through its list (a null object or list clears);
    // an earlier object is let go.
    void Set(T* object, cSyncList* list)
    {
        Clear();
        if (object != nullptr && list != nullptr) {
            Attach(*list);
            object_.store(object, std::memory_order_release);
        }
    }
    T* Get() const { return object_.load(std::memory_order_acquire); }
    void Clear()
    {
        if (cSyncList* list = GetList())
            Detach(*list);
        object_.store(nullptr, std::memory_order_release);
    }
    void OnListReleased(cSyncList& list) override
    {
        Detach(list);
        object_.store(nullptr, std::memory_order_release);
    }

private:
    std::atomic<T*> object_{nullptr};
};

} // namespace Hw
