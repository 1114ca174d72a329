/*
 * Keeps two independent records, em0500's and em0510's, each built on its own first call.
 */
#include "camera/Em0500Words.h"

cEm0500Words& Em0500Words()
{
    static cEm0500Words words;
    return words;
}

cEm0510Words& Em0510Words()
{
    static cEm0510Words words;
    return words;
}
