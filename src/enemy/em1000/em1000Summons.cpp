// em1000's summoned strikes: the two strike groups and the eight two-slot
// rings that hold them, so that a new summon retires the one before the
// last; their placement at the player or at em1000; the starts of the
// props that take one (et007a, et007b, et007c, et0078).

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"
#include "gimmick/gm05/gm0507.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "prop/paired/et0078.h"
#include "prop/paired/et007a.h"

#include <cmath>

namespace em1000Summons {

constexpr std::uint32_t kEt0062 = 0x60062, kEt0078 = 0x60078, kEt0079 = 0x60079, kEt007a = 0x6007a,
                        kEt007b = 0x6007b, kEt007c = 0x6007c, kEt007d = 0x6007d, kEt007e = 0x6007e,
                        kEt007f = 0x6007f, kEt0083 = 0x60083, kEt0084 = 0x60084;
constexpr float kEt0078Scale = 0.7f;
const D3DXVECTOR4 kAtPlayer(0.0f, 0.0f, 0.0f, 0.0f), kBelowBehind(0.0f, -1.0f, -2.0f, 0.0f);

// The strikes at the double come only with the companion's variants 0, 3
// and 4.
bool StrikesAtSelf(std::int32_t variant)
{
    return variant == 0 || variant == 3 || variant == 4;
}

} // namespace em1000Summons

namespace sm = em1000Summons;
namespace sh = em1000Shared;

// At the player: turned about the player's up axis away from em1000 and
// raised by the offset in that frame; at em1000: its own place and turn.
void em1000::PlaceSummon(ObjSpawnInfo& record, bool atPlayer, const D3DXVECTOR4& offset)
{
    if (!atPlayer || gPlayer == nullptr) {
        record.position = Position();
        const D3DXVECTOR4& a = Angles();
        record.angles[0] = a.x;
        record.angles[1] = a.y;
        record.angles[2] = a.z;
        record.rotation = RotationMatrix();
        return;
    }
    const D3DXVECTOR4 d = sh::Through(Position() - gPlayer->Position(),
                                      gPlayer->InverseRotationMatrix());
    const float yaw = WrapAngle(std::atan2(d.x, d.z) + sh::kPi);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, yaw);
    const D3DXMATRIX frame = turn * gPlayer->RotationMatrix();
    record.position = gPlayer->centre + sh::Through(offset, frame);
    record.position.w = 1.0f;
    record.angles[0] = record.angles[2] = 0.0f;
    record.angles[1] = yaw;
    record.rotation = gPlayer->RotationMatrix();
}

// The ring's current slot retired, the new object stored there; the index
// moves on when the object was made (always for the rings that say so).
cObj* em1000::SummonInRing(int ring, std::uint32_t id, bool atPlayer, const D3DXVECTOR4& offset, bool advanceAlways)
{
    if (ring < 0 || ring >= kRings)
        return nullptr;
    cStrikeRing& r = rings[ring];
    const int slot = r.index & 1;
    RetireChild(r.slots[slot]);
    ObjSpawnInfo record;
    PlaceSummon(record, atPlayer, offset);
    cObj* o = ObjManager::Create(id, &record, -1);
    r.slots[slot].Set(o);
    if (o != nullptr || advanceAlways)
        r.index = slot ^ 1;
    return o;
}

// A strike at the player, placed by the offset of kind 1 or of the others.
cObj* em1000::SpawnAtPlayer(int ring, std::uint32_t id, const char* name, int kind, const D3DXVECTOR4& kindOne,
                            const D3DXVECTOR4& other)
{
    if (gPlayer == nullptr)
        return nullptr;
    ++summons;
    cObj* o = SummonInRing(ring, id, true, kind == 1 ? kindOne : other, false);
    HwDebugPrint("[em1000] strike %s kind %d at the player\n", name, kind);
    return o;
}

void em1000::SpawnEt007a(int kind)
{
    const bool own = Kind() == 3;
    cObj* o = SpawnAtPlayer(kRingEt007a, own ? sm::kEt0083 : sm::kEt007a, own ? "et0083" : "et007a", kind,
                            sm::kAtPlayer, sm::kBelowBehind);
    // Kind 2 (or the prop's own follow kind) follows the double; kind 1 and
    // the others (as 0) strike from the player's side.
    if (et007a* prop = AsEt007a(o)) {
        if (kind == 2 || kind == et007a::kFollowKind)
            prop->Start(this, et007a::kFollowKind);
        else
            prop->Start(gPlayer, kind == 1 ? 1 : 0);
    }
}

void em1000::SpawnEt007b(int kind)
{
    const bool own = Kind() == 3;
    if (et007b* prop = AsEt007b(SpawnAtPlayer(kRingEt007b, own ? sm::kEt0084 : sm::kEt007b,
                                              own ? "et0084" : "et007b", kind, sm::kAtPlayer, sm::kBelowBehind)))
        prop->Start(gPlayer, kind);
}

