#include "obj/catalogue/ObjClass.h"

#include "obj/EspHandle.h"
#include "hit/cAtHit.h"
#include "model/cBoneChain.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cTextureBank.h"
#include "model/cAddMotion.h"
#include "model/cBoneCtrlSet.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/cItemObj.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/catalogue/ObjSmallClasses.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEffectMotionObj.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "obj/catalogue/cRoomDmgObj.h"
#include "obj/catalogue/pl0000base.h"
#include "state/TimeScale.h"
#include "obj/cObjRef.h"


#include <array>
#include <atomic>
#include <new>

namespace {

// A member record of a content type until its content installs it: no
// bytes, nothing built.
constexpr ObjMemberOps kNoRecord = {0, 1, [](void*) {}, [](void*) {}};

constexpr std::array<ObjMemberOps, ObjMem::kKinds> kOps = {
    ObjMemberOpsOf<cDmgWk>(),          ObjMemberOpsOf<cAtHit>(),       ObjMemberOpsOf<cObjHit>(),
    ObjMemberOpsOf<cColck>(),          ObjMemberOpsOf<cCloth>(),       ObjMemberOpsOf<cMotion>(),
    ObjMemberOpsOf<cAddMotion>(),      ObjMemberOpsOf<cMeshCtrl>(),    ObjMemberOpsOf<cTextureBank>(),
    ObjMemberOpsOf<cLookAtCtrl>(),     ObjMemberOpsOf<EspHandle>(),    ObjMemberOpsOf<cHeldSounds>(),
    ObjMemberOpsOf<ObjSpawnInfo>(),    ObjMemberOpsOf<cObjRef>(),      ObjMemberOpsOf<TimeScaleHandle>(),
    ObjMemberOpsOf<cExpressionCtrl>(), ObjMemberOpsOf<cBoneCtrlSet>(), ObjMemberOpsOf<cBoneChainJacobian>(),
    kNoRecord,                         ObjMemberOpsOf<cSlotAim>(),     ObjMemberOpsOf<cMotionRecord>(),
};

// The table in use: the content's member records once installed.
std::array<ObjMemberOps, ObjMem::kKinds> gOps = kOps;

std::atomic<ObjMemberTrace> gTrace{nullptr};

// Calls f(kind, offset) for every member in declaration order, arrays
// first to last; answers the bytes used.
template <typename F>
std::size_t WalkMembers(const ObjClass& cls, F&& f)
{
    std::size_t offset = 0;
    for (int m = 0; m < cls.memberCount; ++m) {
        const ObjMember& member = cls.members[m];
        const ObjMemberOps& ops = gOps[member.kind];
        offset = ObjCatalogueDetail::AlignUp(offset, ops.align);
        for (int i = 0; i < member.count; ++i) {
            f(member.kind, offset);
            offset += ops.size;
        }
    }
    return offset;
}

template <class Base>
ObjClassMake GenericMake(const ObjClass& cls)
{
    return cls.doubled != nullptr ? ObjClassMakeAs<cViewDouble<Base>> : ObjClassMakeAs<cCatalogueObj<Base>>;
}

// The make steps of the bases whose types their content owns, plain and
// view double, once installed.
constexpr std::size_t kBaseCount = static_cast<std::size_t>(ObjBase::kBases);
std::array<std::atomic<ObjClassMake>, kBaseCount> gBaseMakes{};
std::array<std::atomic<ObjClassMake>, kBaseCount> gBaseDoubleMakes{};
std::array<std::atomic<bool>, kBaseCount> gRefusedLogged{};

std::size_t BaseIndex(ObjBase base)
{
    return static_cast<std::size_t>(base);
}

// A class of a content-owned base made before its content installed the
// base: nothing is built (a bare room object would not take the base's
// calls); the base is logged once while its make step is out.
cObj* RefusedMake(cObjHeap*, const ObjClass& cls, std::size_t* outSize)
{
    if (outSize != nullptr)
        *outSize = 0;
    if (!gRefusedLogged[BaseIndex(cls.MemberSource().base)].exchange(true))
        HwDebugPrint("[ObjClass] %s: its base has no make step installed; not made\n", cls.name);
    return nullptr;
}

ObjClassMake ContentBaseMake(const ObjClass& cls)
{
    const std::size_t base = BaseIndex(cls.MemberSource().base);
    const ObjClassMake make = (cls.doubled != nullptr ? gBaseDoubleMakes[base] : gBaseMakes[base]).load();
    return make != nullptr ? make : RefusedMake;
}

ObjClassMake BaseMake(const ObjClass& cls)
{
    switch (cls.MemberSource().base) {
    case ObjBase::Obj:
        return GenericMake<cObj>(cls);
    case ObjBase::ObjMot:
        return GenericMake<cObjMot>(cls);
    case ObjBase::GameObj:
        return GenericMake<cGameObj>(cls);
    case ObjBase::EnemyObj:
        return GenericMake<cEnemyObj>(cls);
    case ObjBase::Pl0000Base:
        return GenericMake<pl0000base>(cls);
    case ObjBase::PlayerWeapon: // the weapon classes install their own
        return GenericMake<cGameObj>(cls);
    case ObjBase::EnemyWeapon:
        return GenericMake<cEnemyWeapon>(cls);
    case ObjBase::RoomObj:
        return GenericMake<cRoomObj>(cls);
    case ObjBase::RoomHolderObj:
    case ObjBase::RoomMotionObj:
    case ObjBase::RoomMotionExObj:
    case ObjBase::RoomParts40:
    case ObjBase::RoomParts24:
    case ObjBase::RoomEffectMotionObj:
    case ObjBase::Gm0340:
    case ObjBase::Break2:
    case ObjBase::Break7:
    case ObjBase::Break13:
    case ObjBase::Break15:
    case ObjBase::Break20:
    case ObjBase::Break40:
    case ObjBase::SinglePieceBreakObj:
    case ObjBase::FloatPlatformObj:
    case ObjBase::ScenePropObj:
        return ContentBaseMake(cls);
    case ObjBase::RoomDmgObj:
        return GenericMake<cRoomDmgObj>(cls);
    case ObjBase::EffectMotionObj:
        return GenericMake<cEffectMotionObj>(cls);
    case ObjBase::ItemObj:
        return GenericMake<cItemObj>(cls);
    case ObjBase::Et0051Layer:
        return GenericMake<et0051base>(cls);
    case ObjBase::kBases:
        break;
    }
    return GenericMake<cGameObj>(cls);
}

// The class's own make step, or its content's once installed; else null.
ObjClassMake OwnMake(const ObjClass& cls)
{
    if (cls.make != nullptr)
        return cls.make;
    return cls.contentMake != nullptr ? *cls.contentMake : nullptr;
}

} // namespace

