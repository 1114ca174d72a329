/*
 * Applies the base enemy call first, then forwards it to each link whose Get returns an object.
 */
#include "obj/catalogue/ObjLinkedDisable.h"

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