// em1003's sword strike is an et0084 (its et007b class) started as et007c.
void em1000::SpawnEt007c(int kind)
{
    cObj* o = SpawnAtPlayer(kRingEt007c, Kind() == 3 ? sm::kEt0084 : sm::kEt007c, "et007c", kind,
                            D3DXVECTOR4(0.0f, 1.0f, -6.0f, 0.0f), D3DXVECTOR4(0.0f, 1.5f, -2.0f, 0.0f));
    if (et007c* prop = AsEt007c(o))
        prop->Start(gPlayer, kind);
    else if (et007b* sword = AsEt007b(o))
        sword->Start(gPlayer, kind);
}

void em1000::SpawnEt0078()
{
    if (gPlayer == nullptr)
        return;
    ++summons;
    cObj* o = SummonInRing(kRingEt0078, sm::kEt0078, false, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), false);
    if (o != nullptr && (o->flags.load() & kFlagGameObj) != 0)
        static_cast<cGameObj*>(o)->Scale() = D3DXVECTOR4(sm::kEt0078Scale, sm::kEt0078Scale, sm::kEt0078Scale, 1.0f);
    if (et0078* prop = AsEt0078(o))
        prop->Start(gPlayer, nullptr);
    HwDebugPrint("[em1000] strike et0078 at the double\n");
}

void em1000::SpawnAtSelf(int ring, std::uint32_t id, const char* name)
{
    if (gPlayer == nullptr || !sm::StrikesAtSelf(variant))
        return;
    ++summons;
    SummonInRing(ring, id, false, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), true);
    HwDebugPrint("[em1000] strike %s at the double\n", name);
}

void em1000::SpawnEt0079()
{
    SpawnAtSelf(kRingEt0079, sm::kEt0079, "et0079");
}

void em1000::SpawnEt007d()
{
    SpawnAtSelf(kRingEt007d, sm::kEt007d, "et007d");
}

void em1000::SpawnEt007e()
{
    SpawnAtSelf(kRingEt007e, sm::kEt007e, "et007e");
}

void em1000::SpawnEt007f()
{
    SpawnAtSelf(kRingEt007f, sm::kEt007f, "et007f");
}

// Kinds 2 and 3: one of each group (spawn words 19 or 20, and 11 less);
// any other kind three of each (6 for kind 1, 3 otherwise: a + 10 to a + 12
// at the player, a - 1 to a + 1 at em1000).
void em1000::SpawnStrikeSet(int kind)
{
    ReleaseStrikes();
    if (gPlayer == nullptr)
        return;
    const cPlayerView* view = MainPlayerView();
    const std::uint32_t idA = view != nullptr ? view->MapPropObjectId(sm::kEt0062) : sm::kEt0062;
    const std::uint32_t idB = Kind() == 3 ? sm::kEt0083 : sm::kEt007a;
    // Group A stands where the player stands, as it stands; group B at em1000.
    const auto make = [this](cObjRef& slot, std::uint32_t id, bool atPlayer, int word) {
        ObjSpawnInfo record;
        PlaceSummon(record, false, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
        if (atPlayer) {
            record.position = gPlayer->Position();
            const D3DXVECTOR4& a = gPlayer->Angles();
            record.angles[0] = a.x;
            record.angles[1] = a.y;
            record.angles[2] = a.z;
            record.rotation = gPlayer->RotationMatrix();
        }
        record.variant = word;
        slot.Set(ObjManager::Create(id, &record, -1));
    };
    if (kind == 2 || kind == 3) {
        const int a = kind == 2 ? 19 : 20;
        make(strikeGroupA[0], idA, true, a);
        make(strikeGroupB[0], idB, false, a - 11);
        return;
    }
    const int a = kind == 1 ? 6 : 3;
    for (int i = 0; i < kStrikeGroup; ++i)
        make(strikeGroupA[i], idA, true, a + 10 + i);
    for (int i = 0; i < kStrikeGroup; ++i)
        make(strikeGroupB[i], idB, false, a - 1 + i);
}

void em1000::ReleaseStrikes()
{
    for (cObjRef& r : strikeGroupA)
        RetireChild(r);
    for (cObjRef& r : strikeGroupB)
        RetireChild(r);
    for (cStrikeRing& ring : rings) {
        for (cObjRef& r : ring.slots)
            RetireChild(r);
        ring.index = 0;
    }
}

// The gimmick's cool-down and timer; the gimmick is made with spawn word 2
// at 1, held, and given this double as its owner.
void em1000::SpawnGm0507()
{
    if (gPlayer == nullptr)
        return;
    gm0507Cooldown = 300.0f;
    ++summons;
    ObjSpawnInfo record;
    PlaceSummon(record, false, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    record.spawnWordA = gm0507::kThrown;
    RetireChild(gm0507Obj);
    if (LinkGm0507(ObjManager::Create(gm0507::kId, &record, -1)) == 0)
        return;
    gm0507Timer = 180.0f;
    HwDebugPrint("[em1000] gimmick gm0507 with spawn word 2 at 1\n");
}

int em1000::LinkGm0507(cObj* missile)
{
    gm0507Obj.Set(missile);
    if (missile == nullptr)
        return 0;
    if (gm0507* m = AsGm0507(missile))
        m->SetOwnerLink(this);
    return 1;
}
