#pragma once
// An object as a live one of class T (not retired), else null: how rooms
// and other objects make the calls of a class on an object they found.

#include "obj/cObj.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

namespace ObjLiveAsDetail {

// The casts last made to T on this thread, two by set of address: a cast
// depends on the object's address and its dynamic type alone, so an entry
// with both the same gives the cast's result again. A set keeps the two
// objects last cast in it (a frame's parts of one class often share one).
template <class T>
struct cCastMemo {
    struct cEntry {
        const cObj* object = nullptr;
        const std::type_info* type = nullptr;
        T* result = nullptr;
    };
    static constexpr int kSets = 16;
    cEntry entries[kSets][2];

    T* Cast(cObj* object)
    {
        const std::type_info* type = &typeid(*object);
        // Objects lie on wide alignments: the set is the top bits of a product.
        const std::uint64_t h = std::uint64_t(reinterpret_cast<std::uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
        cEntry* set = entries[h >> 60];
        if (set[0].object == object && set[0].type == type)
            return set[0].result;
        if (!(set[1].object == object && set[1].type == type))
            set[1] = {object, type, dynamic_cast<T*>(object)};
        std::swap(set[0], set[1]);
        return set[0].result;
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
