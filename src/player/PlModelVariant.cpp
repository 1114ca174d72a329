/*
 * Both arguments are ignored, so a call leaves the object unchanged.
 */
#include "player/PlModelVariant.h"

void PlModelVariant::SetDisabledWithParts(cGameObj*, int) {}
