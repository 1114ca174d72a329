/*
 * Tells whether an enemy is an em0080 with negative sideWord.
 */
#include "enemy/em0080.h"

int em0080::GetSideFlag(const cGameObj* enemy)
{
    // A null or unrelated object casts to null, giving 0.
    const auto* e = dynamic_cast<const em0080*>(enemy);
    return e != nullptr && e->sideWord < 0 ? 1 : 0;
}
