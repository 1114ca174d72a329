#pragma once
// An attached object shows while the object it hangs on is active, and may
// take that object's mesh-flag-2 switch; nothing while it hangs on none.

#include "obj/cGameObj.h"

inline void FollowAttachParent(cGameObj& object, bool copyMeshFlag2)
{
    cGameObj* parent = object.GetAttachParent();
    if (parent == nullptr)
        return;
    if (parent->IsActive() != 0)
        object.Activate();
    else
        object.Deactivate();
    if (copyMeshFlag2)
        object.SetMeshFlag2(parent->GetFlag2Switch());
}
