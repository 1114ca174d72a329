/*
 * Sends a weapon flying or passes a stand's request on to it, while counting the stand calls per
 * kind. Note does the null check, the count and the log line, and its result decides whether the
 * request goes on to the weapon. Flights and MarkOnStand are not counted.
 */
#include "weapon/Wp0128Fly.h"

#include "hw/debug/HwDebug.h"
#include "obj/cObj.h"
#include "weapon/cTakeableWeapon.h"

#include <array>
#include <atomic>

namespace {

// Sized by kCount, so a new kind of call must be placed before it. The counters are atomic and
// need no lock.
std::array<std::atomic<int>, static_cast<std::size_t>(eWp0128Call::kCount)> gCalls{};

bool Note(cObj* weapon, eWp0128Call call, const char* what)
{
    if (weapon == nullptr)
        return false;
    gCalls[static_cast<std::size_t>(call)].fetch_add(1);
    HwDebugPrint("[wp0128] %s\n", what);
    return true;
}

} // namespace

void Wp0128FlyTo(cObj* weapon, const D3DXVECTOR4& point)
{
    if (weapon == nullptr)
        return;
    // Another class just gets action 7; the point then appears in the log alone.
    if (auto* w = dynamic_cast<cEnemyWeapon*>(weapon))
        w->FlyToPoint(point);
    else
        weapon->SetAction(cObj::kModeNormal, 7, 0, 0);
    HwDebugPrint("[wp0128] flies to %.2f %.2f %.2f\n", point.x, point.y, point.z);
}

void Wp0128SetStand(cObj* weapon, cGameObj* stand, int bone, const D3DXVECTOR4& offset, const D3DXVECTOR4& rotation)
{
    // The call is counted for any non-null object, even when the cast finds no wp0128 to anchor.
    if (Note(weapon, eWp0128Call::SetStand, "on a stand"))
        if (auto* w = dynamic_cast<wp0128*>(weapon))
            w->SetAnchor(stand, bone, offset, rotation);
}

void Wp0128ReturnToStand(cObj* weapon)
{
    if (Note(weapon, eWp0128Call::ReturnToStand, "back on its stand"))
        if (auto* w = dynamic_cast<wp0128*>(weapon))
            w->ReturnToAnchor();
}

void Wp0128MarkOnStand(cObj* weapon)
{
    // dynamic_cast of a null pointer gives null, so this one test covers both a missing object and
    // another class.
    if (auto* w = dynamic_cast<wp0128*>(weapon))
        w->onStand = 1;
}

void Wp0128Release(cObj* weapon)
{
    Note(weapon, eWp0128Call::Release, "let go by its stand");
}

void Wp0128Drop(cObj* weapon)
{
    Note(weapon, eWp0128Call::Drop, "dropped by its stand");
}

int Wp0128CallCount(eWp0128Call call)
{
    return gCalls[static_cast<std::size_t>(call)].load();
}

void Wp0128ResetCalls()
{
    for (std::atomic<int>& n : gCalls)
        n.store(0);
}
