/*
 * Hands out one shared em1000 record, both words zero until something stores them.
 */
#include "camera/Em1000Words.h"

cEm1000Words& Em1000Words()
{
    static cEm1000Words words;
    return words;
}
