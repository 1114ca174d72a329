/*
 * Gives every caller the same lock, constructed during the first call.
 */
#include "model/ModelLayerLock.h"

HwCriticalSection& ModelLayerLock()
{
    static HwCriticalSection lock;
    return lock;
}
