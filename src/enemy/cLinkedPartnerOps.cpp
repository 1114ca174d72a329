#include "enemy/cLinkedPartnerOps.h"

#include "obj/cGameObj.h"

cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object)
{
    return object != nullptr && !object->IsRetired() ? dynamic_cast<cLinkedPartnerOps*>(object) : nullptr;
}
