/*
 * Hands out one shared em00d0 record; a write through the reference is seen by later readers.
 */
#include "camera/Em00d0Words.h"

cEm00d0Words& Em00d0Words()
{
    static cEm00d0Words words;
    return words;
}
