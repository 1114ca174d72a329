#pragma once
// The fixture em0080: a holder with the enemy's weapon list.

#include "enemy/em0080/em0080Weapons.h"
#include "obj/cGameObj.h"

struct cFixtureEm0080 : cGameObj, em0080Weapons {};
