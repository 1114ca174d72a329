#pragma once
// The ridden vehicle as the rider names it: the motorcycle es009d. The
// rider's operations map onto the motorcycle's (SetEngineLevel is SetSpeed,
// SetSkidLean UpdateLeanSound, StartRideEffects Mount, StopAllEffects
// Vanish; rideFlag is the ridden word, lean the steer, layerWeights the two
// lean layers' weights).

#include "prop/scene/es009d.h"

using RideVehicle = es009d;
