#include "enemy/em0010.h"

em0010* AsEm0010(cObj* object)
{
    return object != nullptr && object->objId >= em0010::kFirstId && object->objId <= em0010::kLastId
               ? static_cast<em0010*>(object)
               : nullptr;
}
