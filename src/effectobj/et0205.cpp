/*
 * Sets up a bare placeholder object whose id decides whether it is deactivated and follows its
 * time scale.
 */
#include "effectobj/et0205.h"

#include "obj/cBankHolderObj.h"

int et0205::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    if (objId != kEt0f00)
        Deactivate();
    return 1;
}

void et0205::Update()
{
    if (objId != kEt0f00)
        timeScale = timeScaleHandle.GetScale();
}
