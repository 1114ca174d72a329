#pragma once
// The object classes as data. A class is its base and its members in
// declaration order (an entry of n is an array of n; two entries of one
// kind are two arrays). One generic class per base builds the base, then
// the members in the same block, first to last, and releases them last
// first (cCatalogueObj.h). The classes' own operations belong to their
// content: a content class replaces the create function of its rows, and
// a class of a content folder's own type gets its make step from that
// content (ObjClassSetMake), which src/app installs before any object is
// made.
//
// Every class has its own create function, so the factory table tells
// classes apart by it; a view double is built by the constructor of the
// class it doubles and has that class's members.

#include "hw/memory/HwHeap.h"
#include "obj/ObjFactoryTable.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>

class cObj;
class cObjHeap;

namespace ObjMem {
enum eKind : std::uint8_t {
    DmgWk,        // damage volume
    AtHit,        // attack volume
    ObjHit,       // body push volume
    Colck,        // collision query
    Cloth,        // cloth simulation
    Motion,       // motion player
    AddMotion,    // additive motion layer
    MeshCtrl,     // mesh groups
    TextureBank,  // texture bank binding
    LookAtCtrl,   // look-at controller
    Esp,          // effect handle
    SoundList,    // held sounds
    SpawnInfo,    // spawn record
    ObjRef,       // self-clearing object reference
    TimeScale,    // time-scale handle
    Expression,   // expression block
    BoneCtrls,    // bone controller set
    IkChain,      // bone chain solver with its ground probe
    OrbList,      // the player's carried orbs
    SlotAim,      // a weapon slot's aim record
    MotionRecord, // a motion player and four words
    kKinds
};
} // namespace ObjMem

struct ObjMember {
    ObjMem::eKind kind;
    std::uint8_t count = 1;
};

// How a member record is laid out, built and released in its block.
struct ObjMemberOps {
    std::size_t size;
    std::size_t align;
    void (*construct)(void* at);
    void (*release)(void* at);
};

template <typename T>
constexpr ObjMemberOps ObjMemberOpsOf()
{
    static_assert(alignof(T) <= Hw::kObjectAlignment);
    return {sizeof(T), alignof(T), [](void* at) { ::new (at) T(); }, [](void* at) { static_cast<T*>(at)->~T(); }};
}

// The member record of a content type (OrbList, the player's): its content
// installs its operations before any object is made; until then it takes
// no bytes and builds nothing. Nothing for other kinds.
void ObjSetContentMember(ObjMem::eKind kind, const ObjMemberOps& ops);

enum class ObjBase : std::uint8_t {
    Obj,
    ObjMot,
    GameObj,
    EnemyObj,
    Pl0000Base,
    PlayerWeapon,
    EnemyWeapon,
    RoomObj,
    RoomHolderObj,
    RoomMotionObj,
    RoomMotionExObj,
    RoomParts40,
    RoomParts24,
    RoomEffectMotionObj,
    RoomDmgObj,
    EffectMotionObj,
    Gm0340,
    Break2,
    Break7,
    Break13,
    Break15,
    Break20,
    Break40,
    SinglePieceBreakObj,
    ScenePropObj,
    ItemObj,
    Et0051Layer,
    FloatPlatformObj,
    kBases
};

struct ObjClass;
// Builds an object of the class on the heap (null when the heap is full);
// with a null heap it only answers the block size.
using ObjClassMake = cObj* (*)(cObjHeap* heap, const ObjClass& cls, std::size_t* outSize);

struct ObjClass {
    static constexpr int kMaxMembers = 12;

    constexpr ObjClass(const char* className, ObjBase classBase, ObjCreateFunc createFunc, ObjClassMake makeFunc,
                       std::initializer_list<ObjMember> list, const ObjClass* doubledClass = nullptr,
                       ObjClassMake* contentMakeSlot = nullptr)
        : name(className), base(classBase), create(createFunc), make(makeFunc), doubled(doubledClass),
          contentMake(contentMakeSlot)
    {
        for (const ObjMember& m : list)
            if (memberCount < kMaxMembers)
                members[memberCount++] = m;
    }

    // The members the object holds: a double's are those of its class.
    const ObjClass& MemberSource() const { return doubled != nullptr ? *doubled : *this; }

    const char* name;
    ObjBase base;
    ObjCreateFunc create;
    // Null: the generic class of the base (or the double of `doubled`).
    ObjClassMake make;
    const ObjClass* doubled;
    // A class of a content type: where its content installs its make step
    // (null in the slot: the generic class of the base); null for others.
    ObjClassMake* contentMake;
    std::uint8_t memberCount = 0;
    ObjMember members[kMaxMembers] = {};
};

