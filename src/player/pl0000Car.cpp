/*
 * Runs the cPlayerView handler first for car, ride and dismount events, then logs the event and
 * starts or ends the vehicle ride where one applies. Carried things are handled apart from that: a
 * held object is released through ReleaseHeldObject, while gPlayerTowerWords.carriedWeapon keeps
 * the weapon's id, with 0 for none.
 */
#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "player/PlayerTowerWords.h"
#include "prop/RideVehicle.h"

void pl0000::SitInCar()
{
    cPlayerView::SitInCar();
    HwDebugPrint("[pl0000] sits in the car\n");
}

void pl0000::ThrowOffCar(const D3DXVECTOR4& direction)
{
    cPlayerView::ThrowOffCar(direction);
    HwDebugPrint("[pl0000] thrown off the car (%.2f, %.2f, %.2f)\n", direction.x, direction.y, direction.z);
}

void pl0000::FallOffCar(const D3DXVECTOR4& direction)
{
    cPlayerView::FallOffCar(direction);
    HwDebugPrint("[pl0000] falls off the car (%.2f, %.2f, %.2f)\n", direction.x, direction.y, direction.z);
}

// The ride room mounts the vehicle es009d: the vehicle ride begins on it,
// the code being the ride's speed in km/h.
void pl0000::RideObject(std::uint32_t id, int code)
{
    cPlayerView::RideObject(id, code);
    HwDebugPrint("[pl0000] rides %x (%d)\n", id, code);
    if (id == RideVehicle::kId)
        BeginVehicleRide(ObjManager::FindActiveById(id), code);
}

void pl0000::Dismount()
{
    cPlayerView::Dismount();
    HwDebugPrint("[pl0000] dismounts\n");
    if (rideActive != 0)
        EndVehicleRide();
}

// Only forgets the pointer; the object itself is not touched here.
void pl0000::DropCarriedObject()
{
    if (carriedObj == nullptr)
        return;
    carriedObj = nullptr;
    HwDebugPrint("[pl0000] drops its carried object\n");
}

void pl0000::DropCarriedWeapon()
{
    if (cObj* held = HeldObject()) {
        ReleaseHeldObject();
        HwDebugPrint("[pl0000] drops its carried weapon %05x\n", static_cast<unsigned>(held->objId));
    }
    gPlayerTowerWords.carriedWeapon = 0;
}

// Empties the hand before recording the id. The id -1 means no weapon and is stored as 0.
void pl0000::RestoreCarriedWeapon(std::int32_t id)
{
    if (cObj* held = HeldObject()) {
        ReleaseHeldObject();
        // Retired only once the slot is really empty, so an object still held is not retired.
        if (HeldObject() == nullptr)
            held->Retire();
    }
    gPlayerTowerWords.carriedWeapon = id == -1 ? 0 : id;
    if (id != -1)
        HwDebugPrint("[pl0000] carries weapon %05x again\n", static_cast<unsigned>(id));
}
