/*
 * Hands out one shared gm0516 record, so the stored pose outlives a single camera step.
 */
#include "camera/Gm0516Words.h"

cGm0516Words& Gm0516Words()
{
    static cGm0516Words words;
    return words;
}