ObjClassMake ObjClassMakeOf(const ObjClass& cls)
{
    if (const ObjClassMake own = OwnMake(cls))
        return own;
    // A double of a class of its own type is built as that type.
    if (cls.doubled != nullptr)
        if (const ObjClassMake own = OwnMake(*cls.doubled))
            return own;
    return BaseMake(cls);
}

void ObjSetContentMember(ObjMem::eKind kind, const ObjMemberOps& ops)
{
    if (kind == ObjMem::OrbList)
        gOps[kind] = ops;
}

void ObjClassSetMake(const ObjClass& cls, ObjClassMake make)
{
    if (cls.contentMake != nullptr)
        *cls.contentMake = make;
}

void ObjBaseSetMake(ObjBase base, ObjClassMake make, ObjClassMake viewDoubleMake)
{
    if (base < ObjBase::kBases) {
        gBaseMakes[BaseIndex(base)].store(make);
        gBaseDoubleMakes[BaseIndex(base)].store(viewDoubleMake);
        // A base taken out again is logged again once when refused.
        gRefusedLogged[BaseIndex(base)].store(false);
    }
}

std::size_t ObjClassBlockSize(const ObjClass& cls)
{
    std::size_t size = 0;
    ObjClassMakeOf(cls)(nullptr, cls, &size);
    return size;
}

std::size_t ObjClassMemberBytes(const ObjClass& cls)
{
    return WalkMembers(cls, [](ObjMem::eKind, std::size_t) {});
}

void ObjSetMemberTrace(ObjMemberTrace trace)
{
    gTrace.store(trace);
}

cObjClassed::cObjClassed(const cObj* owner, const ObjClass& cls, std::byte* storage)
    : class_(&cls), owner_(owner), storage_(storage)
{
    const ObjMemberTrace trace = gTrace.load();
    if (trace != nullptr)
        trace(owner_, ObjMem::kKinds, nullptr, 1);
    WalkMembers(cls.MemberSource(), [&](ObjMem::eKind kind, std::size_t offset) {
        std::byte* at = storage_ + offset;
        gOps[kind].construct(at);
        if (trace != nullptr)
            trace(owner_, kind, at, 1);
    });
}

cObjClassed::~cObjClassed()
{
    // Last built first: the entries' offsets from a forward walk, then each
    // entry backwards.
    const ObjClass& source = class_->MemberSource();
    std::size_t entryOffset[ObjClass::kMaxMembers] = {};
    std::size_t offset = 0;
    for (int m = 0; m < source.memberCount; ++m) {
        const ObjMemberOps& ops = gOps[source.members[m].kind];
        entryOffset[m] = offset = ObjCatalogueDetail::AlignUp(offset, ops.align);
        offset += ops.size * source.members[m].count;
    }
    const ObjMemberTrace trace = gTrace.load();
    for (int m = source.memberCount - 1; m >= 0; --m) {
        const ObjMember& member = source.members[m];
        const ObjMemberOps& ops = gOps[member.kind];
        for (int i = member.count - 1; i >= 0; --i) {
            std::byte* at = storage_ + entryOffset[m] + ops.size * static_cast<std::size_t>(i);
            if (trace != nullptr)
                trace(owner_, member.kind, at, 0);
            ops.release(at);
        }
    }
    if (trace != nullptr)
        trace(owner_, ObjMem::kKinds, nullptr, 0);
}

void* cObjClassed::Member(ObjMem::eKind kind, int n) const
{
    // WalkMembers' offsets, an entry at a time: the n-th of the kind lies
    // in the entry whose count takes n below zero.
    if (n < 0)
        return nullptr;
    const ObjClass& cls = class_->MemberSource();
    std::size_t offset = 0;
    for (int m = 0; m < cls.memberCount; ++m) {
        const ObjMember& member = cls.members[m];
        const ObjMemberOps& ops = gOps[member.kind];
        offset = ObjCatalogueDetail::AlignUp(offset, ops.align);
        if (member.kind == kind) {
            if (n < member.count)
                return storage_ + offset + ops.size * static_cast<std::size_t>(n);
            n -= member.count;
        }
        offset += ops.size * member.count;
    }
    return nullptr;
}

const ObjClass* ObjClassOf(const cObj& object)
{
    const auto* c = dynamic_cast<const cObjClassed*>(&object);
    return c != nullptr ? &c->GetObjClass() : nullptr;
}

void* ObjClassMember(const cObj& object, ObjMem::eKind kind, int n)
{
    const auto* c = dynamic_cast<const cObjClassed*>(&object);
    return c != nullptr && n >= 0 ? c->Member(kind, n) : nullptr;
}
