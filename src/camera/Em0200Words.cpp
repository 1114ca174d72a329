/*
 * Keeps the single em0200 record; its constructor makes the anchor an identity matrix, which has
 * no default in the struct.
 */
#include "camera/Em0200Words.h"

cEm0200Words::cEm0200Words() { D3DXMatrixIdentity(&anchor); }

cEm0200Words& Em0200Words()
{
    static cEm0200Words words;
    return words;
}
