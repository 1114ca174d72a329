#include "player/RiddenVehicleGround.h"

#include "obj/Player.h"
#include "player/pl0000.h"

void SetGroundOnRiddenVehicle(cGameObj* object)
{
    auto* player = dynamic_cast<pl0000*>(gPlayer);
    if (object == nullptr || player == nullptr)
        return;
    // Read only: the rider's own frame lets a retired vehicle go.
    cObj* vehicle = player->rideVehicle.Get();
    if (vehicle != nullptr && !vehicle->IsRetired())
        object->groundObject = vehicle;
}
