#pragma once
// The test rooms' gimmicks with a script entry: gm0004 armed by its room
// (its class is gimmick/gm00/gm0004.h), gm0061 given its hold time (its
// class is gimmick/gm00/gm0055.h), gm0101 re-armed by its room (its class
// is gimmick/gm01/gm0101.h).

#include "gimmick/gm00/gm0004.h"
#include "gimmick/gm00/gm0055.h"
#include "gimmick/gm01/gm0101.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

// The object as that class, or null.
gm0004* AsGm0004(cObj* object);
gm0061* AsGm0061(cObj* object);
