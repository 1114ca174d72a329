/*
 * Init fails without a model and otherwise leaves the matrices current.
 */
#include "gimmick/gm04/gm0427.h"

int gm0427::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}
