/*
 * Hands out one em0100 record, zeroed when first asked for and shared from then on.
 */
#include "camera/Em0100Words.h"

cEm0100Words& Em0100Words()
{
    static cEm0100Words words;
    return words;
}
