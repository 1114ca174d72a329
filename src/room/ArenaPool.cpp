/*
 * Keeps up to 16 enemies around the player, replacing ended ones from a budget and adding one when
 * the pad chord is pressed. A room calls Clear first, then Update once a frame. Update frees ended
 * slots before it tests the chord, and both paths end in Spawn, which picks the object id and the
 * place by the room's rule. Creation and collision queries go through a replaceable hook table.
 */
#include "room/ArenaPool.h"

#include "gimmick/gm0110.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

namespace {

cObj* CreateFromTable(std::uint32_t id, const ObjSpawnInfo* spawn)
{
    return ObjManager::CreateWithFiles(id, spawn, ObjManager::kCategoryAsTable);
}

int SegmentQuery(D3DXVECTOR4* out, const D3DXVECTOR4& from, const D3DXVECTOR4& to, std::uint32_t mask)
{
    return ColQueryThreadSegmentPos(out, from, to, mask, 0, nullptr);
}

constexpr cArenaHooks kWorldHooks = {CreateFromTable, SegmentQuery, IsLiftable};
// Initialised from a constant address, so ArenaHooks() already works during static initialisation.
const cArenaHooks* gArenaHooks = &kWorldHooks;

// The spread offset of one placement: x then z.
D3DXVECTOR3 DrawOffset()
{
    // Two statements fix the draw order, which constructor arguments would leave open. Draws of
    // 0.5 and -1.0 give (2.5, 0, -5).
    const float x = gRandom.RangeFloat(-1.0f, 1.0f) * cArenaPool::kSpread;
    const float z = gRandom.RangeFloat(-1.0f, 1.0f) * cArenaPool::kSpread;
    return D3DXVECTOR3(x, 0.0f, z);
}

} // namespace

void SetArenaHooks(const cArenaHooks* hooks)
{
    // Keeps the pointer, not a copy: the caller's table must live until another call replaces it.
    gArenaHooks = hooks != nullptr ? hooks : &kWorldHooks;
}

const cArenaHooks& ArenaHooks()
{
    return *gArenaHooks;
}

std::int32_t ArenaPlacement::RespawnVariant(std::int32_t draw)
{
    if (draw >= 3 && draw <= 5)
        return 9;
    if (draw == 6)
        return 2;
    if (draw == 7 || draw == 8)
        return 3;
    return 1;
}

void cArenaPool::Clear()
{
    for (int i = 0; i < kSlots; ++i) {
        spawnSlots[i].Clear();
        slotUsed[i] = false;
    }
    spawnBudget = 0;
}

int cArenaPool::CountLive() const
{
    int n = 0;
    for (const cObjRef& slot : spawnSlots)
        if (const cObj* o = slot.Get(); o != nullptr && !o->IsRetired())
            ++n;
    return n;
}

void cArenaPool::Update(eArenaRule rule, std::uint32_t held, std::uint32_t pressed, std::uint32_t extraHeld)
{
    for (int i = 0; i < kSlots; ++i) {
        const cObj* o = spawnSlots[i].Get();
        // Without the slotUsed test, a slot that was never filled would look like an ended enemy
        // and drain the budget.
        if (!slotUsed[i] || (o != nullptr && !o->IsRetired()))
            continue;
        spawnSlots[i].Clear();
        slotUsed[i] = false;
        if (rule != eArenaRule::kNoBudget && spawnBudget > 0) {
            // The unit is spent before the attempt and does not come back if Spawn fails; the slot
            // then stays unused until a chord fills it.
            --spawnBudget;
            Spawn(i, rule, held, false);
        }
    }
    const std::uint32_t chord = kChordHeld | extraHeld;
    // All chord bits must be held: with extraHeld 0x400 the held word needs 0x1400, and 0x1000
    // alone returns here.
    if ((held & chord) != chord || (pressed & kChordPressed) == 0)
        return;
    // The chord's own enemy is not charged: from budget 0, one press leaves 5 for later
    // replacements. With every slot used, the budget still grows.
    spawnBudget += kBudgetStep;
    for (int i = 0; i < kSlots; ++i) {
        if (!slotUsed[i]) {
            Spawn(i, rule, held, true);
            break;
        }
    }
}

void cArenaPool::Spawn(int slot, eArenaRule rule, std::uint32_t held, bool request)
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    std::uint32_t id = kEm0000;
    switch (rule) {
    case eArenaRule::kTurned:
    case eArenaRule::kNoBudget:
        // The draw stands left of the ||, so it is made even while 0x400 is held and the random
        // sequence advances alike.
        id = gRandom.RangeInt(0, 1) == 0 || (held & kForceEm0000) != 0 ? kEm0000 : kEm0010;
        break;
    case eArenaRule::kWorldPair:
        id = gRandom.RangeInt(0, 1) == 1 ? kEm0000 : kEm0010;
        break;
    case eArenaRule::kWorld:
        break;
    }
    const D3DXVECTOR4& at = player->Position();
    cObj* enemy = nullptr;
    std::int32_t variant = 0;
    if (rule == eArenaRule::kTurned) {
        // em0010 keeps variant 0 and makes no variant draw.
        if (id == kEm0000)
            variant = request ? (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 1 : 9)
                              : ArenaPlacement::RespawnVariant(gRandom.RangeInt(0, 16));
        const D3DXVECTOR3 offset = DrawOffset();
        D3DXVECTOR3 turned;
        // Transforms as a direction: the offset turns with the player, and the matrix's
        // translation is left out because the position is added below.
        D3DXVec3TransformNormal(&turned, &offset, &player->RotationMatrix());
        const D3DXVECTOR4 wanted(at.x + turned.x, at.y + turned.y, at.z + turned.z, 1.0f);
        ObjSpawnInfo info;
        // The enemy goes to the first hit on the way out from the player, so it is not placed
        // beyond a wall that the query finds.
        ArenaHooks().segment(&info.position, at, wanted, 0);
        info.position.w = 1.0f;
        info.rotation = player->RotationMatrix();
        info.variant = variant;
        enemy = ArenaHooks().create(id, &info);
    } else {
        const D3DXVECTOR3 offset = DrawOffset();
        enemy = ArenaHooks().create(id, nullptr);
        // No spawn record is passed here, so the position is written after creation: along the
        // world axes, at the player's height, with no segment query.
        if (enemy != nullptr)
            enemy->Position() = D3DXVECTOR4(at.x + offset.x, at.y, at.z + offset.z, 1.0f);
    }
    if (enemy == nullptr) {
        HwDebugPrint("[ArenaPool] slot %d: object %05x refused\n", slot, id);
        return;
    }
    spawnSlots[slot].Set(enemy);
    slotUsed[slot] = true;
    HwDebugPrint("[ArenaPool] slot %d: object %05x variant %d\n", slot, id, variant);
}
