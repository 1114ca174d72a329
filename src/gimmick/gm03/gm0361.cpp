/*
 * The mesh choice is made once, after the model has loaded, from spawnWordA.
 */
#include "gimmick/gm03/gm0361.h"

int gm0361::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (spawnWordA == 1) {
        HideAllMeshes();
        ShowMeshesByName("_T0");
    } else {
        HideMeshesByName("_T0");
    }
    return 1;
}
