/*
 * Answers 0 for every point; neither argument is read.
 */
#include "obj/AreaKind.h"

int AreaKindAt(const void*, const D3DXVECTOR4&)
{
    return 0;
}
