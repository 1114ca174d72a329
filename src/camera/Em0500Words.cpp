#include "camera/Em0500Words.h"

cEm0500Words& Em0500Words()
{
    static cEm0500Words words;
    return words;
}

cEm0510Words& Em0510Words()
{
    static cEm0510Words words;
    return words;
}

void Em0510OnGrabPlayer(const cGameObj* em0510)
{
    cEm0510Words& w = Em0510Words();
    w.grabbing = em0510;
    ++w.grabs;
}
