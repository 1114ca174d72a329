/*
 * Loads its model in Init, which fails when that load does.
 */
#include "effectobj/et00f4.h"

#include "obj/cBankHolderObj.h"

int et00f4::Init()
{
    if (LoadModelFiles(*this, "core.dat\\et00f4.wmb", "core.dat\\et00f4.wtb") == 0)
        return 0;
    UpdateMatrices();
    return 1;
}
