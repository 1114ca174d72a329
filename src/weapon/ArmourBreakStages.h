#pragma once
// The break stages of the armour (wp0110-wp0115) are the armour class's
// mesh groups: wp0110::ShowBreakStage1/3/4 and wp0110::BreakStage.

#include "weapon/wp0110.h"
