#include "effectobj/et0005.h"

et0005* AsEt0005(cObj* object)
{
    return object != nullptr && object->objId == et0005::kId ? static_cast<et0005*>(object) : nullptr;
}

void et0005::FollowOwner(cObj* marker, cGameObj* owner)
{
    et0005* m = AsEt0005(marker);
    if (m == nullptr || owner == nullptr)
        return;
    m->Position() = owner->Position();
    m->centre = m->Position();
    ++m->follows;
}
