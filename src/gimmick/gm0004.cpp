/*
 * Compares objId with the class's kId before the dynamic_cast; a null object or mismatched id
 * gives null.
 */
#include "gimmick/gm0004.h"


namespace {

template <typename T>
T* AsClass(cObj* object)
{
    return object != nullptr && object->objId == T::kId ? dynamic_cast<T*>(object) : nullptr;
}

} // namespace

gm0004* AsGm0004(cObj* object)
{
    return AsClass<gm0004>(object);
}

gm0061* AsGm0061(cObj* object)
{
    return AsClass<gm0061>(object);
}

