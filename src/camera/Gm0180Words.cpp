/*
 * Hands out one shared gm0180 record; its object pointers start null.
 */
#include "camera/Gm0180Words.h"

cGm0180Words& Gm0180Words()
{
    static cGm0180Words words;
    return words;
}
