/*
 * Hands out one shared em0300 record, with its stage words and aim offset starting at zero.
 */
#include "camera/Em0300Words.h"

cEm0300Words& Em0300Words()
{
    static cEm0300Words words;
    return words;
}
