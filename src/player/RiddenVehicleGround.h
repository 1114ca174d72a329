#pragma once
// While the main player rides a vehicle object, another object (a shot
// fired at the rider) takes the vehicle as its ground, so it moves with
// it; otherwise nothing changes.

class cGameObj;

void SetGroundOnRiddenVehicle(cGameObj* object);
