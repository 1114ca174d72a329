#pragma once
// An object as a live one of class T (not retired), else null: how rooms
// and other objects make the calls of a class on an object they found.

#include "obj/cObj.h"

#include <cstdint>
#include <typeinfo>

namespace ObjLiveAsDetail {

// The casts last made to T on this thread, a few slots by address: a cast
// depends on the object's address and its dynamic type alone, so an entry
// with both the same gives the cast's result again.
template <class T>
struct cCastMemo {
    struct cEntry {
        const cObj* object = nullptr;
        const std::type_info* type = nullptr;
        T* result = nullptr;
    };
    static constexpr int kSlots = 8;
    cEntry entries[kSlots];

    T* Cast(cObj* object)
    {
        const std::type_info* type = &typeid(*object);
        // Objects lie on wide alignments: the slot is the top bits of a product.
        const std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
        cEntry& e = entries[h >> 61];
        if (e.object != object || e.type != type)
            e = {object, type, dynamic_cast<T*>(object)};
        return e.result;
    }
};

template <class T>
T* Cast(cObj* object)
{
    thread_local cCastMemo<T> memo;
    return memo.Cast(object);
}

} // namespace ObjLiveAsDetail

// dynamic_cast<T*>(object) through the same memo (null for null), retired
// or not: for the casts a frame makes again and again.
template <class T>
T* ObjCastAs(cObj* object)
{
    return object != nullptr ? ObjLiveAsDetail::Cast<T>(object) : nullptr;
}

template <class T>
T* ObjLiveAs(cObj* object)
{
    return object != nullptr && !object->IsRetired() ? ObjLiveAsDetail::Cast<T>(object) : nullptr;
}

template <class T>
const T* ObjLiveAs(const cObj* object)
{
    return object != nullptr && !object->IsRetired() ? ObjLiveAsDetail::Cast<T>(const_cast<cObj*>(object))
                                                     : nullptr;
}