// The make step of a class: its own or its base's generic one.
ObjClassMake ObjClassMakeOf(const ObjClass& cls);
// Installs the make step of a class of a content type (nothing for other
// classes); before any object of the class is made.
void ObjClassSetMake(const ObjClass& cls, ObjClassMake make);
// Installs the make steps of a base whose type belongs to a content folder
// (the gimmick bases, which obj may not include), for its classes and for
// their view doubles; before any object of the base is made. A class of
// such a base made before is refused (null) and logged once (again after
// each set).
void ObjBaseSetMake(ObjBase base, ObjClassMake make, ObjClassMake viewDoubleMake);
// The block a create function of the class takes (before heap rounding).
std::size_t ObjClassBlockSize(const ObjClass& cls);
// The bytes of the members of the class in their block.
std::size_t ObjClassMemberBytes(const ObjClass& cls);

template <const ObjClass& C>
cObj* ObjClassCreate(cObjHeap& heap)
{
    return ObjClassMakeOf(C)(&heap, C, nullptr);
}

// The class an object was built as; null for objects of other code.
const ObjClass* ObjClassOf(const cObj& object);
// The n-th member of that kind in declaration order, or null.
void* ObjClassMember(const cObj& object, ObjMem::eKind kind, int n);

// The first N members of kind K of an object, found on the first call and
// kept (ObjClassMember walks the class's member list on every call). For
// the object's own worker: the first call writes the cache.
template <class T, ObjMem::eKind K, int N>
class cObjMemberCache {
public:
    T* Get(const cObj& owner, int n) const
    {
        if (!found_) {
            for (int i = 0; i < N; ++i)
                members_[i] = static_cast<T*>(ObjClassMember(owner, K, i));
            found_ = true;
        }
        return n >= 0 && n < N ? members_[n] : nullptr;
    }

private:
    mutable T* members_[N] = {};
    mutable bool found_ = false;
};

// Watches member construction and release (tests): built is 1 after a
// member is constructed, 0 before it is released. The object itself is
// reported as kind kKinds (null member) before its first member and after
// its last release. Null: no watch.
using ObjMemberTrace = void (*)(const cObj* owner, ObjMem::eKind kind, const void* member, int built);
void ObjSetMemberTrace(ObjMemberTrace trace);

// clang-format off
// A class of the generic class of its base.
#define ZV_OBJ_CLASS(name, base, ...) \
    extern const ObjClass name; \
    constexpr ObjClass name{#name, ObjBase::base, ObjClassCreate<name>, nullptr, {__VA_ARGS__}}
// A class of its own C++ type (which derives from the generic class).
#define ZV_OBJ_CLASS_AS(name, type, base, ...) \
    extern const ObjClass name; \
    constexpr ObjClass name{#name, ObjBase::base, ObjClassCreate<name>, ObjClassMakeAs<type>, {__VA_ARGS__}}
// A class of a content folder's own C++ type (which derives from the
// generic class): the content installs its make step.
#define ZV_OBJ_CLASS_CONTENT(name, base, ...) \
    extern const ObjClass name; \
    constinit ObjClassMake name##ContentMake = nullptr; \
    constexpr ObjClass name{#name, ObjBase::base, ObjClassCreate<name>, nullptr, {__VA_ARGS__}, nullptr, &name##ContentMake}
// A view double built by the constructor of `of` (its base is of's).
#define ZV_OBJ_DOUBLE(name, of) \
    extern const ObjClass name; \
    constexpr ObjClass name{#name, ObjBase::kBases, ObjClassCreate<name>, nullptr, {}, &of}
// A view double of a content folder's own C++ type (which derives from
// of's): of's members; the content installs its make step.
#define ZV_OBJ_DOUBLE_CONTENT(name, of) \
    extern const ObjClass name; \
    constinit ObjClassMake name##ContentMake = nullptr; \
    constexpr ObjClass name{#name, ObjBase::kBases, ObjClassCreate<name>, nullptr, {}, &of, &name##ContentMake}
// A class whose create function came with its own code.
#define ZV_OBJ_LANDED(name, type, base, createFunc, ...) \
    extern const ObjClass name; \
    constexpr ObjClass name{#name, ObjBase::base, createFunc, ObjClassMakeLanded<type>, {__VA_ARGS__}}
// clang-format on
