#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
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

void pl0000::DropCarriedObject()
{
    if (carriedObj == nullptr)
        return;
    carriedObj = nullptr;
    HwDebugPrint("[pl0000] drops its carried object\n");
}
