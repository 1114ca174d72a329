#include "effectobj/et0003.h"

int et0003::Init()
{
    markKind = variant;
    markScale = Scale().x;
    return 1;
}

et0003* AsEt0003(cObj* object) { return dynamic_cast<et0003*>(object); }
