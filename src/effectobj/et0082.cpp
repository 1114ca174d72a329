/*
 * Loads a placeholder model, deactivates it and steps its motion if it has one.
 */
#include "effectobj/et0082.h"

#include "obj/cBankHolderObj.h"

int et0082::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    return 1;
}

void et0082::Update()
{
    if (motion.GetMotion().IsValid())
        motion.Update();
}
