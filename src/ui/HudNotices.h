#pragma once
// The HUD's guide and item notice panels and the flags that hold them back:
// the facade's (src/ui/element), with the observer tests watch them by.

#include "ui/element/HudFacade.h"
#include "ui/element/HudNoticeObserver.h"
