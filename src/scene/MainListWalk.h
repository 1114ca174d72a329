#pragma once
// Every object of the object manager's main list, under the manager's lock:
// for the serial point's sweeps (never from an object worker).

#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "obj/cObjList.h"

template <typename Visit>
void ForEachMainListObject(Visit visit)
{
    if (!ObjManager::IsStarted())
        return;
    HwLockGuard hold(ObjManager::Lock());
    const cObjListBase& list = ObjManager::List(kObjListMain);
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        visit(cObjListBase::ObjOf(n));
}
