#include "enemy/em0008.h"

em0008* AsEm0008(cObj* object)
{
    return object != nullptr && object->objId == em0008::kId ? static_cast<em0008*>(object) : nullptr;
}
