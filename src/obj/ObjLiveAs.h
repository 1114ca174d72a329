#pragma once
// An object as a live one of class T (not retired), else null: how rooms
// and other objects make the calls of a class on an object they found.

#include "obj/cObj.h"

template <class T>
T* ObjLiveAs(cObj* object)
{
    return object != nullptr && !object->IsRetired() ? dynamic_cast<T*>(object) : nullptr;
}

template <class T>
const T* ObjLiveAs(const cObj* object)
{
    return object != nullptr && !object->IsRetired() ? dynamic_cast<const T*>(object) : nullptr;
}
