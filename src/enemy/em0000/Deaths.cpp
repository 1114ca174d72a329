// The em0000 deaths and removal (actions 94-100) and the forced death. For
// now a death retires the enemy at once, its children with it.

#include "enemy/em0000.h"

void em0000::ExecRetire()
{
    Deactivate();
    Retire();
}

// Until the death bodies exist a forced death only takes the hit points;
// the enemy stays (defeated) until its set or script retires it.
void em0000::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
}
