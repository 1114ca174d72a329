/*
 * Offers a dropped, free enemy weapon to the player; its marker is placed above it before the
 * reach and the player's state are tested, so the marker does not depend on either.
 */
#include "effectobj/et0011.h"
#include "hw/debug/HwDebug.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"

namespace {

constexpr float kWeaponReach = 20.0f;
constexpr float kWeaponMarkerHeight = 1.0f;

} // namespace

void pl0000::OfferWeaponPickup(cGameObj* weapon)
{
    auto* w = dynamic_cast<cEnemyWeapon*>(weapon);
    if (w == nullptr || w->IsFree() == 0 || w->action != cEnemyWeapon::kDropped)
        return;
    const D3DXVECTOR4 at = w->Position();
    const D3DXVECTOR4 point(at.x, at.y + kWeaponMarkerHeight, at.z, 1.0f);
    if (cObj* marker = w->marker.Get())
        et0011::Place(static_cast<cGameObj*>(marker), point, nullptr, 0);
    const D3DXVECTOR4 p = Position();
    const float dx = at.x - p.x, dy = at.y - p.y, dz = at.z - p.z;
    // Compared as squares, which saves the root: an offset of (12, 0, 16) gives 400, exactly the
    // limit, and is still in reach.
    if (dx * dx + dy * dy + dz * dz > kWeaponReach * kWeaponReach || CanStartInteraction(2) == 0)
        return;
    const std::uint32_t handle = OfferHandle(weapon);
    if (handle != weaponOfferHandle)
        HwDebugPrint("[pl0000] weapon offered: object %05x serial %u\n", weapon->objId, handle);
    weaponOfferHandle = handle;
    // The prompt's acceptance starts the pick-up (245).
    OfferAction245(w, nullptr);
}
