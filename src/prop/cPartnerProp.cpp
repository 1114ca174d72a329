/*
 * Tests the follow flag alone; no object is searched for.
 */
#include "prop/cPartnerProp.h"

#include "obj/cGameObj.h"

int cPartnerProp::FindPartner(cGameObj* prop)
{
    return prop != nullptr && (prop->flags.load() & kFollowsPartner) != 0 ? 1 : 0;
}
