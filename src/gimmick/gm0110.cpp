#include "gimmick/gm0110.h"

gm0110* AsLiftable(cObj* object)
{
    if (object == nullptr || object->objId < gm0110::kFirstId || object->objId > gm0110::kLastId)
        return nullptr;
    return dynamic_cast<gm0110*>(object);
}

int IsLiftable(cObj* object)
{
    const gm0110* o = AsLiftable(object);
    return o != nullptr && o->liftable != 0 ? 1 : 0;
}
