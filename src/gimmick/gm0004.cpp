#include "gimmick/gm0004.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"

namespace {

template <typename T>
T* AsClass(cObj* object)
{
    return object != nullptr && object->objId == T::kId ? dynamic_cast<T*>(object) : nullptr;
}

} // namespace

void gm0101::ResetState()
{
    ownWord = 0;
    Deactivate();
    EspManager::KillByKey(-1, this, 1);
    HwDebugPrint("[gm0101] reset\n");
}

gm0004* AsGm0004(cObj* object)
{
    return AsClass<gm0004>(object);
}

gm0061* AsGm0061(cObj* object)
{
    return AsClass<gm0061>(object);
}

gm0101* AsGm0101(cObj* object)
{
    return AsClass<gm0101>(object);
}
