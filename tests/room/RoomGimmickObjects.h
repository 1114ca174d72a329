#pragma once
// Gimmicks of their own classes for the room tests' placements: the class's
// object block (zero-filled, with its catalogue members) as the object
// manager makes it, without a model; gone with the holder.

#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace roomtest {

template <class T>
struct cRoomGimmicks {
    struct cFree {
        void operator()(T* g) const
        {
            g->~T();
            ::operator delete(static_cast<void*>(g), std::align_val_t(Hw::kObjectAlignment));
        }
    };
    std::vector<std::unique_ptr<T, cFree>> made;

    T* Make(const ObjClass& cls, std::uint32_t id)
    {
        const std::size_t head = (sizeof(T) + Hw::kObjectAlignment - 1) / Hw::kObjectAlignment * Hw::kObjectAlignment;
        const std::size_t size = head + ObjClassMemberBytes(cls.MemberSource());
        void* block = ::operator new(size, std::align_val_t(Hw::kObjectAlignment));
        std::memset(block, 0, size);
        T* g = ::new (block) T(cls, static_cast<std::byte*>(block) + head);
        g->objId = id;
        made.emplace_back(g);
        return g;
    }
};

} // namespace roomtest
