#pragma once
// A reference to an object that clears itself when the object goes: a node
// on the object's list of back references. The object's release clears it
// while another thread (the sound worker) may read it; the object itself
// lives on until its purge.

#include "hw/sync/HwSyncRef.h"
#include "obj/cObj.h"

class cObjRef : public Hw::cSyncRef<cObj> {
public:
    // Refers to the object (null clears); an earlier object is let go.
    void Set(cObj* object) { cSyncRef::Set(object, object); }
};
