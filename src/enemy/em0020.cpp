#include "enemy/em0020.h"

int Em0020StateTest(const cObj* object)
{
    if (object == nullptr || object->objId != em0020::kId)
        return 0;
    return static_cast<const em0020*>(object)->IsDownedLast() != 0 ? 1 : 0;
}
