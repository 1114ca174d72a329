/*
 * Keeps one record, built on first use; a bounce request overwrites the last and raises the count.
 */
#include "obj/PlayerCore.h"

cPlayerCore& PlayerCore()
{
    static cPlayerCore core;
    return core;
}

int PlayerIsGrounded()
{
    return PlayerCore().grounded;
}

void PlayerRequestBounce(const D3DXVECTOR4& point, int quiet)
{
    cPlayerCore& core = PlayerCore();
    core.bouncePoint = point;
    core.bounceQuiet = quiet;
    ++core.bounceRequests;
}
