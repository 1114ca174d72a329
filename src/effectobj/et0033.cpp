/*
 * Builds the bone palettes of mesh 0 when the matching event begins and releases them when an
 * event ends, including one for which none were built.
 */
#include "effectobj/et0033.h"

#include "effectobj/EventPalettes.h"
#include "event/EventSystem.h"

void et0033::OnEventBegin(int argument)
{
    BeginForEvent(argument, GetCurrentEventNumber());
}

int et0033::BeginForEvent(int argument, int event)
{
    return EventPalettes::Build(*this, argument, event, kEvent, kMesh, 1) != 0 ? 1 : 0;
}

void et0033::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    EventPalettes::Release(*this, kMesh, 1);
}

et0033* AsEt0033(cObj* object)
{
    return object != nullptr && object->objId == et0033::kId ? static_cast<et0033*>(object) : nullptr;
}
