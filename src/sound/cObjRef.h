#pragma once
// A reference to an object that clears itself when the object goes: a node
// on the object's list of back references. The pointer is atomic: the
// object's release clears it while another thread (the sound worker) may
// read it; the object itself lives on until its purge.

#include "hw/sync/HwSyncList.h"
#include "obj/cObj.h"

#include <atomic>

class cObjRef : public Hw::cSyncListNode {
public:
    cObjRef() = default;
    ~cObjRef() override { Clear(); }

    // Refers to the object (null clears); an earlier object is let go.
    void Set(cObj* object)
    {
        Clear();
        if (object != nullptr) {
            Attach(*object);
            object_.store(object, std::memory_order_release);
        }
    }
    cObj* Get() const { return object_.load(std::memory_order_acquire); }
    void Clear()
    {
        if (Hw::cSyncList* list = GetList())
            Detach(*list);
        object_.store(nullptr, std::memory_order_release);
    }
    void OnListReleased(Hw::cSyncList& list) override
    {
        Detach(list);
        object_.store(nullptr, std::memory_order_release);
    }

private:
    std::atomic<cObj*> object_{nullptr};
};
