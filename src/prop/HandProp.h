#pragma once
// The player's hand props are its link et0062 instances (their carry slots).

#include "prop/paired/et0062.h"

using HandProp = et0062;

inline HandProp* AsHandProp(cObj* object)
{
    return AsEt0062(object);
}
