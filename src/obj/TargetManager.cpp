#include "obj/TargetManager.h"

namespace TargetManager {

void Remove(const cObj* object)
{
    static_cast<void>(object);
}

} // namespace TargetManager
