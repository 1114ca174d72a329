#pragma once
// What the laboratory tower (room 0x520) asks of its gimmicks. The classes
// that exist answer under the room's first names (the map):
//   gm0516::SetTarget = SetRider, Arm = MarkScripted, Activate =
//   StartDescend, StartMotor(i) = ShakeStorey(i) (it gives the pad pulse),
//   IsDown = HasTimedOut (gimmick/gm05/gm0516.h);
//   gm052e::Open = StartSequence; gm0546 = the gm052e class, SetVanished(v)
//   = SetMeshState(v) (gimmick/gm05/gm0539.h);
//   gm053c::IsGearReady = IsDone (gimmick/gm05/gm053c.h);
//   LampOn / LampOff = the lamps' own SwitchOn / SwitchOff (gimmick/gm05/Lamps.h);
//   gm0530::IsInAction1 = IsFalling, IsInAction2 = IsLanded, Arrive = Land
//   at y 450.5 (gimmick/gm05/gm0530.h);
//   gm0538::IsBroken = IsDead, SetDestroyed = SetBroken (gimmick/gm05/gm0538.h);
//   gm0534::GetLinkedPosition = GetLiftPosition, 1 while bone 1 exists
//   (gimmick/gm05/gm0534.h);
//   gm0531::Start = command 0 (gimmick/gm05/gm0531.h).
// The gate word of gm0580 (gm0580::SetOpen) stays a word kept per object,
// each call kept; tests set it.

#include "gimmick/gm05/gm0516.h"
#include "gimmick/gm05/gm0530.h"
#include "gimmick/gm05/gm0531.h"
#include "gimmick/gm05/gm0534.h"
#include "gimmick/gm05/gm0538.h"
#include "gimmick/gm05/gm0539.h"
#include "gimmick/gm05/gm053c.h"
#include "gimmick/gm05/gm0545.h"
#include "gimmick/gm05/gm0580.h"

#include <cstdint>

class cObj;

namespace LabTowerGimmicks {

struct cWords {
    std::int32_t open = 0;
};

cWords* For(const cObj* object);
void Clear();

} // namespace LabTowerGimmicks

using gm0546 = gm052e;


// The lamps' objects gm0584-gm0587: a lamp or ring switched, a holder's
// three rings on, or off (SwitchOffAll).
namespace LabLamps {
void LampOn(cObj* lamp);
void LampOff(cObj* lamp);
} // namespace LabLamps
