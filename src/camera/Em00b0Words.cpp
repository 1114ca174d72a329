/*
 * Keeps one record for each family, built on first call and shared by reference.
 */
#include "camera/Em00b0Words.h"

cEm00b0Words& Em00b0Words()
{
    static cEm00b0Words words;
    return words;
}

cEm00d0Words& Em00d0Words()
{
    static cEm00d0Words words;
    return words;
}
