/*
 * Fills, spends and launches the orbs carried beside the player. The ten slots and the count are
 * the shared state: orbs sit packed from slot 0 and the count is also the slot the next Add fills,
 * so removing one from the middle means closing the gap. AbsorbDamage packs as it goes, the drop
 * calls null their slots and leave the packing to Compact, and Discharge launches orbs without
 * taking them off the list.
 */
#include "player/PlayerOrbList.h"

#include "effectobj/et0015.h"
#include "esp/EspCallEffect.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"

namespace {

// An orb of the orb class vanishes; any other object in the list retires.
void DropOrb(cObj* orb)
{
    // The orb must not be null: when the cast fails, Retire is called through it, so callers test
    // the slot first.
    if (auto* o = dynamic_cast<et0015*>(orb))
        o->Vanish();
    else
        orb->Retire();
}

struct cOrbOffsets {
    D3DXVECTOR3 orb;
    D3DXVECTOR3 effect;
};

// By slot: 0 and 5-9 share the first.
const cOrbOffsets& OffsetsOf(int slot)
{
    // Each effect offset is its orb's with y raised from -0.5 to 0.
    static const cOrbOffsets kTable[] = {
        {{1.0f, -0.5f, 1.0f}, {1.0f, 0.0f, 1.0f}},   {{-1.0f, -0.5f, 1.0f}, {-1.0f, 0.0f, 1.0f}},
        {{1.0f, -0.5f, -1.0f}, {1.0f, 0.0f, -1.0f}}, {{-1.0f, -0.5f, -1.0f}, {-1.0f, 0.0f, -1.0f}},
        {{0.0f, -0.5f, -1.5f}, {0.0f, 0.0f, -1.5f}},
    };
    return slot >= 1 && slot <= 4 ? kTable[slot] : kTable[0];
}

// An offset in the root frame: turned by the root world matrix, then moved
// to its translation.
D3DXVECTOR4 AtRoot(const D3DXMATRIX& world, const D3DXVECTOR3& offset)
{
    D3DXVECTOR3 turned;
    // The normal transform leaves out the translation row, so the next line adds it.
    D3DXVec3TransformNormal(&turned, &offset, &world);
    return D3DXVECTOR4(turned.x + world._41, turned.y + world._42, turned.z + world._43, 1.0f);
}

} // namespace

void cPlayerOrbList::Add(cGameObj* owner, int kind, int extra)
{
    cGameObj* player = gPlayer;
    if (player == nullptr || owner == nullptr)
        return;
    // With capacity 5 and extra 2 the eighth orb is refused; kSlots bounds a larger extra, since
    // the count indexes the slots below.
    if (count >= capacity + extra || count >= kSlots || owner->IsRetired())
        return;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.spawnWordA = static_cast<std::uint32_t>(count);
    const D3DXMATRIX& world = player->Root().world;
    const cOrbOffsets& offsets = OffsetsOf(count);
    spawn.position = AtRoot(world, offsets.orb);
    if (kind != 0 && kind != 1)
        return;
    cObj* orb = ObjManager::Create(kind == 0 ? et0015::kFirstId : et0015::kSecondId, &spawn, -1);
    // A failed creation leaves null here, outside the counted range, and the next Add reuses the
    // slot.
    slots[count] = orb;
    if (orb == nullptr)
        return;
    const D3DXVECTOR4 at = AtRoot(world, offsets.effect);
    D3DXMATRIX matrix = player->RotationMatrix();
    matrix._41 = at.x;
    matrix._42 = at.y;
    matrix._43 = at.z;
    EspManager::CallEffectMatrixDefault(player->objId, kAppearEffect, &player->timeScaleHandle, &matrix,
                                        static_cast<int>(kEffectKey), nullptr, 0);
    if (auto* carried = dynamic_cast<et0015*>(orb))
        carried->SetOwner(owner);
    ++count;
}

int cPlayerOrbList::AbsorbDamage(int damage)
{
    if (count <= 0)
        return 0;
    // Rounds up to whole hundreds: 100 wants 1 orb, 101 wants 2, 250 wants 3.
    const std::int64_t wanted = (std::int64_t(damage) - 1) / 100 + 1;
    std::int64_t spent = 0;
    int kept = 0;
    for (int i = 0; i < count && i < kSlots; ++i) {
        cObj* orb = slots[i];
        if (spent < wanted && orb != nullptr && orb->objId == et0015::kFirstId) {
            DropOrb(orb);
            ++spent;
            continue;
        }
        // Orbs of the other id, and shields past the wanted number, slide down over the spent
        // ones.
        slots[kept++] = orb;
    }
    for (int i = kept; i < kSlots; ++i)
        slots[i] = nullptr;
    count = kept;
    // One spent orb gives 1 even when the damage wanted more than the list held.
    return spent > 0 ? 1 : 0;
}

namespace {

// Drops the orbs of the id (0: every orb) and keeps the rest packed.
void DropWhere(cPlayerOrbList& list, std::uint32_t id)
{
    for (int i = 0; i < list.count && i < cPlayerOrbList::kSlots; ++i) {
        cObj* orb = list.slots[i];
        if (orb == nullptr || (id != 0 && orb->objId != id))
            continue;
        DropOrb(orb);
        list.slots[i] = nullptr;
    }
    list.Compact();
}

} // namespace

// Only forgets the pointers; the orb objects are not retired, which is why RetireAll does that
// first.
void cPlayerOrbList::Clear()
{
    for (cObj*& orb : slots)
        orb = nullptr;
    count = 0;
}

void cPlayerOrbList::Compact()
{
    // Scans all ten slots and ignores the old count, so the count is rebuilt from what the slots
    // hold.
    int kept = 0;
    for (int i = 0; i < kSlots; ++i)
        if (slots[i] != nullptr)
            slots[kept++] = slots[i];
    for (int i = kept; i < kSlots; ++i)
        slots[i] = nullptr;
    count = kept;
}

// Unlike DropAll, this retires et0015 orbs as well instead of letting them vanish.
void cPlayerOrbList::RetireAll()
{
    for (cObj* orb : slots)
        if (orb != nullptr)
            orb->Retire();
    Clear();
}

void cPlayerOrbList::DropAll()
{
    DropWhere(*this, 0);
}

void cPlayerOrbList::DropShields()
{
    DropWhere(*this, et0015::kFirstId);
}

void cPlayerOrbList::DropShots()
{
    DropWhere(*this, et0015::kSecondId);
}

void cPlayerOrbList::Discharge(cGameObj* target)
{
    if (count <= 0 || target == nullptr)
        return;
    D3DXVECTOR4 point;
    target->GetTargetPos(&point);
    int fired = 0;
    for (int i = 0; i < count && i < kSlots; ++i) {
        cObj* orb = slots[i];
        if (orb == nullptr || orb->objId != et0015::kSecondId)
            continue;
        auto* shot = dynamic_cast<et0015*>(orb);
        if (shot == nullptr || shot->IsFlying())
            continue;
        // The delay grows with the orbs launched, not the slot: three launches wait 0, 5 and 10
        // frames, and skipped orbs leave no gap.
        shot->Launch(point, fired * kDischargeSpacing);
        ++fired;
    }
    if (fired > 0 && gPlayer != nullptr)
        SoundPlaySeOnObject("pl0010", kDischargeSound, gPlayer, 0);
}
