/*
 * Both lookups return null for a retired object as for a missing one, so callers need only a null
 * check.
 */
#include "obj/cLinkedPartnerOps.h"

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"

cLinkedPartnerOps* LinkedPartnerOps(cGameObj* object)
{
    return object != nullptr && !object->IsRetired() ? dynamic_cast<cLinkedPartnerOps*>(object) : nullptr;
}

cGameObj* cLinkedPartnerOps::LiveObject(const cObjRef& ref)
{
    auto* o = dynamic_cast<cGameObj*>(ref.Get());
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}
