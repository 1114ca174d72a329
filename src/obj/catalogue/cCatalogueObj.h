#pragma once
// The generic class of a base: the base, then the members of its class in
// the same block after the object, built first to last and released last
// first before the base part goes. The content classes of the catalogues
// derive from it, so every object built here answers its class.

#include "hw/memory/HwHeap.h"
#include "obj/ObjHeap.h"
#include "obj/ObjQueryTarget.h"
#include "obj/cGameObj.h"
#include "obj/cObj.h"
#include "obj/catalogue/ObjClass.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

// The class and the member block of an object of the catalogues.
class cObjClassed {
public:
    const ObjClass& GetObjClass() const { return *class_; }
    void* Member(ObjMem::eKind kind, int n) const;

protected:
    // Builds the members of cls (of the class it doubles) into storage.
    cObjClassed(const cObj* owner, const ObjClass& cls, std::byte* storage);
    virtual ~cObjClassed();
    cObjClassed(const cObjClassed&) = delete;
    cObjClassed& operator=(const cObjClassed&) = delete;

private:
    const ObjClass* class_;
    const cObj* owner_;
    std::byte* storage_;
};

// The default bodies of the object queries' interface: the gimmick words
// the queries read and set (all zero at construction), no reactions, no
// hang point and no ready item. The classes' own code replaces them.
class cObjQueryWords : public cObjQueryTarget {
public:
    std::int32_t GetGimmickMode() override { return gimmickMode; }
    void SetGimmickMode(std::int32_t mode) override { gimmickMode = mode; }
    void MarkSelected() override { selected = 1; }
    void MarkInUse(int which) override { inUse[which != 0 ? 1 : 0] = 1; }
    int IsBusy() override { return busy[0] != 0 || busy[1] != 0 ? 1 : 0; }

    std::int32_t gimmickMode = 0;
    std::int32_t selected = 0;
    std::int32_t inUse[2] = {};
    std::int32_t busy[2] = {};
};

namespace ObjCatalogueDetail {
// Bases that answer the queries themselves (the enemy weapons) keep theirs.
class cNoQueryWords {};
template <class Base>
using QueryFace = std::conditional_t<std::is_base_of_v<cObjQueryTarget, Base>, cNoQueryWords, cObjQueryWords>;
} // namespace ObjCatalogueDetail

template <class Base>
class cCatalogueObj : public Base, public cObjClassed, public ObjCatalogueDetail::QueryFace<Base> {
public:
    cCatalogueObj(const ObjClass& cls, std::byte* storage) : Base(), cObjClassed(this, cls, storage) {}
};

// A view double: the doubled class's object with an own table and a few
// own words of its own, left at zero.
template <class Base>
class cViewDouble : public cCatalogueObj<Base> {
public:
    using cCatalogueObj<Base>::cCatalogueObj;

    std::uint32_t viewWords[4] = {};
};

namespace ObjCatalogueDetail {
constexpr std::size_t AlignUp(std::size_t n, std::size_t a)
{
    return (n + a - 1) / a * a;
}
} // namespace ObjCatalogueDetail

// The make step of type T: a zero-filled block of T and the members, then
// T's constructor on it.
template <class T>
cObj* ObjClassMakeAs(cObjHeap* heap, const ObjClass& cls, std::size_t* outSize)
{
    static_assert(alignof(T) <= Hw::kObjectAlignment);
    const std::size_t head = ObjCatalogueDetail::AlignUp(sizeof(T), Hw::kObjectAlignment);
    const std::size_t size = head + ObjClassMemberBytes(cls.MemberSource());
    if (outSize != nullptr)
        *outSize = size;
    Hw::cHeap* h = heap != nullptr ? heap->GetHeap() : nullptr;
    void* block = Hw::AllocZeroed(h, size, Hw::kObjectAlignment, Hw::kAllocNormal);
    return block != nullptr ? ::new (block) T(cls, static_cast<std::byte*>(block) + head) : nullptr;
}

// The make step of a class whose create function came with its own code.
template <class T>
cObj* ObjClassMakeLanded(cObjHeap* heap, const ObjClass& cls, std::size_t* outSize)
{
    if (outSize != nullptr)
        *outSize = sizeof(T);
    return heap != nullptr ? cls.create(*heap) : nullptr;
}

// The make step a content installs for a class whose objects its own
// create function makes.
template <class T, cObj* (*Create)(cObjHeap& heap)>
cObj* ObjClassMakeBy(cObjHeap* heap, const ObjClass&, std::size_t* outSize)
{
    if (outSize != nullptr)
        *outSize = sizeof(T);
    return heap != nullptr ? Create(*heap) : nullptr;
}
