#pragma once
// HUD notices that other systems open and forget: the element closes itself
// once its frames have run, and nobody keeps it. The facade's.

#include "ui/element/HudFacade.h"
