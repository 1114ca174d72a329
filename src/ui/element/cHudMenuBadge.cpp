#include "ui/element/cHudMenuBadge.h"

int cHudMenuBadge::Start()
{
    value = 0;
    mode = frontLook = 0;
    angle = shownAngle = 0.0f;
    return cHudCursor::Start();
}
