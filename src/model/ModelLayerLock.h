#pragma once
// The model layer's lock, initialised by graphics start-up.

#include "hw/thread/HwCriticalSection.h"

HwCriticalSection& ModelLayerLock();
