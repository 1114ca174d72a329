#pragma once
// A reference to an object that clears itself when the object goes: a node
// on the object's list of back references.

#include "hw/sync/HwSyncList.h"
#include "obj/cObj.h"

class cObjRef : public Hw::cSyncListNode {
public:
    cObjRef() = default;
    ~cObjRef() override { Clear(); }

    // Refers to the object (null clears); an earlier object is let go.
    void Set(cObj* object)
    {
        Clear();
        if (object != nullptr) {
            object_ = object;
            Attach(*object);
        }
    }
    cObj* Get() const { return object_; }
    void Clear()
    {
        if (Hw::cSyncList* list = GetList())
            Detach(*list);
        object_ = nullptr;
    }
    void OnListReleased(Hw::cSyncList& list) override
    {
        Detach(list);
        object_ = nullptr;
    }

private:
    cObj* object_ = nullptr;
};
