/*
 * Keeps one em0090 record for the whole program and hands it out by reference.
 */
#include "camera/Em0090Words.h"

cEm0090Words& Em0090Words()
{
    static cEm0090Words words;
    return words;
}
