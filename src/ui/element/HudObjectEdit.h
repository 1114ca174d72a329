#pragma once
// The layout manager's lock, after its check that the objects are not
// being stepped, for the scope of an element's write to its objects.

#include "ui/layout/IdWorkManager.h"

using cHudObjectEdit = IdWorkManager::cObjectEditHold;
