/*
 * Hands out one shared em0400 record that keeps its words between calls.
 */
#include "camera/Em0400Words.h"

cEm0400Words& Em0400Words()
{
    static cEm0400Words words;
    return words;
}
