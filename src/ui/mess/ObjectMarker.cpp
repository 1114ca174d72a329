/*
 * Passes each call straight on to the object marker list and keeps no state itself; HasAny reduces
 * the list's count to 1 or 0.
 */
#include "ui/mess/ObjectMarker.h"

#include "ui/ObjectMarkerList.h"

namespace ObjectMarker {

int Add(cObj* owner, const D3DXVECTOR4& offset, int duration)
{
    return ObjectMarkerList::Add(owner, offset, duration);
}

void RemoveByOwner(const cObj* owner)
{
    ObjectMarkerList::CloseForObject(owner);
}

void PlayAll(int mode)
{
    ObjectMarkerList::PlayAll(mode);
}

int HasAny()
{
    return ObjectMarkerList::Count() > 0 ? 1 : 0;
}

} // namespace ObjectMarker
