#include "obj/catalogue/ObjLinkedDisable.h"

void et0106::SetDisabled(int on)
{
    if (on != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    if (cObj* o = linked.Get())
        o->Disable();
}

void es0711::Disable()
{
    cEnemyObj::Disable();
    for (cObjRef& link : links)
        if (cObj* o = link.Get())
            o->Disable();
}

void es0711::Enable()
{
    cEnemyObj::Enable();
    for (cObjRef& link : links)
        if (cObj* o = link.Get())
            o->Enable();
}
